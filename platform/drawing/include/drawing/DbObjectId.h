#pragma once
// Object ids: a stable reference to an object of a database, valid for the database's life.
#include <cstddef>
#include <functional>

#include "drawing/DbHandle.h"
#include "drawing/OdArray.h"
#include "drawing/SmartPtr.h"

class OdDbDatabase;
class OdDbObject;
class OdDbStub;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

namespace OdDb
{
enum OpenMode
{
    kNotOpen = -1,
    kForRead = 0,
    kForWrite = 1,
    kForNotify = 2
};
} // namespace OdDb

class DRAWING_API OdDbObjectId
{
public:
    OdDbObjectId() = default;
    explicit OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

    static const OdDbObjectId kNull;

    bool isNull() const { return m_stub == nullptr; }
    void setNull() { m_stub = nullptr; }
    // Not null and its object still exists.
    bool isValid() const;
    bool isErased() const;
    OdDbHandle getHandle() const;
    OdDbDatabase* database() const;
    OdRxClass* objectClass() const;

    // Raises OdError: eNullObjectId for the null id, eWasErased for an erased object unless
    // openErased. An object may be open several times; opening it for write upgrades it.
    OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
    // As safeOpenObject, but null instead of an error.
    OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
    OdResult openObject(OdDbObjectPtr& object, OdDb::OpenMode mode = OdDb::kForRead,
                        bool openErased = false) const;

    OdDbStub* stub() const { return m_stub; }
    operator OdDbStub*() const { return m_stub; }
    bool operator==(const OdDbObjectId& other) const { return m_stub == other.m_stub; }
    bool operator!=(const OdDbObjectId& other) const { return m_stub != other.m_stub; }
    bool operator<(const OdDbObjectId& other) const;
    bool operator!() const { return isNull(); }

private:
    OdDbStub* m_stub = nullptr;
};

typedef OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>> OdDbObjectIdArray;

template <> struct std::hash<OdDbObjectId>
{
    std::size_t operator()(const OdDbObjectId& id) const noexcept
    {
        return std::hash<const void*>()(id.stub());
    }
};
