#pragma once
// A polyline: its points in order.
#include "opennurbs/PointArrays.h"

class ON_CLASS ON_Polyline : public ON_3dPointArray
{
public:
    ON_Polyline() = default;
    ON_Polyline(const ON_3dPointArray& points) : ON_3dPointArray(points) {}

    int PointCount() const { return m_count; }
    int SegmentCount() const { return m_count > 0 ? m_count - 1 : 0; }
    // At least two points, all valid, and not all at one place.
    bool IsValid(double tolerance = 0.0) const;
    // Closed: at least four points, the last within `tolerance` of the first (exactly equal
    // when tolerance is 0 or less), and some point in between farther than that from both.
    bool IsClosed(double tolerance = 0.0) const;
    double Length() const;
    ON_3dPoint PointAt(double t) const;
};
