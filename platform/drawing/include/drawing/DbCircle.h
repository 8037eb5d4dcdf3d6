#pragma once
// A circle; its parameter is the angle from the x axis of its object coordinate system.
#include "drawing/DbCurve.h"

class DRAWING_API OdDbCircle : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbCircle);

public:
    OdGePoint3d center() const { return m_center; }
    void setCenter(const OdGePoint3d& center);
    double radius() const { return m_radius; }
    // A negative radius raises OdError(eInvalidInput).
    void setRadius(double radius);
    OdGeVector3d normal() const { return m_normal; }
    // Stored normalised; a zero vector raises OdError(eInvalidInput).
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);

    bool isClosed() const override { return true; }
    bool isPeriodic() const override { return true; }
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_center;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_radius = 0.0;
    double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
