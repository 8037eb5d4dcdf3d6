#pragma once
// A typed value (result buffer). The type code tells how the value is held; buffers can be
// chained into lists.
#include "drawing/GePoint3d.h"
#include "drawing/RxMacros.h"

class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

class DRAWING_API OdResBuf : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdResBuf);

public:
    enum ValueType
    {
        kRtNone = 5000,
        kRtDouble = 5001,
        kRtPoint2d = 5002,
        kRtInt16 = 5003,
        kRtAngle = 5004,
        kRtString = 5005,
        kRtEntName = 5006,
        kRtPickSet = 5007,
        kRtOrient = 5008,
        kRtPoint3d = 5009,
        kRtInt32 = 5010,
        kRtColor = 5011,
        kDxfInt8 = 280,
        kDxfBool = 290
    };

    static OdResBufPtr newRb(int restype = kRtNone);
    static OdResBufPtr newRb(int restype, double value);
    static OdResBufPtr newRb(int restype, OdInt16 value);
    static OdResBufPtr newRb(int restype, OdInt32 value);
    static OdResBufPtr newRb(int restype, const OdString& value);

    int restype() const { return m_restype; }
    void setRestype(int restype) { m_restype = restype; }

    // Each getter raises OdError(eInvalidResBuf) when the buffer holds another kind of value.
    OdString getString() const;
    double getDouble() const;
    OdInt8 getInt8() const;
    OdInt16 getInt16() const;
    OdInt32 getInt32() const;
    bool getBool() const;
    OdGePoint3d getPoint3d() const;
    void setString(const OdString& value);
    void setDouble(double value);
    void setInt8(OdInt8 value);
    void setInt16(OdInt16 value);
    void setInt32(OdInt32 value);
    void setBool(bool value);
    void setPoint3d(const OdGePoint3d& value);

    // What the type code says the buffer holds.
    enum Kind
    {
        kNothing,
        kReal,
        kInteger,
        kText,
        kPoint
    };
    static Kind kindOf(int restype);

    OdResBufPtr next() const { return m_next; }
    void setNext(const OdResBuf* next) { m_next = next; }

private:
    void requireKind(Kind kind) const;

    int m_restype = kRtNone;
    double m_real = 0.0;
    OdInt64 m_integer = 0;
    OdString m_text;
    OdGePoint3d m_point;
    OdResBufPtr m_next;
};
