/*
 * Answers validity, closure, length and evaluation questions for a point list. Coincide treats a
 * positive tolerance as a distance and zero or a negative tolerance as exact equality.
 */
#include "opennurbs/Polyline.h"

#include <cmath>

namespace
{
bool Coincide(const ON_3dPoint& a, const ON_3dPoint& b, double tolerance)
{
    return tolerance > 0.0 ? a.DistanceTo(b) <= tolerance : a == b;
}
} // namespace

bool ON_Polyline::IsValid(double tolerance) const
{
    if (m_count < 2)
        return false;
    // Validity needs at least two points and at least one point away from the first. A list of
    // identical points therefore fails.
    bool spread = false;
    for (int i = 0; i < m_count; ++i)
    {
        if (!m_a[i].IsValid())
            return false;
        if (!Coincide(m_a[i], m_a[0], tolerance))
            spread = true;
    }
    return spread;
}

bool ON_Polyline::IsClosed(double tolerance) const
{
    if (m_count < 4)
        return false;
    const ON_3dPoint& first = m_a[0];
    const ON_3dPoint& last = m_a[m_count - 1];
    if (!Coincide(first, last, tolerance))
        return false;
    // Closure also needs an interior point away from both ends, so four copies of one point do not
    // count as closed.
    for (int i = 1; i < m_count - 1; ++i)
        if (!Coincide(m_a[i], first, tolerance) && !Coincide(m_a[i], last, tolerance))
            return true;
    return false;
}

double ON_Polyline::Length() const
{
    double length = 0.0;
    for (int i = 1; i < m_count; ++i)
        length += m_a[i - 1].DistanceTo(m_a[i]);
    return length;
}

ON_3dPoint ON_Polyline::PointAt(double t) const
{
    if (m_count == 0)
        return ON_UNSET_POINT;
    if (m_count == 1 || !(t > 0.0))
        return m_a[0];
    // t is an index parameter: t=2.5 lies halfway between points 2 and 3. A t past the end
    // extrapolates along the last segment, and t<=0 or NaN returns the first point.
    int i = static_cast<int>(std::floor(t));
    if (i >= m_count - 1)
        i = m_count - 2;
    const double s = t - i;
    return m_a[i] * (1.0 - s) + m_a[i + 1] * s;
}
