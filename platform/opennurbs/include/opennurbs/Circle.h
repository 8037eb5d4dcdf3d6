#pragma once
// A circle: a plane whose origin is the centre, and a radius. Angle 0 lies on the plane's
// x axis; angles grow counter-clockwise about the plane's z axis.
#include "opennurbs/Plane.h"

class ON_NurbsCurve;
class ON_Interval;

class ON_CLASS ON_Circle
{
public:
    ON_Plane plane;
    double radius = 1.0;

    // The unit circle of the world XY plane.
    ON_Circle() = default;
    ON_Circle(const ON_Plane& plane, double radius);
    // The plane moved to the centre.
    ON_Circle(const ON_Plane& plane, const ON_3dPoint& center, double radius);
    // Centre and radius in a plane parallel to world XY.
    ON_Circle(const ON_3dPoint& center, double radius);
    ON_Circle(const ON_3dPoint& p, const ON_3dPoint& q, const ON_3dPoint& r);

    bool Create(const ON_Plane& plane, double radius);
    bool Create(const ON_Plane& plane, const ON_3dPoint& center, double radius);
    bool Create(const ON_3dPoint& center, double radius);
    // The circle through three points: centre at the circumcentre, x axis towards p, normal
    // chosen so that p, q, r follow each other counter-clockwise. False (circle unchanged)
    // when the points are coincident or collinear.
    bool Create(const ON_3dPoint& p, const ON_3dPoint& q, const ON_3dPoint& r);

    bool IsValid() const;
    const ON_3dPoint& Center() const { return plane.origin; }
    const ON_3dVector& Normal() const { return plane.zaxis; }
    const ON_Plane& Plane() const { return plane; }
    double Radius() const { return radius; }
    double Diameter() const { return 2.0 * radius; }
    double Circumference() const { return 2.0 * ON_PI * radius; }
    ON_3dPoint PointAt(double angle) const;
    ON_3dVector DerivativeAt(int order, double angle) const;
    ON_3dVector TangentAt(double angle) const;
    // Angle in [0, 2pi) of the point's projection; false for the centre itself.
    bool ClosestPointTo(const ON_3dPoint& p, double* angle) const;
    ON_3dPoint ClosestPointTo(const ON_3dPoint& p) const;
    // Negates the plane's y and z axes: the same points, run the other way.
    bool Reverse();
    // Exact rational form: order 3, 9 control points, domain 0 to 2pi. Returns 1, or 0.
    int GetNurbForm(ON_NurbsCurve& nurbs) const;
};
