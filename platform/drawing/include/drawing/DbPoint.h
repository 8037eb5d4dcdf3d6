/*
 * Stores a position, a normal that defaults to the world Z axis and a thickness that defaults to
 * zero, and overrides the base entity's transformation, extents and finite-geometry check.
 */
#pragma once
// A point entity.
#include "drawing/DbEntity.h"

class DRAWING_API OdDbPoint : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbPoint);

public:
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    // The base entity's version always gives true; this one can report a coordinate or size that
    // is not finite.
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_position;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
