#pragma once
// The exact box of a circular or elliptical arc, centre + cos t * u + sin t * v: its ends and, on
// each world axis, the extremes it passes. Along axis i the arc's coordinate is
// c_i + |(u_i, v_i)| cos(t - atan2(v_i, u_i)), so the extremes lie at that angle and half a turn on.
#include <cmath>
#include <initializer_list>

#include "BulgeSegment.h"
#include "drawing/GeExtents3d.h"
#include "drawing/GeTol.h"

// The arc runs counter-clockwise from `start` over `sweep` radians (0 to a full turn).
inline void addArcExtents(OdGeExtents3d& extents, const OdGePoint3d& centre, const OdGeVector3d& u,
                          const OdGeVector3d& v, double start, double sweep)
{
    auto at = [&](double t) { return centre + u * std::cos(t) + v * std::sin(t); };
    extents.addPoint(at(start));
    extents.addPoint(at(start + sweep));
    for (unsigned int axis = 0; axis < 3; ++axis)
    {
        if (u[axis] == 0.0 && v[axis] == 0.0)
            continue;
        const double phase = std::atan2(v[axis], u[axis]);
        for (double extreme : {phase, phase + OdaPI})
        {
            double offset = std::fmod(extreme - start, Oda2PI);
            if (offset < 0.0)
                offset += Oda2PI;
            if (offset <= sweep)
                extents.addPoint(at(start + offset));
        }
    }
}

// The bulge arc between two vertices of a polyline in the plane of `toWorld` (its object
// coordinate system) at `elevation`; the straight segment's ends when the bulge is zero.
inline void addBulgeExtents(OdGeExtents3d& extents, const OdGePoint2d& from, const OdGePoint2d& to,
                            double bulge, double elevation, const OdGeMatrix3d& toWorld)
{
    extents.addPoint(OdGePoint3d(from.x, from.y, elevation).transformBy(toWorld));
    extents.addPoint(OdGePoint3d(to.x, to.y, elevation).transformBy(toWorld));
    BulgeArc arc;
    if (!bulgeArc(from, to, bulge, arc))
        return;
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis, zAxis;
    toWorld.getCoordSystem(origin, xAxis, yAxis, zAxis);
    const OdGePoint3d centre = OdGePoint3d(arc.center.x, arc.center.y, elevation).transformBy(toWorld);
    const double start = arc.sweep < 0.0 ? arc.startAngle + arc.sweep : arc.startAngle;
    addArcExtents(extents, centre, xAxis * arc.radius, yAxis * arc.radius, start, std::fabs(arc.sweep));
}
