/*
 * Holds the properties common to every entity: color, layer, line type and line weight, with layer
 * and line type kept as stub pointers into the owning database. Each setter can pass the value to
 * the entities that subEntities returns, with the flag off, so the walk goes down one level only.
 * subAppendedToDatabase rebinds a foreign layer or line type when the entity joins a database.
 * audit reports a bad layer or non-finite geometry. The geometry methods here answer
 * eNotApplicable for classes that do not override them.
 */
#include "drawing/DbEntity.h"

#include "DbStub.h"
#include "drawing/DbAuditInfo.h"
#include "drawing/DbDatabase.h"
#include "drawing/DbLayerTable.h"
#include "drawing/DbLinetypeTable.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbEntity, OdDbObject, L"AcDbEntity")

namespace
{
bool isLayerId(const OdDbObjectId& id)
{
    // Returns false for a null id as well as for a record of another kind.
    const OdDbObject* object = objectOf(id);
    return object && object->isKindOf(OdDbLayerTableRecord::rxClassObject());
}
} // namespace

void OdDbEntity::setColor(const OdCmColor& color, bool doSubents)
{
    assertWriteEnabled();
    m_color = color.entityColor();
    // The qualified calls bypass any override a sub-entity has, and the false flag stops the walk
    // after one level.
    if (doSubents)
        if (const OdDbEntityPtrArray* subs = subEntities())
            for (const auto& sub : *subs)
                sub->OdDbEntity::setColor(color, false);
}

void OdDbEntity::setColorIndex(OdUInt16 colorIndex, bool doSubents)
{
    OdCmColor color;
    color.setColorIndex(colorIndex);
    setColor(color, doSubents);
}

OdString OdDbEntity::layer() const
{
    const OdDbObject* record = objectOf(layerId());
    // An entity with no layer record reads as layer "0". The cast relies on setLayer accepting
    // only layer records.
    if (!record)
        return L"0";
    return static_cast<const OdDbLayerTableRecord*>(record)->getName();
}

void OdDbEntity::setLayer(const OdString& layerName, bool doSubents)
{
    OdDbDatabase* db = database();
    // A name can only be resolved in a database, so an entity of no database throws eNoDatabase.
    if (!db)
        throw OdError(eNoDatabase);
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    const OdDbObjectId id = layers->getAt(layerName);
    if (id.isNull())
        throw OdError(eKeyNotFound, OdString(L"No layer \"") + layerName + L"\"");
    setLayer(id, doSubents);
}

void OdDbEntity::setLayer(OdDbObjectId layerId, bool doSubents)
{
    assertWriteEnabled();
    // A null id is refused here, unlike in setLinetype.
    if (!isLayerId(layerId))
        throw OdError(eWrongObjectType);
    m_layer = layerId.stub();
    if (doSubents)
        if (const OdDbEntityPtrArray* subs = subEntities())
            for (const auto& sub : *subs)
                sub->OdDbEntity::setLayer(layerId, false);
}

OdString OdDbEntity::linetype() const
{
    const OdDbObject* record = objectOf(linetypeId());
    // A null line type reads as "ByLayer".
    if (!record)
        return L"ByLayer";
    return static_cast<const OdDbLinetypeTableRecord*>(record)->getName();
}

void OdDbEntity::setLinetype(OdDbObjectId linetypeId, bool doSubents)
{
    assertWriteEnabled();
    const OdDbObject* record = objectOf(linetypeId);
    // A null id is accepted and stored as no line type; any other id must open to a line type
    // record.
    if (!linetypeId.isNull() && !(record && record->isKindOf(OdDbLinetypeTableRecord::rxClassObject())))
        throw OdError(eWrongObjectType);
    m_linetype = linetypeId.stub();
    if (doSubents)
        if (const OdDbEntityPtrArray* subs = subEntities())
            for (const auto& sub : *subs)
                sub->OdDbEntity::setLinetype(linetypeId, false);
}

