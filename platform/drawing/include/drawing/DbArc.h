#pragma once
// A circular arc, counter-clockwise about its normal from the start angle to the end angle,
// both measured from the x axis of its object coordinate system. The angles are kept as given;
// the parameter is the angle, the end parameter lying above the start parameter.
#include "drawing/DbCurve.h"

class DRAWING_API OdDbArc : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbArc);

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
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double angle);
    double endAngle() const { return m_endAngle; }
    void setEndAngle(double angle);
    // The angle swept from start to end, above 0 and at most 2 pi.
    double sweepAngle() const;

    bool isClosed() const override { return false; }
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
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
