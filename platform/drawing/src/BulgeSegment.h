#pragma once
// The circular arc that a bulge (the tangent of a quarter of the included angle, positive for
// counter-clockwise) puts between two vertices.
#include <cmath>

#include "drawing/GePoint2d.h"

struct BulgeArc
{
    OdGePoint2d center;
    double radius = 0.0;
    // Counter-clockwise from start to start + sweep (sweep negative for clockwise bulges).
    double startAngle = 0.0;
    double sweep = 0.0;
};

// False when the bulge is zero or the vertices coincide: a straight segment.
inline bool bulgeArc(const OdGePoint2d& from, const OdGePoint2d& to, double bulge, BulgeArc& arc)
{
    const OdGeVector2d chord = to - from;
    const double length = chord.length();
    if (bulge == 0.0 || !std::isfinite(bulge) || length <= 0.0)
        return false;
    arc.sweep = 4.0 * std::atan(bulge);
    const OdGeVector2d left = chord.perpVector() / length;
    const double offset = length * 0.5 * (1.0 - bulge * bulge) / (2.0 * bulge);
    arc.center = from + chord * 0.5 + left * offset;
    arc.radius = arc.center.distanceTo(from);
    arc.startAngle = (from - arc.center).angle();
    return true;
}

inline OdGePoint2d pointOnBulge(const OdGePoint2d& from, const OdGePoint2d& to, double bulge, double fraction)
{
    BulgeArc arc;
    if (!bulgeArc(from, to, bulge, arc))
        return from + (to - from) * fraction;
    const double angle = arc.startAngle + arc.sweep * fraction;
    return arc.center + OdGeVector2d(std::cos(angle), std::sin(angle)) * arc.radius;
}
