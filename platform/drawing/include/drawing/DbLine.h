#pragma once
// A straight segment; its parameter is the distance from the start point.
#include "drawing/DbCurve.h"

class DRAWING_API OdDbLine : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbLine);

public:
    OdDbLine() = default;
    OdDbLine(const OdDbLine& other);
    ~OdDbLine() override;

    OdGePoint3d startPoint() const { return m_start; }
    void setStartPoint(const OdGePoint3d& point);
    OdGePoint3d endPoint() const { return m_end; }
    void setEndPoint(const OdGePoint3d& point);
    OdGeVector3d normal() const;
    void setNormal(const OdGeVector3d& normal);
    double thickness() const;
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
    // Normal and thickness are rarely other than (0, 0, 1) and 0: kept apart, only when set,
    // so that a million lines stay small.
    struct Extrusion;
    Extrusion& extrusion();

    OdGePoint3d m_start;
    OdGePoint3d m_end;
    Extrusion* m_extrusion = nullptr;
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
