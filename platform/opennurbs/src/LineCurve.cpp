/*
 * Wraps a line segment as a curve over a parameter domain that is mapped linearly onto the
 * segment. Building the curve from a line, or assigning a line, gives it the domain [0, length],
 * so parameters measure distance. A degenerate or non-finite length falls back to [0, 1].
 * Evaluation, derivative, trimming and the NURBS form all go through that linear map, so the
 * domain must be increasing for them to make sense.
 */
#include "opennurbs/LineCurve.h"

#include "opennurbs/NurbsCurve.h"
#include "opennurbs/TextLog.h"

namespace
{
// For example, a segment of length 5 gets [0, 5]; a zero-length segment gets [0, 1].
ON_Interval LengthDomain(const ON_Line& line)
{
    const double length = line.Length();
    return (length > 0.0 && ON_IsValid(length)) ? ON_Interval(0.0, length) : ON_Interval(0.0, 1.0);
}
} // namespace

ON_LineCurve::ON_LineCurve(const ON_Line& line) : m_line(line), m_t(LengthDomain(line)) {}

ON_LineCurve::ON_LineCurve(const ON_3dPoint& from, const ON_3dPoint& to) : ON_LineCurve(ON_Line(from, to)) {}

// This keeps the given domain as it is, without checking that it increases.
ON_LineCurve::ON_LineCurve(const ON_Line& line, double t0, double t1) : m_line(line), m_t(t0, t1) {}

ON_LineCurve& ON_LineCurve::operator=(const ON_Line& line)
{
    m_line = line;
    m_t = LengthDomain(line);
    return *this;
}

bool ON_LineCurve::IsValid(ON_TextLog* text_log) const
{
    if (!m_t.IsIncreasing())
    {
        if (text_log)
            text_log->Print("ON_LineCurve::m_t is not increasing.\n");
        return false;
    }
    if (!m_line.IsValid())
    {
        if (text_log)
            text_log->Print("ON_LineCurve::m_line is not a valid segment.\n");
        return false;
    }
    // Only dimension 2 or 3 passes, after the domain and segment checks.
    return m_dim == 2 || m_dim == 3;
}

ON_BoundingBox ON_LineCurve::BoundingBox() const
{
    ON_BoundingBox box;
    box.Set(m_line.from, false);
    box.Set(m_line.to, true);
    return box;
}

bool ON_LineCurve::SetDomain(double t0, double t1)
{
    if (!(t0 < t1) || !ON_IsValid(t0) || !ON_IsValid(t1))
        return false;
    m_t.Set(t0, t1);
    return true;
}

ON_3dPoint ON_LineCurve::PointAt(double t) const
{
    // The end parameter is mapped to exactly 1 so that the end point comes back without rounding.
    const double s = (t == m_t[1]) ? 1.0 : (t - m_t[0]) / m_t.Length();
    return m_line.PointAt(s);
}

ON_3dVector ON_LineCurve::DerivativeAt(double) const
{
    // The derivative is constant. With a length domain such as [0, 5] on a segment of length 5, it
    // has unit length.
    return m_line.Direction() / m_t.Length();
}

bool ON_LineCurve::IsLinear(double) const
{
    return IsValid();
}

bool ON_LineCurve::IsArc(const ON_Plane*, ON_Arc*, double) const
{
    return false;
}

bool ON_LineCurve::Reverse()
{
    m_line.Reverse();
    m_t.Reverse();
    return true;
}

int ON_LineCurve::GetNurbForm(ON_NurbsCurve& nurbs, double) const
{
    ON_NurbsCurve result;
    // This is a non-rational degree-one curve with two control points, the segment ends. Its two
    // knots are the domain ends, so the NURBS form runs over the same domain.
    if (!result.Create(3, false, 2, 2))
        return 0;
    result.SetCV(0, m_line.from);
    result.SetCV(1, m_line.to);
    result.m_knot[0] = m_t[0];
    result.m_knot[1] = m_t[1];
    nurbs = std::move(result);
    return 1;
}

bool ON_LineCurve::Trim(const ON_Interval& domain)
{
    // The new domain must lie inside the current one.
    if (!domain.IsIncreasing() || domain[0] < m_t[0] || domain[1] > m_t[1] || !m_t.IsIncreasing())
        return false;
    // The end points are evaluated with the old domain before m_t is replaced; doing it the other
    // way round would map the parameters wrongly.
    m_line = ON_Line(PointAt(domain[0]), PointAt(domain[1]));
    m_t = domain;
    return true;
}
