/*
 * Holds a plane direction or displacement as two public doubles, with dot, cross, rotation and
 * normalization arithmetic. Zero tests and equality both use the tolerance's equalVector, so
 * normalize and isZeroLength agree on what counts as too short to scale.
 */
#pragma once
// A 2D vector.
#include <cmath>

#include "drawing/DrawingExport.h"
#include "drawing/GeTol.h"

class DRAWING_API OdGeVector2d
{
public:
    double x = 0.0;
    double y = 0.0;

    OdGeVector2d() = default;
    OdGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGeVector2d kIdentity;
    static const OdGeVector2d kXAxis;
    static const OdGeVector2d kYAxis;

    // std::hypot avoids the overflow or underflow that squaring very large or very tiny
    // components, as lengthSqrd does, could cause.
    double length() const { return std::hypot(x, y); }
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const OdGeVector2d& v) const { return x * v.x + y * v.y; }
    // Gives the z part of the 3D cross product, which is positive when v lies counter-clockwise of
    // this vector: (1,0) cross (0,1) gives 1.
    double crossProduct(const OdGeVector2d& v) const { return x * v.y - y * v.x; }
    // Angle from the x axis, 0 up to 2 pi.
    double angle() const;
    double angleTo(const OdGeVector2d& v) const
    {
        // Taking the absolute cross product makes the result unsigned, 0 up to pi, unlike angle().
        // For example, (1,0) to (0,-1) gives atan2(1, 0) = pi/2, not 3 pi/2.
        return std::atan2(std::fabs(crossProduct(v)), dotProduct(v));
    }
    OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol)
    {
        const double len = length();
        // A vector at or below the tolerance is left unchanged rather than divided, so the result
        // can still be near zero instead of unit length.
        if (len > tol.equalVector())
        {
            x /= len;
            y /= len;
        }
        return *this;
    }
    OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const
    {
        return OdGeVector2d(*this).normalize(tol);
    }
    // Turns the vector a quarter turn counter-clockwise: (1,0) gives (0,1).
    OdGeVector2d perpVector() const { return OdGeVector2d(-y, x); }
    OdGeVector2d& rotateBy(double angle)
    {
        // Rotates counter-clockwise by the angle in radians. For example, (1,0) rotated by pi/2
        // gives (0,1), except that x is a tiny rounding residue rather than exactly 0.
        const double c = std::cos(angle), s = std::sin(angle);
        *this = OdGeVector2d(c * x - s * y, s * x + c * y);
        return *this;
    }
    bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return OdGeVector2d(x - v.x, y - v.y).length() <= tol.equalVector();
    }
    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const { return length() <= tol.equalVector(); }
    OdGeVector2d& set(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }

    OdGeVector2d operator-() const { return OdGeVector2d(-x, -y); }
    OdGeVector2d operator+(const OdGeVector2d& v) const { return OdGeVector2d(x + v.x, y + v.y); }
    OdGeVector2d operator-(const OdGeVector2d& v) const { return OdGeVector2d(x - v.x, y - v.y); }
    OdGeVector2d operator*(double s) const { return OdGeVector2d(x * s, y * s); }
    OdGeVector2d operator/(double s) const { return OdGeVector2d(x / s, y / s); }
    OdGeVector2d& operator+=(const OdGeVector2d& v) { return set(x + v.x, y + v.y); }
    OdGeVector2d& operator-=(const OdGeVector2d& v) { return set(x - v.x, y - v.y); }
    OdGeVector2d& operator*=(double s) { return set(x * s, y * s); }
    bool operator==(const OdGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const OdGeVector2d& v) const { return !isEqualTo(v); }
};

// Lets the scale factor stand on the left, as in 2.0 * v.
inline OdGeVector2d operator*(double s, const OdGeVector2d& v)
{
    return v * s;
}
