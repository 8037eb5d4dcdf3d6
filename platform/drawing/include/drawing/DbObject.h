#pragma once
// The base of every object that a database can hold: its id, owner, open state and erase flag.
// An object created by a factory belongs to no database and is open for write. An object of a
// database is open while smart pointers to it exist; the last one closes it.
#include <cstddef>

#include "drawing/DbObjectId.h"
#include "drawing/RxMacros.h"

class OdDbAuditInfo;

class DRAWING_API OdDbObject : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbObject);

public:
    OdDbObject() = default;
    // A copy belongs to no database.
    OdDbObject(const OdDbObject& other);
    OdDbObject& operator=(const OdDbObject&) = delete;
    ~OdDbObject() override;

    // Objects come from the database's object pool: a million entities cost one mapping per
    // few megabytes instead of a heap call and page faults each.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    OdDbObjectId objectId() const { return OdDbObjectId(m_stub); }
    OdDbObjectId ownerId() const { return OdDbObjectId(m_owner); }
    void setOwnerId(const OdDbObjectId& ownerId);
    OdDbDatabase* database() const;
    OdDbHandle getDbHandle() const;
    OdDbHandle handle() const { return getDbHandle(); }
    // Database-resident.
    bool isDBRO() const { return m_stub != nullptr; }
    bool isErased() const { return (m_flags & kErased) != 0; }
    OdDb::OpenMode openMode() const { return static_cast<OdDb::OpenMode>(m_openMode); }
    bool isReadEnabled() const { return m_openMode != OdDb::kNotOpen; }
    bool isWriteEnabled() const { return m_openMode == OdDb::kForWrite; }
    // Raises OdError(eNotOpenForWrite) unless the object is open for write.
    void assertWriteEnabled() const;
    void assertReadEnabled() const;
    void upgradeOpen();
    void downgradeOpen();

    // Marks the object erased (or not). Needs the object open for write; erased objects stay in
    // the database and iterators pass over them. Some objects refuse (eNotApplicable).
    OdResult erase(bool eraseIt = true);

    // Checks the object; counts and, when the audit info says so, fixes what is wrong.
    virtual void audit(OdDbAuditInfo* auditInfo);

    void release() override;

    // Called by the database once the object has its id: sub-objects join it here.
    virtual void subAppendedToDatabase(OdDbDatabase* database);

protected:
    // Gives eOk when the object may be erased (or unerased).
    virtual OdResult subErase(bool eraseIt);

private:
    friend class OdDbDatabase;
    friend class OdDbObjectId;
    friend struct SubEntityMark;
    enum Flags : OdUInt8
    {
        kErased = 1,
        kSubEntity = 2 // held in a complex entity's list of vertices or face records
    };
    void setOpenMode(OdDb::OpenMode mode) { m_openMode = static_cast<OdInt8>(mode); }

    OdInt8 m_openMode = OdDb::kForWrite;
    OdUInt8 m_flags = 0;
    OdDbStub* m_stub = nullptr;
    OdDbStub* m_owner = nullptr;
};
