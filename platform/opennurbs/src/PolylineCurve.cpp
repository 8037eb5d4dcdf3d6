/*
 * Pairs a polyline with one parameter per point, mapping parameters piecewise-linearly onto the
 * segments. Assignment from points sets the parameters to 0,1,2 and so on. SetDomain and Reverse
 * rewrite them, and PointAt and DerivativeAt find their segment through SegmentAt. When the point
 * and parameter counts differ, the shown queries return an unset point, a zero-initialized vector,
 * 0 or false instead of evaluating.
 */
#include "opennurbs/PolylineCurve.h"

#include "opennurbs/NurbsCurve.h"
#include "opennurbs/TextLog.h"

ON_PolylineCurve::ON_PolylineCurve(const ON_3dPointArray& points)
{
    *this = points;
}

ON_PolylineCurve& ON_PolylineCurve::operator=(const ON_3dPointArray& points)
{
    m_pline = ON_Polyline(points);
    m_t.SetCount(0);
    m_t.Reserve(points.Count());
    for (int i = 0; i < points.Count(); ++i)
        m_t.Append(static_cast<double>(i));
    return *this;
}

bool ON_PolylineCurve::IsValid(ON_TextLog* text_log) const
{
    const int count = m_pline.PointCount();
    if (count < 2 || m_t.Count() != count)
    {
        if (text_log)
            text_log->Print("ON_PolylineCurve needs two or more points and one parameter per point.\n");
        return false;
    }
    for (int i = 1; i < count; ++i)
        if (!(m_t[i - 1] < m_t[i]))
        {
            if (text_log)
                text_log->Print("ON_PolylineCurve::m_t is not increasing at %d.\n", i);
            return false;
        }
    return m_pline.IsValid();
}

ON_BoundingBox ON_PolylineCurve::BoundingBox() const
{
    return m_pline.BoundingBox();
}

ON_Interval ON_PolylineCurve::Domain() const
{
    const int count = m_t.Count();
    return count > 0 ? ON_Interval(m_t[0], m_t[count - 1]) : ON_Interval();
}

bool ON_PolylineCurve::SetDomain(double t0, double t1)
{
    const ON_Interval old = Domain();
    if (!(t0 < t1) || !old.IsIncreasing())
        return false;
    const int count = m_t.Count();
    for (int i = 0; i < count; ++i)
        m_t[i] = (i == count - 1) ? t1 : t0 + (t1 - t0) * old.NormalizedParameterAt(m_t[i]);
    return true;
}

int ON_PolylineCurve::SegmentAt(double t) const
{
    const int count = m_t.Count();
    int i = 0;
    // The linear scan returns a segment start between 0 and count-2. With parameters 0,1,2, t=1
    // gives segment 1. A t below the domain gives segment 0 and a t above it gives the last
    // segment, so PointAt extrapolates outside the domain.
    while (i + 2 < count && t >= m_t[i + 1])
        ++i;
    return i;
}

ON_3dPoint ON_PolylineCurve::PointAt(double t) const
{
    const int count = m_pline.PointCount();
    if (count == 0 || m_t.Count() != count)
        return ON_UNSET_POINT;
    if (count == 1)
        return m_pline[0];
    const int i = SegmentAt(t);
    // An exact hit on the segment end returns the stored point instead of an interpolated one that
    // rounding could shift.
    if (t == m_t[i + 1])
        return m_pline[i + 1];
    const double s = (t - m_t[i]) / (m_t[i + 1] - m_t[i]);
    return m_pline[i] * (1.0 - s) + m_pline[i + 1] * s;
}

ON_3dVector ON_PolylineCurve::DerivativeAt(double t) const
{
    const int count = m_pline.PointCount();
    if (count < 2 || m_t.Count() != count)
        return {};
    const int i = SegmentAt(t);
    // The derivative is constant on each segment. At an interior parameter, SegmentAt picks the
    // following segment, so its slope is the one returned.
    return (m_pline[i + 1] - m_pline[i]) / (m_t[i + 1] - m_t[i]);
}

bool ON_PolylineCurve::Reverse()
{
    m_pline.Reverse();
    m_t.Reverse();
    // Negating the reversed parameters keeps them increasing. For example, 0,1,3 becomes 3,1,0 and
    // then -3,-1,0.
    for (int i = 0; i < m_t.Count(); ++i)
        m_t[i] = -m_t[i];
    return true;
}

int ON_PolylineCurve::GetNurbForm(ON_NurbsCurve& nurbs, double) const
{
    const int count = m_pline.PointCount();
    if (count < 2 || m_t.Count() != count)
        return 0;
    ON_NurbsCurve result;
    // With order 2 the knot vector holds exactly count entries, so the loop below replaces them
    // one for one with the curve's parameters. The NURBS form then shares the polyline's
    // parameterization.
    if (!result.CreateClampedUniformNurbs(3, 2, count, m_pline.Array(), 1.0))
        return 0;
    for (int i = 0; i < count; ++i)
        result.m_knot[i] = m_t[i];
    nurbs = std::move(result);
    return 1;
}
