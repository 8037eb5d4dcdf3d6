// Shape tests of a NURBS curve: closed, periodic, straight, circular.
//
// The straight and circular tests sample every span at 2*degree+3 Chebyshev-Lobatto
// parameters. On one span, the squared distance of a rational curve of degree p from a line or
// circle, times the squared weight, is a polynomial of degree 2p; being within tolerance at
// more than 2p+1 well-spread points bounds it on the whole span, so a bump between samples
// cannot hide.
#include <algorithm>
#include <cmath>
#include <vector>

#include "opennurbs/Line.h"
#include "opennurbs/NurbsCurve.h"

namespace
{
// Whether `holds(point)` is true at every sample, in order of parameter; stops at the first
// sample where it is not, so that a curve that is plainly no line or arc costs a point or two.
template <typename Holds> bool EverySampleHolds(const ON_NurbsCurve& c, Holds holds)
{
    const int span_count = c.SpanCount();
    if (span_count < 1)
        return true;
    std::vector<double> spans(static_cast<size_t>(span_count + 1));
    c.GetSpanVector(spans.data());
    const int m = 2 * c.Degree() + 3;
    for (int s = 0; s < span_count; ++s)
    {
        const double a = spans[s], b = spans[s + 1];
        for (int i = (s == 0 ? 0 : 1); i < m; ++i)
        {
            const double u = (i == m - 1) ? b : a + (b - a) * 0.5 * (1.0 - std::cos(ON_PI * i / (m - 1)));
            if (!holds(c.PointAt(u)))
                return false;
        }
    }
    return true;
}

// Size of the curve's coordinates: tolerances never go below what rounding of such numbers
// leaves, so that an exact line or conic is found whatever its position.
double CoordinateScale(const ON_NurbsCurve& c)
{
    double scale = 0.0;
    for (int i = 0; i < c.m_cv_count; ++i)
    {
        ON_3dPoint p;
        if (c.GetCV(i, p))
            scale = std::max(scale, p.MaximumCoordinate());
    }
    return scale;
}

double EffectiveTolerance(const ON_NurbsCurve& c, double tolerance)
{
    const double floor = 64.0 * ON_EPSILON * CoordinateScale(c);
    return (ON_IsValid(tolerance) && tolerance > floor) ? tolerance : floor;
}

bool PositiveWeights(const ON_NurbsCurve& c)
{
    for (int i = 0; i < c.m_cv_count; ++i)
        if (!(c.Weight(i) > 0.0))
            return false;
    return true;
}
} // namespace

bool ON_NurbsCurve::IsClosed() const
{
    // Fewer control points make only a point or a segment run out and back.
    if (!IsValid() || m_cv_count < 4)
        return false;
    const ON_3dPoint start = PointAtStart();
    const ON_3dPoint end = PointAtEnd();
    return start.DistanceTo(end) <= EffectiveTolerance(*this, ON_ZERO_TOLERANCE);
}

bool ON_NurbsCurve::IsPeriodic() const
{
    const int p = Degree();
    if (!IsValid() || p < 2 || m_cv_count < 2 * p)
        return false;
    // Knot spacing around the domain start repeats around the domain end ...
    const double length = Domain().Length();
    const double knot_tol = ON_ZERO_TOLERANCE * (1.0 + length);
    const int start = m_order - 2, end = m_cv_count - 1;
    for (int j = -(p - 1); j <= p - 1; ++j)
    {
        const double a = m_knot[start + j] - m_knot[start];
        const double b = m_knot[end + j] - m_knot[end];
        if (std::fabs(a - b) > knot_tol)
            return false;
    }
    // ... and the last p control points repeat the first p.
    const int cv_size = CVSize();
    const double cv_tol = EffectiveTolerance(*this, ON_ZERO_TOLERANCE);
    for (int i = 0; i < p; ++i)
    {
        const double* a = CV(i);
        const double* b = CV(m_cv_count - p + i);
        for (int k = 0; k < cv_size; ++k)
            if (std::fabs(a[k] - b[k]) > cv_tol)
                return false;
    }
    return true;
}

