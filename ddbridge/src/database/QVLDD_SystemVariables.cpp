// System variables read and written as a string, a real or an integer through typed buffers.
#include "DrawingSdk.h"
#include "QVLDD.h"

#include <cstdint>

#include "common/BridgeErrors.h"

namespace
{
// The overloads pick the buffer type from the argument type alone; a short makes a 16-bit integer
// buffer, the only integer width any setter here writes.
OdSmartPtr<OdResBuf> GetOdResBuf(short value)
{
    OdSmartPtr<OdResBuf> buffer = OdResBuf::newRb(OdResBuf::kRtInt16);
    buffer->setInt16(value);
    return buffer;
}

OdSmartPtr<OdResBuf> GetOdResBuf(double value)
{
    OdSmartPtr<OdResBuf> buffer = OdResBuf::newRb(OdResBuf::kRtDouble);
    buffer->setDouble(value);
    return buffer;
}

// A string buffer is written whatever type the named variable really has.
OdSmartPtr<OdResBuf> GetOdResBuf(const OdString& value)
{
    OdSmartPtr<OdResBuf> buffer = OdResBuf::newRb(OdResBuf::kRtString);
    buffer->setString(value);
    return buffer;
}

// The current value of a variable. A read that gives no buffer at all is a failure with a
// reason of its own, so that a caller never sees 0 without one.
OdSmartPtr<OdResBuf> ReadSystemVariable(const OdSmartPtr<OdDbDatabase>& db, const CString& name)
{
    OdSmartPtr<OdResBuf> buffer = db->getSysVar(OdString(name.GetString()));
    if (buffer.isNull())
        QVLDD::SetError(L"System variable %s has no value", name.GetString());
    return buffer;
}

// Returns 1 whenever setSysVar comes back; nothing of its outcome is read here.
int WriteSystemVariable(const OdSmartPtr<OdDbDatabase>& db, const CString& name,
                        const OdSmartPtr<OdResBuf>& value)
{
    db->setSysVar(OdString(name.GetString()), value.get());
    return 1;
}

// The low 16 bits, whatever the sign: 70000 becomes 4464 and -1 stays -1.
short Low16Bits(int value)
{
    return static_cast<short>(static_cast<std::uint16_t>(static_cast<unsigned int>(value) & 0xFFFFu));
}
} // namespace

// A buffer of another type, such as an integer variable, gives 0 and leaves value as it was. Only
// a missing buffer stores a reason.
int QVLDD::GetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, CString& value)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            OdSmartPtr<OdResBuf> buffer = ReadSystemVariable(db, name);
            if (buffer.isNull() || buffer->restype() != OdResBuf::kRtString)
                return 0;
            value = CString(buffer->getString().str());
            return 1;
        });
}

// Only a real buffer counts: an integer variable read here gives 0 and is not converted to double.
int QVLDD::GetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, double& value)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            OdSmartPtr<OdResBuf> buffer = ReadSystemVariable(db, name);
            if (buffer.isNull() || buffer->restype() != OdResBuf::kRtDouble)
                return 0;
            value = buffer->getDouble();
            return 1;
        });
}

// Any of the three integer widths is widened to int. A real or string variable falls to the
// default case, giving 0 with no reason stored.
int QVLDD::GetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, int& value)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            OdSmartPtr<OdResBuf> buffer = ReadSystemVariable(db, name);
            if (buffer.isNull())
                return 0;
            switch (buffer->restype())
            {
            case OdResBuf::kDxfInt8:
                value = buffer->getInt8();
                return 1;
            case OdResBuf::kRtInt16:
                value = buffer->getInt16();
                return 1;
            case OdResBuf::kRtInt32:
                value = buffer->getInt32();
                return 1;
            default:
                return 0;
            }
        });
}

// The text goes over as a string buffer with no parsing, so "1" is written as a string even for a
// numeric variable.
int QVLDD::SetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, const CString& value)
{
    return ddbridge::GuardedQVLDD(
        [&] { return WriteSystemVariable(db, name, GetOdResBuf(OdString(value.GetString()))); });
}

int QVLDD::SetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, double value)
{
    return ddbridge::GuardedQVLDD([&] { return WriteSystemVariable(db, name, GetOdResBuf(value)); });
}

// The int is always cut to its low 16 bits before it is written. For example, 40000 becomes -25536
// and 65536 becomes 0.
int QVLDD::SetSystemVariable(OdSmartPtr<OdDbDatabase> db, const CString& name, int value)
{
    return ddbridge::GuardedQVLDD([&]
                                  { return WriteSystemVariable(db, name, GetOdResBuf(Low16Bits(value))); });
}
