#pragma once
// A half-infinite line from a base point along a unit direction; the parameter is the distance.
#include "drawing/DbCurve.h"

class DRAWING_API OdDbRay : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDbRay);

public:
    OdGePoint3d basePoint() const { return m_base; }
    void setBasePoint(const OdGePoint3d& point);
    OdGeVector3d unitDir() const { return m_direction; }
    // Stored normalised; a zero vector raises OdError(eInvalidInput).
    void setUnitDir(const OdGeVector3d& direction);
    OdGePoint3d secondPoint() const { return m_base + m_direction; }
    void setSecondPoint(const OdGePoint3d& point);

    bool isClosed() const override { return false; }
    OdResult getStartParam(double& param) const override;
    // The far end lies at infinity: eNotApplicable.
    OdResult getEndParam(double& param) const override;
    OdResult getEndPoint(OdGePoint3d& point) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_base;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
};
typedef OdSmartPtr<OdDbRay> OdDbRayPtr;
