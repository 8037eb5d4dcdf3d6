#pragma once
// The base of every drawing entity: layer, colour, line type and line weight, explode and
// transformation.
#include "drawing/CmColor.h"
#include "drawing/DbObject.h"
#include "drawing/GeExtents3d.h"
#include "drawing/GeMatrix3d.h"

typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;
class OdDbEntity;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
typedef OdArray<OdDbEntityPtr, OdObjectsAllocator<OdDbEntityPtr>> OdDbEntityPtrArray;

namespace OdDb
{
enum LineWeight
{
    kLnWt000 = 0,
    kLnWt025 = 25,
    kLnWt050 = 50,
    kLnWt100 = 100,
    kLnWt200 = 200,
    kLnWtByLayer = -1,
    kLnWtByBlock = -2,
    kLnWtByLwDefault = -3
};
} // namespace OdDb

class DRAWING_API OdDbEntity : public OdDbObject
{
    ODRX_DECLARE_MEMBERS(OdDbEntity);

public:
    OdDbObjectId blockId() const { return ownerId(); }

    OdCmColor color() const { return OdCmColor(m_color); }
    OdCmEntityColor entityColor() const { return m_color; }
    OdUInt16 colorIndex() const { return m_color.colorIndex(); }
    // doSubents also colours the vertices and face records of a complex entity.
    virtual void setColor(const OdCmColor& color, bool doSubents = true);
    virtual void setColorIndex(OdUInt16 colorIndex, bool doSubents = true);

    // The layer's name; "0" for an entity not yet given a layer.
    OdString layer() const;
    OdDbObjectId layerId() const { return OdDbObjectId(m_layer); }
    // Raises OdError: eNoDatabase outside a database, eKeyNotFound for a layer it lacks.
    virtual void setLayer(const OdString& layerName, bool doSubents = true);
    // Raises OdError(eWrongObjectType) for an id that is not a layer.
    virtual void setLayer(OdDbObjectId layerId, bool doSubents = true);

    // "ByLayer" while no line type is set.
    OdString linetype() const;
    OdDbObjectId linetypeId() const { return OdDbObjectId(m_linetype); }
    virtual void setLinetype(OdDbObjectId linetypeId, bool doSubents = true);
    OdDb::LineWeight lineWeight() const { return static_cast<OdDb::LineWeight>(m_lineWeight); }
    virtual void setLineWeight(OdDb::LineWeight lineWeight, bool doSubents = true);

    // Layer, colour, line type and line weight of another entity.
    void setPropertiesFrom(const OdDbEntity* source, bool doSubents = true);
    // The database's current layer and default properties.
    void setDatabaseDefaults(OdDbDatabase* database = nullptr);

    // Fills the array with new entities outside any database that together draw this one.
    // eNotApplicable for an entity that does not explode.
    virtual OdResult explode(OdRxObjectPtrArray& entitySet) const;
    // eCannotScaleNonUniformly when the entity kind cannot follow the transformation.
    virtual OdResult transformBy(const OdGeMatrix3d& xform);
    // A transformed copy outside any database, when the entity cannot follow in place.
    virtual OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdSmartPtr<OdDbEntity>& copy) const;
    virtual OdResult getGeomExtents(OdGeExtents3d& extents) const;

    void audit(OdDbAuditInfo* auditInfo) override;
    void subAppendedToDatabase(OdDbDatabase* database) override;

protected:
    // False when a coordinate or size is not a finite number.
    virtual bool hasFiniteGeometry() const { return true; }
    // The vertices and face records of a complex entity, in order; null for other entities.
    // Properties set with doSubents, joining a database and audits reach them through this.
    virtual const OdDbEntityPtrArray* subEntities() const { return nullptr; }

private:
    OdCmEntityColor m_color;
    OdInt16 m_lineWeight = OdDb::kLnWtByLayer;
    OdDbStub* m_layer = nullptr;
    OdDbStub* m_linetype = nullptr;
};
