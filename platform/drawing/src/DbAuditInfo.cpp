/*
 * Collects audit messages: printError formats one line and appends it to m_messages.
 */
#include "drawing/DbAuditInfo.h"

OdAuditInfo::~OdAuditInfo() = default;

void OdAuditInfo::printError(const OdString& name, const OdString& value, const OdString& validation,
                             const OdString& defaultValue)
{
    OdString message;
    // For example, it reads "Radius: -1 (negative), set to 1" when a default is given.
    message.format(L"%s: %s (%s)", name.c_str(), value.c_str(), validation.c_str());
    if (!defaultValue.isEmpty())
        message += OdString(L", set to ") + defaultValue;
    m_messages.append(message);
}
