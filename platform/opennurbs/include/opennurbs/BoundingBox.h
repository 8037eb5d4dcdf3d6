#pragma once
// Axis-aligned box; an empty box has m_min above m_max.
#include "opennurbs/Points.h"

class ON_CLASS ON_BoundingBox
{
public:
    ON_3dPoint m_min{1.0, 0.0, 0.0};
    ON_3dPoint m_max{-1.0, 0.0, 0.0};

    ON_BoundingBox() = default;
    ON_BoundingBox(const ON_3dPoint& min, const ON_3dPoint& max) : m_min(min), m_max(max) {}

    bool IsValid() const;
    void Destroy() { *this = ON_BoundingBox(); }
    // Grows the box to hold p (a box that is not valid starts anew at p).
    void Set(const ON_3dPoint& p, bool grow);
    void Union(const ON_BoundingBox& other);
    ON_3dPoint Center() const { return (m_min + m_max) * 0.5; }
    ON_3dVector Diagonal() const { return m_max - m_min; }
    // Largest absolute coordinate of the box's corners, 0 for an empty box.
    double MaximumCoordinate() const;
};
