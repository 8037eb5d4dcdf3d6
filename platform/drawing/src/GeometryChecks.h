#pragma once
// Checks of the values entities are given: finite coordinates, usable normals.
#include <cmath>

#include "drawing/GeMatrix3d.h"
#include "drawing/OdError.h"

inline bool isFinite(const OdGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
inline bool isFinite(const OdGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool isFinite(const OdGePoint2d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A unit normal; a zero or non-finite vector raises OdError(eInvalidInput).
inline OdGeVector3d checkedUnitNormal(const OdGeVector3d& normal)
{
    if (!isFinite(normal) || normal.isZeroLength())
        throw OdError(eInvalidInput);
    return normal.normal();
}

inline double checkedNonNegative(double value)
{
    if (!(value >= 0.0) || !std::isfinite(value))
        throw OdError(eInvalidInput);
    return value;
}

// The x and y axes of the object coordinate system of a normal.
inline void ocsAxes(const OdGeVector3d& normal, OdGeVector3d& xAxis, OdGeVector3d& yAxis)
{
    xAxis = odgeArbitraryXAxis(normal);
    yAxis = normal.normal().crossProduct(xAxis).normal();
}

// The linear part of a transformation scales all directions alike (rotations and mirrors
// included): then circles stay circles.
inline bool scalesUniformly(const OdGeMatrix3d& xform)
{
    return xform.isUniScaledOrtho(OdGeTol(1.0e-9));
}
