/*
 * Implements the second annotation type on the pattern of ON_Annotation. Create also resets the
 * index to 0, the text height to 1 and the justification to 0. Validity also needs a positive text
 * height. SetHeight keeps the current height for any unusable value.
 */
#include "opennurbs/Annotation2.h"

#include "opennurbs/TextLog.h"

void ON_Annotation2::Create()
{
    m_type = ON::dtNothing;
    m_textdisplaymode = ON::dtAboveLine;
    m_plane = ON_Plane();
    m_points.Destroy();
    m_usertext.Destroy();
    m_userpositionedtext = false;
    m_index = 0;
    m_textheight = 1.0;
    m_justification = 0;
}

bool ON_Annotation2::IsValid(ON_TextLog* text_log) const
{
    const bool ok = m_plane.IsValid() && m_textheight > 0.0;
    if (!ok && text_log)
        text_log->Print("ON_Annotation2: plane or text height not valid.\n");
    return ok;
}

ON_BoundingBox ON_Annotation2::BoundingBox() const
{
    // Same box as ON_Annotation: it starts at the plane origin and grows by each plane point
    // mapped into 3d.
    ON_BoundingBox box;
    box.Set(m_plane.origin, false);
    for (int i = 0; i < m_points.Count(); ++i)
        box.Set(m_plane.PointAt(m_points[i].x, m_points[i].y), true);
    return box;
}

// Any index outside the stored points gives (0,0).
ON_2dPoint ON_Annotation2::Point(int i) const
{
    const ON_2dPoint* p = m_points.At(i);
    return p ? *p : ON_2dPoint(0.0, 0.0);
}

bool ON_Annotation2::SetPoint(int i, const ON_2dPoint& point)
{
    if (i < 0)
        return false;
    if (i >= m_points.Count())
        m_points.SetCount(i + 1); // new points are zeroed
    m_points[i] = point;
    return true;
}

void ON_Annotation2::SetHeight(double height)
{
    // A height of 0, a negative height, an invalid value or one not above ON_SQRT_EPSILON leaves
    // m_textheight unchanged, with no signal to the caller.
    if (ON_IsValid(height) && height > ON_SQRT_EPSILON)
        m_textheight = height;
}
