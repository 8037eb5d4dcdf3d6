/*
 * Derives start and end points, closedness and a parameter range test from the getStartParam,
 * getEndParam and getPointAtParam that each curve class supplies.
 */
#include "drawing/DbCurve.h"

#include <cmath>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbCurve, OdDbEntity, L"AcDbCurve")

bool OdDbCurve::isClosed() const
{
    OdGePoint3d start, end;
    // A curve counts as closed only when both end queries succeed and the two points are equal;
    // any failing query makes it open.
    return getStartPoint(start) == eOk && getEndPoint(end) == eOk && start.isEqualTo(end);
}

OdResult OdDbCurve::getStartPoint(OdGePoint3d& point) const
{
    double param = 0.0;
    const OdResult status = getStartParam(param);
    return status == eOk ? getPointAtParam(param, point) : status;
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& point) const
{
    double param = 0.0;
    const OdResult status = getEndParam(param);
    return status == eOk ? getPointAtParam(param, point) : status;
}

bool OdDbCurve::paramInRange(double param) const
{
    double start = 0.0, end = 0.0;
    if (getStartParam(start) != eOk || getEndParam(end) != eOk || !std::isfinite(param))
        return false;
    // The tolerance grows with the bounds. For 0 to 2π it is about 7.3e-9, so a param a hair past
    // the end still counts as in range.
    const double tol = 1.0e-9 * (1.0 + std::fabs(start) + std::fabs(end));
    return param >= start - tol && param <= end + tol;
}