void OdDbEntity::setLineWeight(OdDb::LineWeight lineWeight, bool doSubents)
{
    assertWriteEnabled();
    m_lineWeight = static_cast<OdInt16>(lineWeight);
    if (doSubents)
        if (const OdDbEntityPtrArray* subs = subEntities())
            for (const auto& sub : *subs)
                sub->OdDbEntity::setLineWeight(lineWeight, false);
}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* source, bool doSubents)
{
    if (!source)
        throw OdError(eNullEntityPointer);
    assertWriteEnabled();
    m_color = source->m_color;
    m_lineWeight = source->m_lineWeight;
    // The stub pointers are copied as they stand, so they may point into another database until
    // subAppendedToDatabase rebinds them.
    m_layer = source->m_layer;
    m_linetype = source->m_linetype;
    // Sub-entities take the source's properties, not this entity's, through the virtual call.
    if (doSubents)
        if (const OdDbEntityPtrArray* subs = subEntities())
            for (const auto& sub : *subs)
                sub->setPropertiesFrom(source, false);
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* database)
{
    assertWriteEnabled();
    OdDbDatabase* db = database ? database : this->database();
    if (!db)
        throw OdError(eNoDatabase);
    // The layer comes from getCLAYER, so an erased current layer gives layer "0". The null line
    // type reads as "ByLayer".
    m_layer = db->getCLAYER().stub();
    m_linetype = nullptr;
    m_color = OdCmEntityColor();
    m_lineWeight = OdDb::kLnWtByLayer;
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray&) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d&)
{
    return eNotApplicable;
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
    // Only the clone is transformed, so this entity never changes. On failure, copy is left as it
    // was.
    OdDbEntityPtr result = OdDbEntityPtr(clone());
    const OdResult status = result->transformBy(xform);
    if (status != eOk)
        return status;
    copy = result;
    return eOk;
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d&) const
{
    return eNotApplicable;
}

void OdDbEntity::audit(OdDbAuditInfo* auditInfo)
{
    const OdDbDatabase* db = database();
    if (db)
    {
        const OdDbObject* record = objectOf(layerId());
        // A layer is bad when it has no record, is erased, belongs to another database or is not a
        // layer record. When fixing, it is replaced by layer "0".
        if (!record || record->isErased() || layerId().database() != db || !isLayerId(layerId()))
        {
            auditInfo->errorsFound(1);
            const bool fix = auditInfo->fixErrors();
            auditInfo->printError(isA()->name() + L" " + getDbHandle().ascii(), L"layer", L"invalid",
                                  fix ? L"0" : L"");
            if (fix)
            {
                m_layer = db->getLayerZeroId().stub();
                auditInfo->errorsFixed(1);
            }
        }
    }
    if (!hasFiniteGeometry())
    {
        auditInfo->errorsFound(1);
        // A fix is only attempted when isDBRO() is true; otherwise the fault is only reported. The
        // fix counts only when erase succeeds.
        const bool fix = auditInfo->fixErrors() && isDBRO();
        auditInfo->printError(isA()->name() + L" " + getDbHandle().ascii(), L"geometry", L"not finite",
                              fix ? L"erased" : L"");
        if (fix && erase(true) == eOk)
            auditInfo->errorsFixed(1);
    }
    // Non-finite sub-entities that are not erased are reported, but never fixed here.
    if (const OdDbEntityPtrArray* subs = subEntities())
        for (const auto& sub : *subs)
            if (!sub->isErased() && !sub->hasFiniteGeometry())
            {
                auditInfo->errorsFound(1);
                auditInfo->printError(isA()->name() + L" " + getDbHandle().ascii(), L"vertex", L"not finite",
                                      L"");
            }
}

void OdDbEntity::subAppendedToDatabase(OdDbDatabase* database)
{
    // Layer and line type must be the new database's own.
    if (!m_layer || m_layer->database != database)
        m_layer = database->getCLAYER().stub();
    // A foreign line type is dropped rather than looked up by name, so it reads as "ByLayer".
    if (m_linetype && m_linetype->database != database)
        m_linetype = nullptr;
    if (const OdDbEntityPtrArray* subs = subEntities())
        for (const auto& sub : *subs)
        {
            // A sub-entity keeps its own layer only if it has one in this database; otherwise it
            // takes the parent's, which is already rebound.
            if (!sub->m_layer || sub->m_layer->database != database)
                sub->m_layer = m_layer;
            // A sub-entity for which isDBRO() is false is added with this entity as owner, which
            // runs its own hook in turn.
            if (!sub->isDBRO())
                database->addOdDbObject(sub, objectId());
        }
}
