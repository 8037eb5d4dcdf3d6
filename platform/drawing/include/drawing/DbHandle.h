#pragma once
// A database handle: a 64-bit number, unique among the objects of one database.
#include "drawing/OdString.h"

class DRAWING_API OdDbHandle
{
public:
    OdDbHandle() = default;
    OdDbHandle(OdUInt64 value) : m_value(value) {}
    // From hexadecimal digits, as drawing files write handles; other text gives the null handle.
    explicit OdDbHandle(const OdString& hex);

    bool isNull() const { return m_value == 0; }
    operator OdUInt64() const { return m_value; }
    OdUInt64 value() const { return m_value; }
    // Upper-case hexadecimal digits without leading zeros ("1F").
    OdString ascii() const;
    OdDbHandle& operator++()
    {
        ++m_value;
        return *this;
    }

private:
    OdUInt64 m_value = 0;
};
