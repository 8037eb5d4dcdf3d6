/*
 * Builds orthonormal plane frames from a normal, from two directions or from three points, and
 * keeps the cached plane equation in step with the origin and z axis. Each Create method unitizes
 * its inputs and returns false without touching the plane when any step fails. Each shown method
 * that changes the origin or the axes ends with UpdateEquation, so a new mutator must do the same,
 * or plane_equation goes stale.
 */
#include "opennurbs/Plane.h"

#include <cmath>

// Literal values: the globals of other files may not be constructed yet.
const ON_Plane ON_xy_plane(ON_3dPoint(0, 0, 0), ON_3dVector(1, 0, 0), ON_3dVector(0, 1, 0));
const ON_Plane ON_yz_plane(ON_3dPoint(0, 0, 0), ON_3dVector(0, 1, 0), ON_3dVector(0, 0, 1));
const ON_Plane ON_zx_plane(ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 1), ON_3dVector(1, 0, 0));

ON_Plane::ON_Plane(const ON_3dPoint& origin_, const ON_3dVector& normal)
{
    CreateFromNormal(origin_, normal);
}

ON_Plane::ON_Plane(const ON_3dPoint& origin_, const ON_3dVector& x_dir, const ON_3dVector& y_dir)
{
    CreateFromFrame(origin_, x_dir, y_dir);
}

bool ON_Plane::CreateFromNormal(const ON_3dPoint& origin_, const ON_3dVector& normal)
{
    ON_3dVector z = normal;
    ON_3dVector x;
    // x becomes a unit vector perpendicular to z, and y then completes a right-handed frame as z
    // cross x.
    if (!origin_.IsValid() || !z.Unitize() || !x.PerpendicularTo(z))
        return false;
    origin = origin_;
    zaxis = z;
    xaxis = x;
    yaxis = ON_CrossProduct(zaxis, xaxis);
    yaxis.Unitize();
    UpdateEquation();
    return true;
}

bool ON_Plane::CreateFromFrame(const ON_3dPoint& origin_, const ON_3dVector& x_dir, const ON_3dVector& y_dir)
{
    ON_3dVector x = x_dir;
    if (!origin_.IsValid() || !x.Unitize() || !y_dir.IsValid())
        return false;
    // A Gram-Schmidt step removes the part of y_dir that lies along the unit x. For example,
    // x=(1,0,0) and y_dir=(1,1,0) give y=(0,1,0).
    ON_3dVector y = y_dir - x * (y_dir * x);
    // Directions (nearly) parallel leave no reliable perpendicular part.
    if (!(y.Length() > 8.0 * ON_EPSILON * y_dir.Length()) || !y.Unitize())
        return false;
    origin = origin_;
    xaxis = x;
    yaxis = y;
    // Taking z as x cross y makes the frame right-handed, which IsValid requires.
    zaxis = ON_CrossProduct(xaxis, yaxis);
    zaxis.Unitize();
    UpdateEquation();
    return true;
}

bool ON_Plane::CreateFromPoints(const ON_3dPoint& origin_, const ON_3dPoint& x_point,
                                const ON_3dPoint& y_point)
{
    return CreateFromFrame(origin_, x_point - origin_, y_point - origin_);
}

bool ON_Plane::IsValid() const
{
    if (!origin.IsValid() || !xaxis.IsValid() || !yaxis.IsValid() || !zaxis.IsValid())
        return false;
    // An absolute tolerance is used both for the unit lengths and for the pairwise dot products.
    constexpr double tol = 1.0e-10;
    if (std::fabs(xaxis.Length() - 1.0) > tol || std::fabs(yaxis.Length() - 1.0) > tol ||
        std::fabs(zaxis.Length() - 1.0) > tol)
        return false;
    if (std::fabs(xaxis * yaxis) > tol || std::fabs(yaxis * zaxis) > tol || std::fabs(zaxis * xaxis) > tol)
        return false;
    // A positive triple product means the frame is right-handed. A frame whose z points the other
    // way fails even if it is orthonormal.
    return ON_CrossProduct(xaxis, yaxis) * zaxis > 0.0;
}

void ON_Plane::SetOrigin(const ON_3dPoint& p)
{
    origin = p;
    UpdateEquation();
}

bool ON_Plane::UpdateEquation()
{
    plane_equation.x = zaxis.x;
    plane_equation.y = zaxis.y;
    plane_equation.z = zaxis.z;
    // d makes a*x+b*y+c*z+d zero at the origin. For example, zaxis=(0,0,1) and origin (0,0,5) give
    // d=-5.
    plane_equation.d = -(zaxis.x * origin.x + zaxis.y * origin.y + zaxis.z * origin.z);
    return zaxis.IsValid() && origin.IsValid();
}

bool ON_Plane::ClosestPointTo(const ON_3dPoint& p, double* s, double* t) const
{
    // s and t are the coordinates of p projected along the axes, which is correct only while the
    // axes are unit and orthogonal. The method returns true in every case.
    const ON_3dVector v = p - origin;
    if (s)
        *s = v * xaxis;
    if (t)
        *t = v * yaxis;
    return true;
}

ON_3dPoint ON_Plane::ClosestPointTo(const ON_3dPoint& p) const
{
    double s = 0.0, t = 0.0;
    ClosestPointTo(p, &s, &t);
    return PointAt(s, t);
}

void ON_Plane::Flip()
{
    // Swapping x and y while negating z keeps the frame right-handed. The origin stays where it
    // is, and only the sign of the equation changes.
    const ON_3dVector x = xaxis;
    xaxis = yaxis;
    yaxis = x;
    zaxis = -zaxis;
    UpdateEquation();
}
