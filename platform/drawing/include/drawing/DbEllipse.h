#pragma once
// An ellipse or elliptical arc. The parameter p gives the point
// center + cos(p) * majorAxis + sin(p) * minorAxis; start and end are kept as parameters, as
// drawing files hold them, and the angle accessors convert.
#include "drawing/DbCurve.h"

class DRAWING_API OdDbEllipse : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbEllipse);

public:
    // Raises OdError(eInvalidInput) for a zero normal or major axis, a major axis not
    // perpendicular to the normal, or a ratio outside (0, 1].
    void set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
             double radiusRatio, double startAngle = 0.0, double endAngle = Oda2PI);

    OdGePoint3d center() const { return m_center; }
    void setCenter(const OdGePoint3d& center);
    OdGeVector3d normal() const { return m_normal; }
    OdGeVector3d majorAxis() const { return m_majorAxis; }
    // normal x majorAxis, scaled by the radius ratio.
    OdGeVector3d minorAxis() const;
    double radiusRatio() const { return m_radiusRatio; }
    void setRadiusRatio(double ratio);
    double startAngle() const { return angleAtParam(m_startParam); }
    double endAngle() const { return angleAtParam(m_endParam); }
    void setStartAngle(double angle);
    void setEndAngle(double angle);
    double startParam() const { return m_startParam; }
    double endParam() const { return m_endParam; }
    void setStartParam(double param);
    void setEndParam(double param);
    // Between the angle of a point seen from the centre and its parameter, 0 up to 2 pi.
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;

    bool isClosed() const override;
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
    OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
    double m_radiusRatio = 1.0;
    double m_startParam = 0.0;
    double m_endParam = Oda2PI;
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
