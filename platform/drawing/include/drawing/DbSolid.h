#pragma once
// The 2D solid: four points in world coordinates in zig-zag order (the outline runs 0, 1, 3, 2),
// with a normal and a thickness.
#include "drawing/DbEntity.h"

class DRAWING_API OdDbSolid : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbSolid);

public:
    // Point indexes above 3 raise OdError_InvalidIndex.
    void getPointAt(OdUInt16 index, OdGePoint3d& point) const;
    void setPointAt(OdUInt16 index, const OdGePoint3d& point);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_points[4];
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
