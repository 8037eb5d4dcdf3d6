/*
 * Holds one typed value tagged by a result-type code. kindOf classifies the code as real, integer,
 * text, point or nothing. Every getter and setter checks that kind first and throws eInvalidResBuf
 * on a mismatch, so the code decides which accessors work. The newRb overloads create a buffer,
 * set its code, then store the value through the checked setter.
 */
#include "drawing/ResBuf.h"

ODRX_DEFINE_MEMBERS(OdResBuf, OdRxObject, L"OdResBuf", L"")

OdResBuf::Kind OdResBuf::kindOf(int restype)
{
    // Named result types are matched first; any other code falls through to the group-code ranges
    // below.
    switch (restype)
    {
    case kRtDouble:
    case kRtAngle:
    case kRtOrient:
        return kReal;
    case kRtInt16:
    case kRtInt32:
    case kRtColor:
    case kDxfInt8:
    case kDxfBool:
        return kInteger;
    case kRtString:
        return kText;
    case kRtPoint2d:
    case kRtPoint3d:
        return kPoint;
    default:
        break;
    }
    // Drawing-file group codes: 0-9 text, 10-39 points, 40-59 reals, 60-99 integers,
    // 100-109 text, 140-149 reals, 160-179 and 270-289 and 370-389 integers, 290-299 booleans,
    // 300-369 and 390-399 and 410-419 text, 1000-1009 text, 1010-1059 points and reals, 1060-1071 integers.
    if ((restype >= 0 && restype <= 9) || (restype >= 100 && restype <= 109) ||
        (restype >= 300 && restype <= 369) || (restype >= 390 && restype <= 399) ||
        (restype >= 410 && restype <= 419) || (restype >= 1000 && restype <= 1009))
        return kText;
    if ((restype >= 10 && restype <= 39) || (restype >= 1010 && restype <= 1039))
        return kPoint;
    if ((restype >= 40 && restype <= 59) || (restype >= 140 && restype <= 149) ||
        (restype >= 1040 && restype <= 1059))
        return kReal;
    // Taking 270-299 includes 290-299 as integers, so boolean group codes are read through
    // getBool, which tests the stored integer against zero.
    if ((restype >= 60 && restype <= 99) || (restype >= 160 && restype <= 179) ||
        (restype >= 270 && restype <= 299) || (restype >= 370 && restype <= 389) ||
        (restype >= 1060 && restype <= 1071))
        return kInteger;
    // Codes outside every range, such as 200, are kNothing, so every typed accessor throws for
    // them.
    return kNothing;
}

OdResBufPtr OdResBuf::newRb(int restype)
{
    OdResBufPtr rb = createObject();
    rb->m_restype = restype;
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, double value)
{
    // Because the setter checks the kind, a code of the wrong kind, such as a text code given a
    // double, throws eInvalidResBuf after the buffer has been created.
    OdResBufPtr rb = newRb(restype);
    rb->setDouble(value);
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, OdInt16 value)
{
    OdResBufPtr rb = newRb(restype);
    rb->setInt16(value);
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, OdInt32 value)
{
    OdResBufPtr rb = newRb(restype);
    rb->setInt32(value);
    return rb;
}

OdResBufPtr OdResBuf::newRb(int restype, const OdString& value)
{
    OdResBufPtr rb = newRb(restype);
    rb->setString(value);
    return rb;
}

void OdResBuf::requireKind(Kind kind) const
{
    if (kindOf(m_restype) != kind)
        throw OdError(eInvalidResBuf);
}

OdString OdResBuf::getString() const
{
    requireKind(kText);
    return m_text;
}

double OdResBuf::getDouble() const
{
    requireKind(kReal);
    return m_real;
}

OdInt8 OdResBuf::getInt8() const
{
    requireKind(kInteger);
    // The stored integer is narrowed to the requested width, so a value outside the narrower
    // type's range does not come back unchanged through getInt8 or getInt16.
    return static_cast<OdInt8>(m_integer);
}

OdInt16 OdResBuf::getInt16() const
{
    requireKind(kInteger);
    return static_cast<OdInt16>(m_integer);
}

OdInt32 OdResBuf::getInt32() const
{
    requireKind(kInteger);
    return static_cast<OdInt32>(m_integer);
}

bool OdResBuf::getBool() const
{
    requireKind(kInteger);
    return m_integer != 0;
}

OdGePoint3d OdResBuf::getPoint3d() const
{
    requireKind(kPoint);
    return m_point;
}

void OdResBuf::setString(const OdString& value)
{
    requireKind(kText);
    m_text = value;
}

void OdResBuf::setDouble(double value)
{
    requireKind(kReal);
    m_real = value;
}

void OdResBuf::setInt8(OdInt8 value)
{
    requireKind(kInteger);
    m_integer = value;
}

void OdResBuf::setInt16(OdInt16 value)
{
    requireKind(kInteger);
    m_integer = value;
}

void OdResBuf::setInt32(OdInt32 value)
{
    requireKind(kInteger);
    m_integer = value;
}

void OdResBuf::setBool(bool value)
{
    requireKind(kInteger);
    // Booleans share the integer slot as 1 or 0, so getInt16 on the same buffer reads 1 or 0.
    m_integer = value ? 1 : 0;
}

void OdResBuf::setPoint3d(const OdGePoint3d& value)
{
    requireKind(kPoint);
    m_point = value;
}
