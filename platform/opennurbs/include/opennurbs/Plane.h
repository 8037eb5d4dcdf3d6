#pragma once
// A plane with an orthonormal, right-handed frame (origin, xaxis, yaxis, zaxis).
#include "opennurbs/Points.h"

// a*x + b*y + c*z + d = 0 with (a, b, c) the unit normal.
class ON_CLASS ON_PlaneEquation
{
public:
    double x = 0.0, y = 0.0, z = 1.0, d = 0.0;

    double ValueAt(const ON_3dPoint& p) const { return x * p.x + y * p.y + z * p.z + d; }
};

class ON_CLASS ON_Plane
{
public:
    ON_3dPoint origin;
    ON_3dVector xaxis{1.0, 0.0, 0.0};
    ON_3dVector yaxis{0.0, 1.0, 0.0};
    ON_3dVector zaxis{0.0, 0.0, 1.0};
    ON_PlaneEquation plane_equation;

    // The world XY plane.
    ON_Plane() = default;
    // From an origin and a normal; the x axis is chosen as CreateFromNormal says.
    ON_Plane(const ON_3dPoint& origin, const ON_3dVector& normal);
    // From an origin and two directions; see CreateFromFrame.
    ON_Plane(const ON_3dPoint& origin, const ON_3dVector& x_dir, const ON_3dVector& y_dir);

    // zaxis = unit normal. The x axis follows the arbitrary axis rule of the drawing format:
    // when |n.x| < 1/64 and |n.y| < 1/64, xaxis = unit((0,1,0) x n), else xaxis = unit((0,0,1) x n);
    // yaxis = zaxis x xaxis. So the normal (0,0,1) gives the world XY frame, and a plane's
    // x axis equals the x axis of the entity coordinate system a drawing derives from its normal.
    // False (plane unchanged) for a zero or invalid normal.
    bool CreateFromNormal(const ON_3dPoint& origin, const ON_3dVector& normal);
    // xaxis = unit(x_dir); yaxis = the part of y_dir perpendicular to it, unitised;
    // zaxis = xaxis x yaxis. False (plane unchanged) when the directions are zero or parallel.
    bool CreateFromFrame(const ON_3dPoint& origin, const ON_3dVector& x_dir, const ON_3dVector& y_dir);
    // Plane through three points: origin, a point on the x axis, a point in the positive y half.
    bool CreateFromPoints(const ON_3dPoint& origin, const ON_3dPoint& x_point, const ON_3dPoint& y_point);

    bool IsValid() const;
    const ON_3dPoint& Origin() const { return origin; }
    const ON_3dVector& Xaxis() const { return xaxis; }
    const ON_3dVector& Yaxis() const { return yaxis; }
    const ON_3dVector& Normal() const { return zaxis; }
    void SetOrigin(const ON_3dPoint& p);
    bool UpdateEquation();

    ON_3dPoint PointAt(double s, double t) const { return origin + xaxis * s + yaxis * t; }
    ON_3dPoint PointAt(double s, double t, double c) const
    {
        return origin + xaxis * s + yaxis * t + zaxis * c;
    }
    // Signed distance along the normal.
    double DistanceTo(const ON_3dPoint& p) const { return (p - origin) * zaxis; }
    // Frame coordinates of the point's projection.
    bool ClosestPointTo(const ON_3dPoint& p, double* s, double* t) const;
    ON_3dPoint ClosestPointTo(const ON_3dPoint& p) const;
    // Reverses the normal by swapping the x and y axes.
    void Flip();
};

ON_EXTERN_DECL const ON_Plane ON_xy_plane;
ON_EXTERN_DECL const ON_Plane ON_yz_plane;
ON_EXTERN_DECL const ON_Plane ON_zx_plane;
