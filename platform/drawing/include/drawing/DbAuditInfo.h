#pragma once
// What an audit found: entities checked, errors found and errors fixed, with one message each.
#include "drawing/OdArray.h"

class DRAWING_API OdAuditInfo
{
public:
    OdAuditInfo() = default;
    virtual ~OdAuditInfo();

    bool fixErrors() const { return m_fixErrors; }
    void setFixErrors(bool fix) { m_fixErrors = fix; }
    int numEntities() const { return m_numEntities; }
    int numErrors() const { return m_numErrors; }
    int numFixes() const { return m_numFixes; }
    void incNumEntities() { ++m_numEntities; }
    void errorsFound(int count) { m_numErrors += count; }
    void errorsFixed(int count) { m_numFixes += count; }

    // Records one finding: what was checked, its value, what it should be, what it became.
    virtual void printError(const OdString& name, const OdString& value, const OdString& validation,
                            const OdString& defaultValue);
    const OdStringArray& messages() const { return m_messages; }

private:
    bool m_fixErrors = false;
    int m_numEntities = 0;
    int m_numErrors = 0;
    int m_numFixes = 0;
    OdStringArray m_messages;
};

class DRAWING_API OdDbAuditInfo : public OdAuditInfo
{
public:
    OdDbAuditInfo() = default;
};
