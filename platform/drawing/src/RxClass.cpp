/*
 * Class descriptors plus a process-wide registry. A class can create objects only after it is
 * registered, and odrxFindClass looks up registered classes by exact, case-sensitive name.
 */
#include "drawing/RxClass.h"

#include <map>

#include "drawing/SmartPtr.h"

namespace
{
// Registered classes by exact name.
std::map<std::wstring, OdRxClass*>& classDictionary()
{
    // A function-local static, so it exists before any class registers during static
    // initialization.
    static std::map<std::wstring, OdRxClass*> dictionary;
    return dictionary;
}
} // namespace

OdRxClass::OdRxClass(const OdChar* name, OdRxClass* parent, OdPseudoConstructorType constructor,
                     const OdChar* dxfName, const OdChar* appName)
    : m_name(name), m_dxfName(dxfName), m_appName(appName), m_parent(parent), m_constructor(constructor)
{
}

bool OdRxClass::isDerivedFrom(const OdRxClass* other) const
{
    // Walks the parent chain, starting with the class itself; a null other is never matched and
    // returns false.
    for (const OdRxClass* rxClass = this; rxClass; rxClass = rxClass->m_parent)
    {
        if (rxClass == other)
            return true;
    }
    return false;
}

OdRxObjectPtr OdRxClass::create() const
{
    if (!m_registered)
        throw OdError(eNotInitializedYet);
    if (!m_constructor)
        throw OdError(eNotApplicable);
    return m_constructor();
}

void OdRxClass::setRegistered(bool registered)
{
    m_registered = registered;
    auto& dictionary = classDictionary();
    // Registering a second class under the same name replaces the first. Unregistering removes the
    // entry only if it still points to this class, so the later class's entry survives.
    if (registered)
        dictionary[m_name.str()] = this;
    else
    {
        auto found = dictionary.find(m_name.str());
        if (found != dictionary.end() && found->second == this)
            dictionary.erase(found);
    }
}

OdRxClass* odrxFindClass(const OdString& name)
{
    auto& dictionary = classDictionary();
    auto found = dictionary.find(name.str());
    return found == dictionary.end() ? nullptr : found->second;
}
