/*
 * Implements the basic annotation. Create resets every field to an empty default state, and
 * validity depends only on the plane. The stored 2d points are coordinates in that plane, which
 * BoundingBox maps to 3d before enclosing them.
 */
#include "opennurbs/Annotation.h"

#include "opennurbs/TextLog.h"

namespace
{
// The box starts at the plane origin, so it always contains the origin, even when there are no
// points. Each 2d point is then mapped into 3d with plane.PointAt before the box grows by it.
ON_BoundingBox PlanePointsBox(const ON_Plane& plane, const ON_2dPointArray& points)
{
    ON_BoundingBox box;
    box.Set(plane.origin, false);
    for (int i = 0; i < points.Count(); ++i)
        box.Set(plane.PointAt(points[i].x, points[i].y), true);
    return box;
}
} // namespace

void ON_Annotation::Create()
{
    m_type = ON::dtNothing;
    m_textdisplaymode = ON::dtAboveLine;
    m_plane = ON_Plane();
    m_points.Destroy();
    m_usertext.Destroy();
    m_defaulttext.Destroy();
    m_userpositionedtext = false;
}

bool ON_Annotation::IsValid(ON_TextLog* text_log) const
{
    const bool ok = m_plane.IsValid();
    if (!ok && text_log)
        text_log->Print("ON_Annotation::m_plane is not valid.\n");
    return ok;
}

ON_BoundingBox ON_Annotation::BoundingBox() const
{
    return PlanePointsBox(m_plane, m_points);
}

ON_2dPoint ON_Annotation::Point(int i) const
{
    // Any index outside the stored points gives (0,0).
    const ON_2dPoint* p = m_points.At(i);
    return p ? *p : ON_2dPoint(0.0, 0.0);
}

bool ON_Annotation::SetPoint(int i, const ON_2dPoint& point)
{
    if (i < 0)
        return false;
    // Worked case: SetPoint(4, p) on two points makes the count 5 and leaves points 2 and 3 at
    // (0,0).
    if (i >= m_points.Count())
        m_points.SetCount(i + 1); // new points are zeroed
    m_points[i] = point;
    return true;
}
