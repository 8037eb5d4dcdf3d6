#pragma once
// Walks the entities of a block or the sub-entities (vertices, face records) of an entity.
#include "drawing/DbObjectId.h"
#include "drawing/RxMacros.h"

class OdDbEntity;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;

class DRAWING_API OdDbObjectIterator : public OdRxObject
{
    ODRX_DECLARE_MEMBERS(OdDbObjectIterator);

public:
    virtual bool done() const = 0;
    virtual void start(bool atBeginning = true, bool skipErased = true) = 0;
    virtual void step(bool forward = true, bool skipErased = true) = 0;
    virtual OdDbObjectId objectId() const = 0;
    // The current entity, opened; works also for sub-entities of an entity outside a database.
    virtual OdDbEntityPtr entity(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) = 0;
    // Moves to the entity with that id; false when it is not in the walk.
    virtual bool seek(const OdDbObjectId& id) = 0;
};

typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
