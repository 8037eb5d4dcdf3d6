#pragma once
// A reference to a block, placed by position, scale factors, rotation and normal.
#include "drawing/DbEntity.h"
#include "drawing/GeScale3d.h"

class DRAWING_API OdDbBlockReference : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbBlockReference);

public:
    OdDbObjectId blockTableRecord() const { return m_block; }
    // Raises OdError(eWrongObjectType) for an id that is not a block, OdError(eInvalidInput) for
    // one that would make a block contain itself.
    void setBlockTableRecord(const OdDbObjectId& blockId);
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdGeScale3d scaleFactors() const { return m_scale; }
    // A zero factor raises OdError(eInvalidInput).
    void setScaleFactors(const OdGeScale3d& scale);
    double rotation() const { return m_rotation; }
    void setRotation(double angle);
    OdGeVector3d normal() const { return m_normal; }
    // Stored normalised; a zero vector raises OdError(eInvalidInput).
    void setNormal(const OdGeVector3d& normal);
    // From block coordinates (less the block's origin) to world coordinates.
    OdGeMatrix3d blockTransform() const;

    // Transformed copies of the block's entities, not erased ones, in order; a nested reference
    // comes out as a transformed reference. eNotApplicable for a block that is not explodable or
    // a reference without a block; eCannotScaleNonUniformly when an entity cannot follow.
    OdResult explode(OdRxObjectPtrArray& entitySet) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    // The box of the block's entities, each placed by this reference; a nested reference gives
    // its own box, placed in turn. A nested reference standing for more entities than can be
    // measured one by one in good time (a million) gives the box of its block, placed whole:
    // larger where a placement turns it. At any depth of nesting.
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdDbObjectId m_block;
    OdGePoint3d m_position;
    OdGeScale3d m_scale;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_rotation = 0.0;
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;

// True when the block blockId holds, directly or through references at any depth, a reference
// to the block targetId (or is that block).
DRAWING_API bool odDbBlockReaches(const OdDbObjectId& blockId, const OdDbObjectId& targetId);
