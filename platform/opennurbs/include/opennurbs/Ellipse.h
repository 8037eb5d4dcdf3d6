#pragma once
// An ellipse: a plane whose origin is the centre, radius[0] along its x axis and radius[1]
// along its y axis.
#include "opennurbs/Plane.h"

class ON_Interval;
class ON_NurbsCurve;

class ON_CLASS ON_Ellipse
{
public:
    ON_Plane plane;
    double radius[2] = {1.0, 1.0};

    ON_Ellipse() = default;
    ON_Ellipse(const ON_Plane& plane, double r0, double r1);

    bool Create(const ON_Plane& plane, double r0, double r1);
    // Both radii above ON_ZERO_TOLERANCE and a valid plane.
    bool IsValid() const;
    bool IsCircle() const { return IsValid() && radius[0] == radius[1]; }
    const ON_3dPoint& Center() const { return plane.origin; }
    const ON_3dVector& Normal() const { return plane.zaxis; }
    double Radius(int i) const { return radius[i == 0 ? 0 : 1]; }
    ON_3dPoint PointAt(double angle) const;
    // Exact rational form: order 3, 9 control points, domain 0 to 2pi; the point at a corner
    // knot k*pi/2 equals PointAt(k*pi/2). Returns 1, or 0 (curve unchanged) when not valid.
    int GetNurbForm(ON_NurbsCurve& nurbs) const;
    // Exact rational form of the elliptical arc from angle a0 to a1 (the parameter of PointAt,
    // as a drawing's ellipse parameter; a1 > a0, a1 - a0 <= 2pi, any a0, so an arc across angle
    // 0 is [a0, a1 + 2pi]). Pieces of at most a quarter turn; domain [a0, a1]; it starts exactly
    // at PointAt(a0) and ends at PointAt(a1). Returns 1, or 0 (curve unchanged).
    int GetNurbForm(ON_NurbsCurve& nurbs, const ON_Interval& angles) const;
};
