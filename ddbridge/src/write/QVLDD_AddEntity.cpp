// Appending entities to model space or a block, and setting their layer and colour.
#include "DrawingSdk.h"
#include "common/BridgeErrors.h"
#include "QVLDD.h"

namespace
{
OdDbBlockTableRecordPtr OpenModelSpaceForWrite(const OdDbDatabasePtr& db)
{
    // Opened for write, since appending an entity needs write access.
    return OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
}
} // namespace

int QVLDD::AddEntityToBlock(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbBlockTableRecord> block,
                            OdSmartPtr<OdDbEntity> entity, const CString* layer, const OdCmColor* colour,
                            OdDbObjectId* id)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            // A null block means model space, opened here so that callers with no block at hand
            // can still append.
            if (block.isNull())
                block = OpenModelSpaceForWrite(db);
            // A layer that cannot be set leaves its reason behind; the entity is appended all the same.
            if (layer)
                SetEntityLayer(db, entity, *layer);
            // Set only when given; otherwise the entity keeps the colour it already has.
            if (colour)
                entity->setColor(*colour, true);
            const OdDbObjectId newId = block->appendOdDbEntity(entity.get());
            // A null id is the only failure sign checked here; it is reported with this module's
            // own error text, and id is left unchanged.
            if (newId == OdDbObjectId::kNull)
            {
                SetError(L"Unable to add object to database");
                return 0;
            }
            if (id)
                *id = newId;
            return 1;
        });
}

int QVLDD::AddEntity(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity, const CString* layer,
                     const OdCmColor* colour, OdDbObjectId* id)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            // Opened and closed again for every entity: nothing is cached between calls.
            OdDbBlockTableRecordPtr modelSpace = OpenModelSpaceForWrite(db);
            // Model space is passed in already open, so the null-block branch of AddEntityToBlock
            // is not taken.
            return AddEntityToBlock(db, modelSpace, entity, layer, colour, id);
        });
}

int QVLDD::AddEntity(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity, const CString& layer,
                     const unsigned long& rgb, OdDbObjectId* id)
{
    // Layer and colour are set before appending, and the result is ignored: a layer or colour
    // failure leaves its error text, but the entity is still appended.
    SetEntityProperties(db, entity, layer, rgb);
    // A null layer and colour keep them from being set a second time; the casts pick the pointer
    // overload.
    return AddEntity(db, entity, static_cast<const CString*>(nullptr), static_cast<const OdCmColor*>(nullptr),
                     id);
}

int QVLDD::SetEntityLayer(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity, const CString& layer)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            OdDbObjectId layerId;
            // A create flag of 1 adds a missing layer, so this fails only when the lookup or the
            // creation itself fails.
            if (!GetLayerId(db, layer, 1, layerId))
                return 0;
            entity->setLayer(layerId, true);
            return 1;
        });
}

int QVLDD::SetEntityColor(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity,
                          const unsigned long& rgb)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            entity->setColor(GetOdCmColor(rgb), true);
            return 1;
        });
}

int QVLDD::SetEntityProperties(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity,
                               const CString& layer, const unsigned long& rgb)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            // A layer failure stops here, before the colour is touched.
            if (!SetEntityLayer(db, entity, layer))
                return 0;
            if (!SetEntityColor(db, entity, rgb))
                return 0;
            return 1;
        });
}
