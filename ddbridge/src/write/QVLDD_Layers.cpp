// Finding and creating layers in a drawing's layer table.
#include "DrawingSdk.h"
#include "common/BridgeErrors.h"
#include "QVLDD.h"

namespace
{
OdDbLayerTablePtr OpenLayerTableForWrite(const OdDbDatabasePtr& db)
{
    // Opened for write even for lookups, since GetLayerId may add a record.
    return OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject(OdDb::kForWrite));
}

OdString ToOdString(const CString& text)
{
    return OdString(text.GetString(), text.GetLength());
}
} // namespace

int QVLDD::AddLayer(OdSmartPtr<OdDbDatabase> db, OdDbObjectId& id, const CString& name, unsigned long rgb,
                    int frozen, int locked, int off)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            OdDbLayerTablePtr table = OpenLayerTableForWrite(db);
            const OdString layerName = ToOdString(name);
            // An existing layer counts as success, but id is not written and its colour and flags
            // stay as they were, e.g. asking for a frozen layer that exists thawed leaves it
            // thawed.
            if (table->has(layerName))
                return 1;
            OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
            layer->setName(layerName);
            layer->setColor(GetOdCmColor(rgb));
            layer->setIsFrozen(frozen != 0);
            layer->setIsLocked(locked != 0);
            layer->setIsOff(off != 0);
            // id receives the new record's id only on this path.
            id = table->add(layer.get());
            return 1;
        });
}

int QVLDD::GetLayerId(OdSmartPtr<OdDbDatabase> db, const CString& name, int create, OdDbObjectId& id)
{
    return ddbridge::GuardedQVLDD(
        [&]
        {
            OdDbLayerTablePtr table = OpenLayerTableForWrite(db);
            const OdString layerName = ToOdString(name);
            OdDbLayerTableRecordPtr layer = table->getAt(layerName, OdDb::kForRead, false);
            if (!layer.isNull())
            {
                id = layer->objectId();
                return 1;
            }
            // When the layer is not found and create is 0, this returns 0 without storing any
            // error text and leaves id unchanged.
            if (!create)
                return 0;
            layer = OdDbLayerTableRecord::createObject();
            layer->setName(layerName);
            // The new layer is given only its name; its colour and flags are left at the record's
            // defaults.
            id = table->add(layer.get());
            return 1;
        });
}

OdDbObjectId QVLDD::GetLayerId(OdSmartPtr<OdDbDatabase> db, const CString& name, int create)
{
    OdDbObjectId id;
    // The success flag is dropped; when the layer is neither found nor created, the
    // default-constructed id is returned.
    GetLayerId(db, name, create, id);
    return id;
}
