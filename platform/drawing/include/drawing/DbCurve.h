#pragma once
// The base of curve entities: parameters, end points, closed test and points along the curve.
#include "drawing/DbEntity.h"

class DRAWING_API OdDbCurve : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbCurve);

public:
    virtual bool isClosed() const;
    virtual bool isPeriodic() const { return false; }
    virtual OdResult getStartParam(double& param) const = 0;
    virtual OdResult getEndParam(double& param) const = 0;
    virtual OdResult getStartPoint(OdGePoint3d& point) const;
    virtual OdResult getEndPoint(OdGePoint3d& point) const;
    // eInvalidInput for a parameter outside the curve's range.
    virtual OdResult getPointAtParam(double param, OdGePoint3d& point) const = 0;

protected:
    // True when param lies in [start, end] within a small tolerance.
    bool paramInRange(double param) const;
};

typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
