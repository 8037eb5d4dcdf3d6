/*
 * Holds a spatial position as three public doubles, with the same point and vector arithmetic and
 * the same tolerance equality as the 2D point. Indexing by 0, 1 and 2 reaches x, y and z, so code
 * can loop over the axes.
 */
#pragma once
// A 3D point.
#include "drawing/GePoint2d.h"
#include "drawing/GeVector3d.h"

class DRAWING_API OdGePoint3d
{
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    OdGePoint3d() = default;
    OdGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    static const OdGePoint3d kOrigin;

    double distanceTo(const OdGePoint3d& p) const { return (*this - p).length(); }
    bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }
    OdGeVector3d asVector() const { return OdGeVector3d(x, y, z); }
    // Projection onto the xy plane: z is dropped without any check that it is zero.
    OdGePoint2d convert2d() const { return OdGePoint2d(x, y); }
    OdGePoint3d& transformBy(const OdGeMatrix3d& matrix);
    OdGePoint3d& setToProduct(const OdGeMatrix3d& matrix, const OdGePoint3d& p);
    OdGePoint3d& set(double xx, double yy, double zz)
    {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    // Any index other than 0 or 1, including 3 and above, falls through to z rather than failing.
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // The writable form follows the same rule, so p[5] = 1.0 sets z.
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

    OdGePoint3d operator+(const OdGeVector3d& v) const { return OdGePoint3d(x + v.x, y + v.y, z + v.z); }
    OdGePoint3d operator-(const OdGeVector3d& v) const { return OdGePoint3d(x - v.x, y - v.y, z - v.z); }
    OdGeVector3d operator-(const OdGePoint3d& p) const { return OdGeVector3d(x - p.x, y - p.y, z - p.z); }
    // Scales about the origin, so (1,2,3) * 2 gives (2,4,6).
    OdGePoint3d operator*(double s) const { return OdGePoint3d(x * s, y * s, z * s); }
    OdGePoint3d& operator+=(const OdGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
    OdGePoint3d& operator-=(const OdGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
    bool operator==(const OdGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint3d& p) const { return !isEqualTo(p); }
};

typedef OdArray<OdGePoint3d, OdMemoryAllocator<OdGePoint3d>> OdGePoint3dArray;
