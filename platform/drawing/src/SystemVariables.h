#pragma once
// The typed system variables of one drawing, seeded with the defaults of a new metric drawing.
#include <map>
#include <string>
#include <vector>

#include "drawing/ResBuf.h"

class SystemVariables
{
public:
    SystemVariables();

    // Name without '$' and in upper case, or empty when it is no variable's.
    std::wstring canonicalName(const OdString& name) const;
    // A new buffer holding the value; raises OdError(eInvalidSysvarName) for an unknown name.
    OdResBufPtr get(const OdString& name) const;
    // Raises OdError(eInvalidSysvarName) or, for a value the variable cannot take,
    // OdError(eInvalidSysvarValue).
    void set(const OdString& name, const OdResBuf* value);
    OdStringArray names() const;

private:
    struct Variable
    {
        std::wstring name;
        int restype;
        double real = 0.0;
        OdInt64 integer = 0;
        OdString text;
        OdGePoint3d point;
        bool readOnly = false;
    };
    void add(const wchar_t* name, int restype, double real, OdInt64 integer, const wchar_t* text,
             bool readOnly = false);
    const Variable& find(const OdString& name) const;

    std::vector<Variable> m_variables;
    std::map<std::wstring, size_t> m_index;
};
