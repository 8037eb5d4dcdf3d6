#pragma once
// A line segment from `from` to `to`.
#include "opennurbs/Points.h"

class ON_CLASS ON_Line
{
public:
    ON_3dPoint from;
    ON_3dPoint to;

    ON_Line() = default;
    ON_Line(const ON_3dPoint& from_, const ON_3dPoint& to_) : from(from_), to(to_) {}

    ON_3dPoint& operator[](int i) { return i == 0 ? from : to; }
    const ON_3dPoint& operator[](int i) const { return i == 0 ? from : to; }
    bool Create(const ON_3dPoint& from_, const ON_3dPoint& to_)
    {
        from = from_, to = to_;
        return IsValid();
    }
    // Valid points that are not identical.
    bool IsValid() const { return from.IsValid() && to.IsValid() && from != to; }
    double Length() const { return from.DistanceTo(to); }
    ON_3dVector Direction() const { return to - from; }
    // Unit direction; zero for a degenerate segment.
    ON_3dVector Tangent() const;
    // from + t * (to - from).
    ON_3dPoint PointAt(double t) const;
    // Parameter of the closest point of the infinite line; false for a degenerate segment.
    bool ClosestPointTo(const ON_3dPoint& p, double* t) const;
    // Distance to the segment (not the infinite line).
    double DistanceTo(const ON_3dPoint& p) const;
    void Reverse()
    {
        const ON_3dPoint p = from;
        from = to, to = p;
    }
    bool operator==(const ON_Line& o) const { return from == o.from && to == o.to; }
    bool operator!=(const ON_Line& o) const { return !(*this == o); }
};
