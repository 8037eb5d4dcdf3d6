/*
 * Implements object ids as wrappers round a stub pointer. A null stub is the null id, and a stub
 * whose object pointer is null is an id with no live object. Every query checks both.
 * safeOpenObject reports failure by throwing, and openObject reports it through a result code.
 */
#include "drawing/DbObjectId.h"

#include "DbStub.h"

const OdDbObjectId OdDbObjectId::kNull;

bool OdDbObjectId::isValid() const
{
    return m_stub && m_stub->object;
}

bool OdDbObjectId::isErased() const
{
    return m_stub && m_stub->object && m_stub->object->isErased();
}

OdDbHandle OdDbObjectId::getHandle() const
{
    return m_stub ? OdDbHandle(m_stub->handle) : OdDbHandle();
}

OdDbDatabase* OdDbObjectId::database() const
{
    return m_stub ? m_stub->database : nullptr;
}

OdRxClass* OdDbObjectId::objectClass() const
{
    return isValid() ? m_stub->object->isA() : nullptr;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const
{
    if (!m_stub || !m_stub->object)
        throw OdError(eNullObjectId);
    OdDbObject* object = m_stub->object;
    if (object->isErased() && !openErased)
        throw OdError(eWasErased);
    if (mode == OdDb::kForWrite)
        object->setOpenMode(OdDb::kForWrite);
    else if (object->openMode() == OdDb::kNotOpen)
        object->setOpenMode(OdDb::kForRead);
    return OdDbObjectPtr(object);
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const
{
    OdDbObjectPtr object;
    openObject(object, mode, openErased);
    return object;
}

OdResult OdDbObjectId::openObject(OdDbObjectPtr& object, OdDb::OpenMode mode, bool openErased) const
{
    // The output pointer is cleared first, so it is null on every failure path.
    object.release();
    if (!m_stub || !m_stub->object)
        return eNullObjectId;
    if (m_stub->object->isErased() && !openErased)
        return eWasErased;
    object = safeOpenObject(mode, openErased);
    return eOk;
}

bool OdDbObjectId::operator<(const OdDbObjectId& other) const
{
    // Ordering puts null ids first, then sorts by database address, then by handle. This gives a
    // consistent order for use as a sorted-container key.
    if (!m_stub || !other.m_stub)
        return m_stub == nullptr && other.m_stub != nullptr;
    if (m_stub->database != other.m_stub->database)
        return m_stub->database < other.m_stub->database;
    return m_stub->handle < other.m_stub->handle;
}