bool ON_NurbsCurve::IsLinear(double tolerance) const
{
    if (!IsValid())
        return false;
    const double tol = EffectiveTolerance(*this, tolerance);
    const ON_Line line(PointAtStart(), PointAtEnd());
    const double length = line.Length();
    if (!(length > tol))
        return false;
    const ON_3dVector dir = line.Direction() / length;
    auto along = [&](const ON_3dPoint& p) { return (p - line.from) * dir; };
    auto off_line = [&](const ON_3dPoint& p)
    {
        const ON_3dVector v = p - line.from;
        return (v - dir * (v * dir)).Length();
    };
    const bool on_segment =
        EverySampleHolds(*this,
                         [&](const ON_3dPoint& p)
                         {
                             const double a = along(p);
                             return p.IsValid() && off_line(p) <= tol && a >= -tol && a <= length + tol;
                         });
    if (!on_segment)
        return false;
    // The curve stays within the segment: with positive weights it lies in the hull of its
    // control points, so they must not reach past the ends (a conservative test).
    if (PositiveWeights(*this))
    {
        for (int i = 0; i < m_cv_count; ++i)
        {
            ON_3dPoint p;
            GetCV(i, p);
            const double a = along(p);
            if (a < -tol || a > length + tol)
                return false;
        }
    }
    return true;
}

bool ON_NurbsCurve::IsArc(const ON_Plane* plane, ON_Arc* arc, double tolerance) const
{
    if (!IsValid() || Degree() < 2)
        return false;
    const double tol = EffectiveTolerance(*this, tolerance);
    const ON_Interval domain = Domain();
    const ON_3dPoint start = PointAtStart();
    const ON_3dPoint end = PointAtEnd();
    const bool closed = start.DistanceTo(end) <= tol;

    // Candidate circle through the start and two further points well spread over the curve. While
    // the ends are further apart than the start and the middle (a span below about 240 degrees),
    // the middle and the end serve. Past that, a circle through two nearly coincident ends would
    // be ill-conditioned: the points at a third and two thirds of the domain fix the circle, and
    // the end only says where the arc stops.
    const ON_3dPoint mid = PointAt(domain.Mid());
    ON_Arc candidate;
    if (closed || start.DistanceTo(end) < start.DistanceTo(mid))
    {
        ON_Circle circle;
        if (!circle.Create(start, PointAt(domain.ParameterAt(1.0 / 3.0)),
                           PointAt(domain.ParameterAt(2.0 / 3.0))))
            return false;
        double end_angle = 2.0 * ON_PI;
        if (!closed && !(circle.ClosestPointTo(end, &end_angle) && end_angle > 0.0))
            return false;
        candidate.Create(circle, end_angle);
    }
    else if (!candidate.Create(start, mid, end))
        return false;
    if (!candidate.IsValid())
        return false;

    // Points are measured from the start, which lies on the circle at angle 0: the centre of a
    // nearly straight arc is far away, and differences to it would lose the deviation.
    const ON_Plane& frame = candidate.plane;
    const double r = candidate.radius;
    const double span = candidate.AngleRadians();
    const double angle_tol = tol / r;
    double previous = 0.0;
    bool first = true;
    const bool on_arc =
        EverySampleHolds(*this,
                         [&](const ON_3dPoint& p)
                         {
                             if (!p.IsValid())
                                 return false;
                             if (plane && std::fabs(plane->DistanceTo(p)) > tol)
                                 return false;
                             const ON_3dVector d = p - start;
                             const double dx = d * frame.xaxis, dy = d * frame.yaxis, h = d * frame.zaxis;
                             const double x = r + dx; // coordinates about the centre
                             const double rho = std::hypot(x, dy);
                             // rho - r without cancellation: (rho^2 - r^2) / (rho + r).
                             const double radial = (dx * dx + 2.0 * r * dx + dy * dy) / (rho + r);
                             if (std::hypot(h, radial) > tol)
                                 return false;
                             // Unwrapped angle: the curve must run forward along the arc, once.
                             double a = std::atan2(dy, x);
                             a += 2.0 * ON_PI * std::round((previous - a) / (2.0 * ON_PI));
                             if (first)
                                 a = 0.0;
                             first = false;
                             if (a < previous - angle_tol || a > span + angle_tol || a < -angle_tol)
                                 return false;
                             previous = std::max(previous, a);
                             return true;
                         });
    if (!on_arc)
        return false;
    if (std::fabs(previous - span) > angle_tol)
        return false;
    if (arc)
        *arc = candidate;
    return true;
}
