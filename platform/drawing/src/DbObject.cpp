/*
 * Implements the base of all database objects. It allocates them from a pool, ties each to its
 * database through a stub that carries the database and handle, and enforces open modes. It also
 * tracks the erased flag and counts references. assertWriteEnabled throws unless the object is
 * open for write, and otherwise notifies the database before the caller changes anything. erase
 * consults the subErase hook first, so a subclass can refuse.
 */
#include "drawing/DbObject.h"

#include "DbStub.h"
#include "ObjectPool.h"
#include "drawing/DbDatabase.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbObject, OdRxObject, L"AcDbObject")

OdDbObject::OdDbObject(const OdDbObject& other) : OdRxObject(other) {}

OdDbObject::~OdDbObject() = default;

void* OdDbObject::operator new(std::size_t size)
{
    return poolAllocate(size);
}

void OdDbObject::operator delete(void* block, std::size_t size) noexcept
{
    poolFree(block, size);
}

void OdDbObject::setOwnerId(const OdDbObjectId& ownerId)
{
    m_owner = ownerId.stub();
}

OdDbDatabase* OdDbObject::database() const
{
    // An object not yet in a database has no stub and reports null.
    return m_stub ? m_stub->database : nullptr;
}

OdDbHandle OdDbObject::getDbHandle() const
{
    return m_stub ? OdDbHandle(m_stub->handle) : OdDbHandle();
}

void OdDbObject::assertWriteEnabled() const
{
    if (m_openMode != OdDb::kForWrite)
        throw OdError(eNotOpenForWrite);
    if (m_stub)
        m_stub->database->notifyOpenedForModify(this);
}

void OdDbObject::assertReadEnabled() const
{
    if (m_openMode == OdDb::kNotOpen)
        throw OdError(eInvalidOpenState);
}

void OdDbObject::upgradeOpen()
{
    assertReadEnabled();
    setOpenMode(OdDb::kForWrite);
}

void OdDbObject::downgradeOpen()
{
    assertReadEnabled();
    // An object without a stub stays open for write when downgraded.
    if (m_stub)
        setOpenMode(OdDb::kForRead);
}

OdResult OdDbObject::erase(bool eraseIt)
{
    // Only database-resident objects can be erased or unerased.
    if (!m_stub)
        return eNoDatabase;
    assertWriteEnabled();
    // Requesting the current state returns eOk without calling subErase.
    if (isErased() == eraseIt)
        return eOk;
    const OdResult result = subErase(eraseIt);
    if (result != eOk)
        return result;
    if (eraseIt)
        m_flags |= kErased;
    else
        m_flags &= static_cast<OdUInt8>(~kErased);
    return eOk;
}

OdResult OdDbObject::subErase(bool)
{
    return eOk;
}

void OdDbObject::audit(OdDbAuditInfo*) {}

void OdDbObject::subAppendedToDatabase(OdDbDatabase*) {}

void OdDbObject::release()
{
    // The database holds one reference to each of its objects: when only that one is left,
    // the last user has closed the object.
    if (--m_nRefCounter == 0)
        delete this;
    else if (m_nRefCounter == 1 && m_stub)
        m_openMode = OdDb::kNotOpen;
}
