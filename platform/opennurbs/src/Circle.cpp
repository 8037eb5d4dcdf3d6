/*
 * Stores a circle as a plane frame and a radius, with angle 0 on the frame's x axis and angles
 * increasing toward its y axis. Every Create overload ends by checking validity: the radius must
 * be positive and the plane valid. Points, derivatives and closest points are all worked out in
 * the plane's own coordinates. The exact NURBS form is four equal rational quadratic quarter-turn
 * pieces.
 */
#include "opennurbs/Circle.h"

#include <cmath>

#include "ConicNurbs.h"

ON_Circle::ON_Circle(const ON_Plane& plane_, double radius_)
{
    Create(plane_, radius_);
}

ON_Circle::ON_Circle(const ON_Plane& plane_, const ON_3dPoint& center, double radius_)
{
    Create(plane_, center, radius_);
}

ON_Circle::ON_Circle(const ON_3dPoint& center, double radius_)
{
    Create(center, radius_);
}

ON_Circle::ON_Circle(const ON_3dPoint& p, const ON_3dPoint& q, const ON_3dPoint& r)
{
    Create(p, q, r);
}

bool ON_Circle::Create(const ON_Plane& plane_, double radius_)
{
    plane = plane_;
    radius = radius_;
    return IsValid();
}

bool ON_Circle::Create(const ON_Plane& plane_, const ON_3dPoint& center, double radius_)
{
    plane = plane_;
    plane.SetOrigin(center);
    radius = radius_;
    return IsValid();
}

bool ON_Circle::Create(const ON_3dPoint& center, double radius_)
{
    return Create(ON_xy_plane, center, radius_);
}

// Three points give the circumscribed circle, with p at angle 0 and the points running p, q, r
// counterclockwise about the new z axis.
bool ON_Circle::Create(const ON_3dPoint& p, const ON_3dPoint& q, const ON_3dPoint& r)
{
    if (!p.IsValid() || !q.IsValid() || !r.IsValid())
        return false;
    const ON_3dVector u = q - p;
    const ON_3dVector v = r - p;
    const ON_3dVector w = ON_CrossProduct(u, v);
    const double uu = u * u, vv = v * v, ww = w * w;
    // Coincident or collinear points (up to rounding) determine no circle.
    if (!(ww > 0.0) || !(std::sqrt(ww) > 16.0 * ON_EPSILON * std::sqrt(uu * vv)))
        return false;
    // This is the circumcentre offset from p. For example, with p = (0,0,0), q = (2,0,0) and r =
    // (0,2,0): u = (2,0,0), v = (0,2,0), w = (0,0,4), uu = vv = 4 and ww = 16. Then v×w = (8,0,0)
    // and w×u = (0,8,0), so offset = (32,32,0)/32 = (1,1,0) and the radius is √2.
    const ON_3dVector offset = (ON_CrossProduct(v, w) * uu + ON_CrossProduct(w, u) * vv) / (2.0 * ww);
    const ON_3dPoint center = p + offset;
    // The x axis points from the centre to p, so PointAt(0) lands on p; z follows the cross
    // product u×v.
    ON_3dVector x = p - center;
    ON_3dVector z = w;
    const double rad = x.Length();
    if (!x.Unitize() || !z.Unitize() || !(rad > 0.0) || !std::isfinite(rad))
        return false;
    ON_Plane frame;
    frame.origin = center;
    frame.zaxis = z;
    frame.xaxis = x;
    // y = z×x completes a right-handed frame; it is unitized again to remove rounding.
    frame.yaxis = ON_CrossProduct(z, x);
    frame.yaxis.Unitize();
    frame.UpdateEquation();
    plane = frame;
    radius = rad;
    return true;
}

bool ON_Circle::IsValid() const
{
    return ON_IsValid(radius) && radius > 0.0 && plane.IsValid();
}

ON_3dPoint ON_Circle::PointAt(double angle) const
{
    return plane.PointAt(radius * std::cos(angle), radius * std::sin(angle));
}

ON_3dVector ON_Circle::DerivativeAt(int order, double angle) const
{
    // Derivatives of (cos, sin) cycle with period 4.
    const double c = std::cos(angle), s = std::sin(angle);
    double a = c, b = s;
    // This maps any integer order into 0..3, negative ones included; for example -1 becomes 3.
    // Order 0, and every multiple of 4, gives the radius vector from the centre, not the point.
    switch (((order % 4) + 4) % 4)
    {
    case 1:
        a = -s, b = c;
        break;
    case 2:
        a = -c, b = -s;
        break;
    case 3:
        a = s, b = -c;
        break;
    default:
        break;
    }
    return plane.xaxis * (radius * a) + plane.yaxis * (radius * b);
}

ON_3dVector ON_Circle::TangentAt(double angle) const
{
    return DerivativeAt(1, angle).UnitVector();
}

bool ON_Circle::ClosestPointTo(const ON_3dPoint& p, double* angle) const
{
    double s = 0.0, t = 0.0;
    plane.ClosestPointTo(p, &s, &t);
    // A point that projects onto the centre has no single closest point, so the call fails and
    // leaves angle untouched.
    if (s == 0.0 && t == 0.0)
        return false;
    if (angle)
    {
        double a = std::atan2(t, s);
        // atan2 returns values in (-π, π]. Adding 2π to a tiny negative value can round up to
        // exactly 2π, so that case wraps to 0 and the result stays in [0, 2π).
        if (a < 0.0)
            a += 2.0 * ON_PI;
        if (a >= 2.0 * ON_PI)
            a = 0.0;
        *angle = a;
    }
    return true;
}

ON_3dPoint ON_Circle::ClosestPointTo(const ON_3dPoint& p) const
{
    double a = 0.0;
    // When no closest point exists, the point at angle 0 stands in.
    return ClosestPointTo(p, &a) ? PointAt(a) : PointAt(0.0);
}

// Negating y and z keeps angle 0 on the same point but makes angles run the other way, and the
// frame stays right-handed.
bool ON_Circle::Reverse()
{
    plane.yaxis = -plane.yaxis;
    plane.zaxis = -plane.zaxis;
    plane.UpdateEquation();
    return true;
}

int ON_Circle::GetNurbForm(ON_NurbsCurve& nurbs) const
{
    if (!IsValid())
        return 0;
    return ON_ConicArcNurbs(plane, radius, radius, 0.0, 2.0 * ON_PI, 4, nurbs) ? 1 : 0;
}
