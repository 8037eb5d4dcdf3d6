/*
 * Defines the shared origin, unset-point and axis constants, plus the distance, length, unitizing
 * and transform arithmetic of the 2D and 3D point and vector types. Vector length is computed with
 * scaling, so Unitize and PerpendicularTo work across very large and very small magnitudes. Points
 * transform through the full homogeneous matrix, while vectors use only its upper-left 3x3 block
 * and so ignore translation.
 */
#include "opennurbs/Points.h"

#include <algorithm>
#include <cmath>

#include "opennurbs/Xform.h"

const ON_3dPoint ON_origin(0.0, 0.0, 0.0);
const ON_3dPoint ON_UNSET_POINT(ON_UNSET_VALUE, ON_UNSET_VALUE, ON_UNSET_VALUE);
const ON_3dVector ON_xaxis(1.0, 0.0, 0.0);
const ON_3dVector ON_yaxis(0.0, 1.0, 0.0);
const ON_3dVector ON_zaxis(0.0, 0.0, 1.0);

double ON_2dPoint::DistanceTo(const ON_2dPoint& p) const
{
    return std::hypot(x - p.x, y - p.y);
}

double ON_2dVector::Length() const
{
    return std::hypot(x, y);
}

double ON_3dPoint::DistanceTo(const ON_3dPoint& p) const
{
    return (p - *this).Length();
}

double ON_3dPoint::MaximumCoordinate() const
{
    return std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
}

void ON_3dPoint::Transform(const ON_Xform& xform)
{
    *this = xform * *this;
}

double ON_3fPoint::DistanceTo(const ON_3fPoint& p) const
{
    // The float points are widened to double before measuring.
    return ON_3dPoint(*this).DistanceTo(ON_3dPoint(p));
}

double ON_3dVector::Length() const
{
    // Scaled so that neither huge nor tiny components overflow or underflow.
    const double m = MaximumCoordinate();
    // A zero vector returns 0 here, so the divisions below never divide by zero.
    if (m == 0.0 || !std::isfinite(m))
        return m;
    // For example, (3e200,4e200,0) gives m=4e200, a=0.75 and b=1, so the result is
    // 4e200*1.25=5e200. Squaring the components directly would overflow.
    const double a = x / m, b = y / m, c = z / m;
    return m * std::sqrt(a * a + b * b + c * c);
}

bool ON_3dVector::Unitize()
{
    const double length = Length();
    // On a zero, non-finite or invalid vector, Unitize returns false and leaves the vector
    // unchanged.
    if (!(length > 0.0) || !std::isfinite(length) || !IsValid())
        return false;
    x /= length, y /= length, z /= length;
    return true;
}

ON_3dVector ON_3dVector::UnitVector() const
{
    ON_3dVector v = *this;
    return v.Unitize() ? v : ON_3dVector();
}

bool ON_3dVector::IsTiny(double tiny_tol) const
{
    return std::fabs(x) <= tiny_tol && std::fabs(y) <= tiny_tol && std::fabs(z) <= tiny_tol;
}

bool ON_3dVector::IsUnitVector() const
{
    return IsValid() && std::fabs(Length() - 1.0) <= 1.0e-12;
}

double ON_3dVector::MaximumCoordinate() const
{
    return std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
}

bool ON_3dVector::PerpendicularTo(const ON_3dVector& v)
{
    ON_3dVector n = v;
    if (!n.Unitize())
        return false;
    constexpr double limit = 1.0 / 64.0;
    // The helper axis is chosen far from n, so the cross product cannot vanish. If n lies within
    // 1/64 of the z axis in both x and y, the y axis is used. For example, n=(0,0,1) gives y cross
    // z = (1,0,0).
    const ON_3dVector fixed = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? ON_yaxis : ON_zaxis;
    ON_3dVector p = ON_CrossProduct(fixed, n);
    if (!p.Unitize())
        return false;
    *this = p;
    return true;
}

void ON_3dVector::Transform(const ON_Xform& xform)
{
    const double m[3] = {x, y, z};
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = xform.m_xform[i][0] * m[0] + xform.m_xform[i][1] * m[1] + xform.m_xform[i][2] * m[2];
    x = r[0], y = r[1], z = r[2];
}
