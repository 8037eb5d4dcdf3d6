/*
 * Holds a plane position as two public doubles and pairs it with OdGeVector2d. A point minus a
 * point gives a vector, and a point plus or minus a vector gives a point. Equality is not exact:
 * == and != go through isEqualTo, which compares distance with the tolerance's equalPoint, so two
 * points can each equal a third without equalling each other.
 */
#pragma once
// A 2D point.
#include "drawing/GeVector2d.h"
#include "drawing/OdArray.h"

class DRAWING_API OdGePoint2d
{
public:
    double x = 0.0;
    double y = 0.0;

    OdGePoint2d() = default;
    OdGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const OdGePoint2d kOrigin;

    double distanceTo(const OdGePoint2d& p) const { return (*this - p).length(); }
    bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const
    {
        // The test is inclusive: at equalPoint 5, the points (0,0) and (3,4) are equal, since
        // their distance is exactly 5.
        return distanceTo(p) <= tol.equalPoint();
    }
    OdGeVector2d asVector() const { return OdGeVector2d(x, y); }
    OdGePoint2d& set(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }

    OdGePoint2d operator+(const OdGeVector2d& v) const { return OdGePoint2d(x + v.x, y + v.y); }
    OdGePoint2d operator-(const OdGeVector2d& v) const { return OdGePoint2d(x - v.x, y - v.y); }
    OdGeVector2d operator-(const OdGePoint2d& p) const { return OdGeVector2d(x - p.x, y - p.y); }
    // Scales both coordinates about the origin, so (2,3) * 2 gives (4,6).
    OdGePoint2d operator*(double s) const { return OdGePoint2d(x * s, y * s); }
    OdGePoint2d& operator+=(const OdGeVector2d& v) { return set(x + v.x, y + v.y); }
    OdGePoint2d& operator-=(const OdGeVector2d& v) { return set(x - v.x, y - v.y); }
    bool operator==(const OdGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const OdGePoint2d& p) const { return !isEqualTo(p); }
};

typedef OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> OdGePoint2dArray;
typedef OdArray<OdGeVector2d, OdMemoryAllocator<OdGeVector2d>> OdGeVector2dArray;
