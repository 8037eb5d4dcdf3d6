#pragma once
// A straight segment; its parameter is the distance from the start point.
#include "drawing/DbCurve.h"

class DRAWING_API OdDbLine : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbLine);

public:
    OdGePoint3d startPoint() const { return m_start; }
    void setStartPoint(const OdGePoint3d& point);
    OdGePoint3d endPoint() const { return m_end; }
    void setEndPoint(const OdGePoint3d& point);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);

    bool isClosed() const override { return false; }
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getStartPoint(OdGePoint3d& point) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_start;
    OdGePoint3d m_end;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_thickness = 0.0;
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
