/*
 * Implements ON_ArcCurve, which pairs an ON_Arc with a curve domain m_t. AngleAt maps curve
 * parameters linearly onto the arc's angles. Evaluation, derivatives and trimming all go through
 * that map, so m_t must be increasing. Construction from an arc alone takes the arc's angle
 * interval as the domain, and circles become full-turn arcs. The bounding box and the NURBS form
 * both come from ON_Arc::GetNurbForm.
 */
#include "opennurbs/ArcCurve.h"

#include <cmath>

#include "opennurbs/NurbsCurve.h"
#include "opennurbs/TextLog.h"

ON_ArcCurve::ON_ArcCurve(const ON_Arc& arc) : m_arc(arc), m_t(arc.m_angle) {}

ON_ArcCurve::ON_ArcCurve(const ON_Arc& arc, double t0, double t1) : m_arc(arc), m_t(t0, t1) {}

ON_ArcCurve::ON_ArcCurve(const ON_Circle& circle) : ON_ArcCurve(ON_Arc(circle, 2.0 * ON_PI)) {}

ON_ArcCurve::ON_ArcCurve(const ON_Circle& circle, double t0, double t1)
    : ON_ArcCurve(ON_Arc(circle, 2.0 * ON_PI), t0, t1)
{
}

ON_ArcCurve& ON_ArcCurve::operator=(const ON_Arc& arc)
{
    m_arc = arc;
    m_t = arc.m_angle;
    return *this;
}

ON_ArcCurve& ON_ArcCurve::operator=(const ON_Circle& circle)
{
    return *this = ON_Arc(circle, 2.0 * ON_PI);
}

bool ON_ArcCurve::IsValid(ON_TextLog* text_log) const
{
    if (!m_t.IsIncreasing())
    {
        if (text_log)
            text_log->Print("ON_ArcCurve::m_t is not increasing.\n");
        return false;
    }
    if (!m_arc.IsValid())
    {
        if (text_log)
            text_log->Print("ON_ArcCurve::m_arc is not a valid arc.\n");
        return false;
    }
    return true;
}

ON_BoundingBox ON_ArcCurve::BoundingBox() const
{
    // Control points of the exact form enclose the arc.
    ON_NurbsCurve nurbs;
    // An invalid arc has no NURBS form and gives a default box.
    return m_arc.GetNurbForm(nurbs) ? nurbs.BoundingBox() : ON_BoundingBox();
}

bool ON_ArcCurve::SetDomain(double t0, double t1)
{
    // Rejects equal, reversed or NaN endpoints and any endpoint ON_IsValid refuses; only the
    // domain changes, not the arc.
    if (!(t0 < t1) || !ON_IsValid(t0) || !ON_IsValid(t1))
        return false;
    m_t.Set(t0, t1);
    return true;
}

int ON_ArcCurve::SpanCount() const
{
    // Uses the same quarter-turn rule as ON_Arc::GetNurbForm, so the span count matches the number
    // of pieces in the NURBS form.
    const int spans = static_cast<int>(std::ceil(m_arc.AngleRadians() / (0.5 * ON_PI) - 1.0e-12));
    return spans < 1 ? 1 : spans;
}

double ON_ArcCurve::AngleAt(double t) const
{
    // At the exact end of the domain, the stored end angle is returned, so rounding in the
    // division cannot make PointAt miss the arc's endpoint.
    if (t == m_t[1])
        return m_arc.m_angle[1];
    // Worked case: with m_t = [0, 10] and angles [0, π], t = 5 gives the fraction 0.5 and the
    // angle π/2.
    return m_arc.m_angle.ParameterAt((t - m_t[0]) / m_t.Length());
}

ON_3dPoint ON_ArcCurve::PointAt(double t) const
{
    return m_arc.PointAt(AngleAt(t));
}

ON_3dVector ON_ArcCurve::DerivativeAt(double t) const
{
    // Chain rule: the derivative with respect to the angle is scaled by dθ/dt, the angle span over
    // the domain length. A span of π over a domain of length 10 scales it by π/10.
    return m_arc.DerivativeAt(1, AngleAt(t)) * (m_arc.AngleRadians() / m_t.Length());
}

bool ON_ArcCurve::IsLinear(double) const
{
    return false;
}

bool ON_ArcCurve::IsArc(const ON_Plane* plane, ON_Arc* arc, double tolerance) const
{
    if (!IsValid())
        return false;
    if (plane)
    {
        // The arc lies in the plane when its centre does and the normals are parallel.
        const double tilt = ON_CrossProduct(plane->zaxis, m_arc.plane.zaxis).Length();
        // The centre must lie within tolerance of the plane. The cross product's length is the
        // sine of the angle between the normals, so tilt times radius approximates how far the arc
        // rises out of the plane.
        if (std::fabs(plane->DistanceTo(m_arc.Center())) > tolerance || tilt * m_arc.radius > tolerance)
            return false;
    }
    if (arc)
        *arc = m_arc;
    return true;
}

bool ON_ArcCurve::Reverse()
{
    m_arc.Reverse();
    m_t.Reverse();
    return true;
}

int ON_ArcCurve::GetNurbForm(ON_NurbsCurve& nurbs, double) const
{
    ON_NurbsCurve result;
    // Builds into a local, so nurbs is replaced only when both the conversion and the domain
    // change succeed.
    if (!m_arc.GetNurbForm(result) || !result.SetDomain(m_t[0], m_t[1]))
        return 0;
    nurbs = std::move(result);
    return 1;
}

bool ON_ArcCurve::Trim(const ON_Interval& domain)
{
    // The new domain must be increasing and lie within the current one, which must itself be
    // increasing.
    if (!domain.IsIncreasing() || domain[0] < m_t[0] || domain[1] > m_t[1] || !m_t.IsIncreasing())
        return false;
    // Both angles are computed before m_t is replaced, because AngleAt reads the old domain.
    const ON_Interval angles(AngleAt(domain[0]), AngleAt(domain[1]));
    if (!angles.IsIncreasing())
        return false;
    m_arc.m_angle = angles;
    m_t = domain;
    return true;
}
