/*
 * Holds a spatial direction or displacement as three public doubles, with dot and cross products,
 * normalization, angle and orientation tests, and transformation by a matrix. Every tolerance test
 * uses equalVector. The inline tests compare lengths, while the parallel, codirectional and
 * perpendicular tests and the matrix operations are declared here without bodies. OdGeMatrix3d is
 * only forward-declared, because it appears only by reference.
 */
#pragma once
// A 3D vector.
#include <cmath>

#include "drawing/DrawingExport.h"
#include "drawing/GeTol.h"
#include "drawing/OdArray.h"

class OdGeMatrix3d;

class DRAWING_API OdGeVector3d
{
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    OdGeVector3d() = default;
    OdGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGeVector3d kIdentity;
    static const OdGeVector3d kXAxis;
    static const OdGeVector3d kYAxis;
    static const OdGeVector3d kZAxis;

    // Unlike the 2D vector, this squares the components, so very large or very small values can
    // overflow or underflow where std::hypot would not.
    double length() const { return std::sqrt(lengthSqrd()); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const OdGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    OdGeVector3d crossProduct(const OdGeVector3d& v) const
    {
        // The product is right-handed. For example, (1,0,0) cross (0,1,0) = (0*0-0*1, 0*0-1*0,
        // 1*1-0*0) = (0,0,1), so kXAxis cross kYAxis gives kZAxis.
        return OdGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // Unit length unless the vector is zero within the tolerance; then it stays as it is.
    OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol)
    {
        const double len = length();
        if (len > tol.equalVector())
        {
            x /= len;
            y /= len;
            z /= len;
        }
        return *this;
    }
    OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const
    {
        return OdGeVector3d(*this).normalize(tol);
    }
    // The angle between the two vectors, 0 up to pi.
    double angleTo(const OdGeVector3d& v) const;
    // The angle from this vector to v counter-clockwise about reference, 0 up to 2 pi.
    double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const;
    bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const
    {
        // Compares the length of the difference, not each component separately, so (3,4,0) and the
        // zero vector differ by 5.
        return (*this - v).length() <= tol.equalVector();
    }
    bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const
    {
        // Compares the length itself with 1, not its square, so the allowed band is plus or minus
        // equalVector around length 1.
        return std::fabs(length() - 1.0) <= tol.equalVector();
    }
    bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const;
    // Some vector perpendicular to this one.
    OdGeVector3d perpVector() const;
    // Flips the vector in place and returns *this, unlike unary minus, which returns a new vector.
    OdGeVector3d& negate() { return set(-x, -y, -z); }
    OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
    OdGeVector3d& transformBy(const OdGeMatrix3d& matrix);
    OdGeVector3d& setToProduct(const OdGeMatrix3d& matrix, const OdGeVector3d& v);
    OdGeVector3d& set(double xx, double yy, double zz)
    {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    // Any index other than 0 or 1 reads z, including out-of-range ones.
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

    OdGeVector3d operator-() const { return OdGeVector3d(-x, -y, -z); }
    OdGeVector3d operator+(const OdGeVector3d& v) const { return OdGeVector3d(x + v.x, y + v.y, z + v.z); }
    OdGeVector3d operator-(const OdGeVector3d& v) const { return OdGeVector3d(x - v.x, y - v.y, z - v.z); }
    OdGeVector3d operator*(double s) const { return OdGeVector3d(x * s, y * s, z * s); }
    // There is no zero test, so dividing by 0 follows floating-point rules and gives infinities or
    // NaN.
    OdGeVector3d operator/(double s) const { return OdGeVector3d(x / s, y / s, z / s); }
    OdGeVector3d& operator+=(const OdGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
    OdGeVector3d& operator-=(const OdGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
    OdGeVector3d& operator*=(double s) { return set(x * s, y * s, z * s); }
    OdGeVector3d& operator/=(double s) { return set(x / s, y / s, z / s); }
    bool operator==(const OdGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const OdGeVector3d& v) const { return !isEqualTo(v); }
};

// Lets the scale factor stand on the left, as in 2.0 * v.
inline OdGeVector3d operator*(double s, const OdGeVector3d& v)
{
    return v * s;
}

typedef OdArray<OdGeVector3d, OdMemoryAllocator<OdGeVector3d>> OdGeVector3dArray;
