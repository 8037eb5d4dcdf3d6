/*
 * Keeps an axis-aligned box as a minimum and a maximum corner. Set either restarts the box at one
 * point or grows it to take the point in. Union grows the box by another box's two corners. A
 * point array's box is built by passing each point to Set in turn. A box that fails IsValid counts
 * as empty: it is replaced rather than grown, and it reports 0.0 as its largest coordinate.
 */
#include "opennurbs/BoundingBox.h"

#include <algorithm>

#include "opennurbs/PointArrays.h"

bool ON_BoundingBox::IsValid() const
{
    return m_min.IsValid() && m_max.IsValid() && m_min.x <= m_max.x && m_min.y <= m_max.y &&
           m_min.z <= m_max.z;
}

void ON_BoundingBox::Set(const ON_3dPoint& p, bool grow)
{
    // A box with min above max on any axis cannot be grown, so the point starts a new box even
    // when grow is true.
    if (!grow || !IsValid())
    {
        m_min = m_max = p;
        return;
    }
    m_min.Set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
    m_max.Set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}

void ON_BoundingBox::Union(const ON_BoundingBox& other)
{
    if (!other.IsValid())
        return;
    // An empty receiver simply takes the other box; two valid boxes merge through their corners.
    if (!IsValid())
    {
        *this = other;
        return;
    }
    Set(other.m_min, true);
    Set(other.m_max, true);
}

double ON_BoundingBox::MaximumCoordinate() const
{
    if (!IsValid())
        return 0.0;
    return std::max(m_min.MaximumCoordinate(), m_max.MaximumCoordinate());
}

ON_BoundingBox ON_3dPointArray::BoundingBox() const
{
    ON_BoundingBox box;
    // The first point resets the box and each later one grows it; with m_count of zero the
    // default-constructed box comes back untouched.
    for (int i = 0; i < m_count; ++i)
        box.Set(m_a[i], i > 0);
    return box;
}
