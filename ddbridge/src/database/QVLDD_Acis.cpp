// ACIS entities: copies of the solids, bodies and regions of model space (block references
// opened up), and SAT files read into new entities of model space.
#include "DrawingSdk.h"
#include "QVLDD.h"

#include "common/BridgeErrors.h"

namespace
{
using EntityArray = OdArray<OdSmartPtr<OdDbEntity>, OdObjectsAllocator<OdSmartPtr<OdDbEntity>>>;

// Exactly of that class: a class derived under a name of its own does not count. An
// unregistered class has no record and matches nothing.
bool IsExactly(const OdSmartPtr<OdDbEntity>& entity, const OdRxClass* rxClass)
{
    return rxClass && entity->isA()->name() == rxClass->name();
}

// A copy outside any database, so that the caller can never change the drawing through it.
template <class T> void AppendCopy(const OdSmartPtr<OdDbEntity>& entity, EntityArray& entities)
{
    OdSmartPtr<T> typed = entity;
    OdSmartPtr<OdDbEntity> copy = typed->clone();
    entities.append(copy);
}
} // namespace

int QVLDD::GetACISEntities(OdSmartPtr<OdDbDatabase> db, EntityArray& entities)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            OdSmartPtr<OdDbBlockTableRecord> modelSpace =
                db->getModelSpaceId().safeOpenObject(OdDb::kForRead, false);
            OdDbObjectIteratorPtr iterator = modelSpace->newIterator(true, true, false);
            for (; !iterator->done(); iterator->step(true, true))
            {
                OdSmartPtr<OdDbEntity> entity = iterator->entity(OdDb::kForRead, false);
                // A failing entity has stored its reason; the walk goes on.
                GetACISEntity(db, entity, entities);
            }
            return 1;
        });
}

int QVLDD::GetACISEntity(OdSmartPtr<OdDbDatabase> db, OdSmartPtr<OdDbEntity> entity, EntityArray& entities)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            if (IsExactly(entity, OdDb3dSolid::desc()))
            {
                AppendCopy<OdDb3dSolid>(entity, entities);
                return 1;
            }
            if (IsExactly(entity, OdDbBody::desc()))
            {
                AppendCopy<OdDbBody>(entity, entities);
                return 1;
            }
            if (IsExactly(entity, OdDbRegion::desc()))
            {
                AppendCopy<OdDbRegion>(entity, entities);
                return 1;
            }
            if (IsExactly(entity, OdDbBlockReference::desc()))
            {
                OdSmartPtr<OdDbBlockReference> reference = entity;
                OdSmartPtr<OdDbBlockTableRecord> block =
                    reference->blockTableRecord().safeOpenObject(OdDb::kForRead, false);
                if (!block->explodable())
                    return 1;
                OdRxObjectPtrArray pieces;
                reference->explode(pieces);
                for (unsigned int i = 0; i < pieces.length(); ++i)
                {
                    OdSmartPtr<OdDbEntity> piece = pieces[i];
                    GetACISEntity(db, piece, entities);
                }
            }
            return 1;
        });
}

int QVLDD::ImportSATFile(const CString& path, OdSmartPtr<OdDbDatabase> db, int flag, const CString* layer,
                         const OdCmColor* colour)
{
    OdDbEntityPtrArray imported;
    if (OdDbBody::acisIn(OdString(path.GetString()), imported) != eOk)
    {
        SetError(L"Unable to import SAT file into database");
        return 0;
    }
    for (unsigned int i = 0; i < imported.length(); ++i)
    {
        OdSmartPtr<OdDbEntity> entity = imported[i];
        // Regions and bodies are tested before solids, as a solid is neither.
        bool supported = !OdDbRegion::cast(entity).isNull() || !OdDbBody::cast(entity).isNull();
        if (!supported)
        {
            OdSmartPtr<OdDb3dSolid> solid = OdDb3dSolid::cast(entity);
            if (!solid.isNull())
            {
                supported = true;
                if (flag != 0)
                    solid->cleanBody();
            }
            else
                supported = !OdDbSurface::cast(entity).isNull();
        }
        if (supported && !AddEntity(db, entity, layer, colour, nullptr))
            return 0;
    }
    return 1;
}
