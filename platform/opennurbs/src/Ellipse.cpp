/*
 * Stores an ellipse as a plane and two radii, along the plane's x and y axes. The full NURBS form
 * uses four quarter-turn pieces. An angle range is split into as many quarter turns as it needs,
 * each passed to the shared conic routine as one piece.
 */
#include "opennurbs/Ellipse.h"

#include <cmath>

#include "ConicNurbs.h"
#include "opennurbs/Interval.h"

ON_Ellipse::ON_Ellipse(const ON_Plane& plane_, double r0, double r1)
{
    Create(plane_, r0, r1);
}

bool ON_Ellipse::Create(const ON_Plane& plane_, double r0, double r1)
{
    plane = plane_;
    radius[0] = r0;
    radius[1] = r1;
    return IsValid();
}

bool ON_Ellipse::IsValid() const
{
    // Both radii must exceed ON_ZERO_TOLERANCE, not merely be positive.
    return plane.IsValid() && ON_IsValid(radius[0]) && ON_IsValid(radius[1]) &&
           radius[0] > ON_ZERO_TOLERANCE && radius[1] > ON_ZERO_TOLERANCE;
}

ON_3dPoint ON_Ellipse::PointAt(double angle) const
{
    return plane.PointAt(radius[0] * std::cos(angle), radius[1] * std::sin(angle));
}

int ON_Ellipse::GetNurbForm(ON_NurbsCurve& nurbs) const
{
    if (!IsValid())
        return 0;
    return ON_ConicArcNurbs(plane, radius[0], radius[1], 0.0, 2.0 * ON_PI, 4, nurbs) ? 1 : 0;
}

int ON_Ellipse::GetNurbForm(ON_NurbsCurve& nurbs, const ON_Interval& angles) const
{
    const double span = angles.Length();
    // A range longer than a full turn, within tolerance, is refused.
    if (!IsValid() || !angles.IsIncreasing() || span > 2.0 * ON_PI + ON_ZERO_TOLERANCE)
        return 0;
    // The tiny allowance keeps an exact quarter turn in one piece.
    int spans = static_cast<int>(std::ceil(span / (0.5 * ON_PI) - 1.0e-12));
    // A very short span can make the ceiling 0, so at least one piece is used.
    if (spans < 1)
        spans = 1;
    return ON_ConicArcNurbs(plane, radius[0], radius[1], angles[0], angles[1], spans, nurbs) ? 1 : 0;
}
