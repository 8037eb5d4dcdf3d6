/*
 * Implements ON_Arc, a circle plus an angle interval m_angle. Each constructor forwards to the
 * matching Create overload. All of them except the three-point one end in Create(circle,
 * interval), which stores both parts and returns IsValid. An arc is valid when its span lies in
 * (0, 2π], with ON_ZERO_TOLERANCE of slack at the top. The NURBS form splits the arc into pieces
 * of at most a quarter turn and builds them with ON_ConicArcNurbs, using the radius for both axes.
 */
#include "opennurbs/Arc.h"

#include <cmath>

#include "ConicNurbs.h"

ON_Arc::ON_Arc(const ON_Circle& circle, double angle_radians)
{
    Create(circle, angle_radians);
}

ON_Arc::ON_Arc(const ON_Circle& circle, ON_Interval angle_interval_radians)
{
    Create(circle, angle_interval_radians);
}

ON_Arc::ON_Arc(const ON_Plane& plane_, double radius_, double angle_radians)
{
    Create(plane_, radius_, angle_radians);
}

ON_Arc::ON_Arc(const ON_3dPoint& center, double radius_, double angle_radians)
{
    Create(center, radius_, angle_radians);
}

ON_Arc::ON_Arc(const ON_3dPoint& p, const ON_3dPoint& q, const ON_3dPoint& r)
{
    Create(p, q, r);
}

// Assigning a circle makes a full turn from 0 to 2π.
ON_Arc& ON_Arc::operator=(const ON_Circle& circle)
{
    ON_Circle::operator=(circle);
    m_angle.Set(0.0, 2.0 * ON_PI);
    return *this;
}

bool ON_Arc::Create(const ON_Circle& circle, double angle_radians)
{
    return Create(circle, ON_Interval(0.0, angle_radians));
}

bool ON_Arc::Create(const ON_Circle& circle, ON_Interval angle_interval_radians)
{
    ON_Circle::operator=(circle);
    m_angle = angle_interval_radians;
    return IsValid();
}

bool ON_Arc::Create(const ON_Plane& plane_, double radius_, double angle_radians)
{
    return Create(ON_Circle(plane_, radius_), angle_radians);
}

bool ON_Arc::Create(const ON_3dPoint& center, double radius_, double angle_radians)
{
    return Create(ON_Circle(center, radius_), angle_radians);
}

bool ON_Arc::Create(const ON_3dPoint& p, const ON_3dPoint& q, const ON_3dPoint& r)
{
    ON_Circle circle;
    double end_angle = 0.0;
    // The end angle is the circle parameter at which r lies; it must be positive for the arc to be
    // built.
    if (circle.Create(p, q, r) && circle.ClosestPointTo(r, &end_angle) && end_angle > 0.0)
    {
        ON_Circle::operator=(circle);
        m_angle.Set(0.0, end_angle);
        return true;
    }
    // Leave nothing that could pass for an earlier or a default arc.
    ON_Circle::operator=(ON_Circle());
    radius = 0.0;
    m_angle.Set(0.0, 0.0);
    return false;
}

bool ON_Arc::IsValid() const
{
    const double span = AngleRadians();
    // Worked cases: a span of 2π + 1e-13 is valid, while a span of 0 or a negative span is not.
    return ON_Circle::IsValid() && m_angle.IsValid() && span > 0.0 && span <= 2.0 * ON_PI + ON_ZERO_TOLERANCE;
}

bool ON_Arc::IsCircle() const
{
    return std::fabs(std::fabs(AngleRadians()) - 2.0 * ON_PI) <= ON_ZERO_TOLERANCE;
}

bool ON_Arc::SetAngleRadians(double angle_radians)
{
    // Written as !(angle > 0) so that NaN is also rejected. The start angle stays fixed: a start
    // of 1 and an angle of π/2 give (1, 1 + π/2).
    if (!(angle_radians > 0.0) || angle_radians > 2.0 * ON_PI + ON_ZERO_TOLERANCE)
        return false;
    m_angle.Set(m_angle[0], m_angle[0] + angle_radians);
    return true;
}

bool ON_Arc::SetAngleIntervalRadians(ON_Interval angle_radians)
{
    const double span = angle_radians.Length();
    // Same range as SetAngleRadians, also applied to the interval's own validity; on failure
    // m_angle stays unchanged.
    if (!angle_radians.IsValid() || !(span > 0.0) || span > 2.0 * ON_PI + ON_ZERO_TOLERANCE)
        return false;
    m_angle = angle_radians;
    return true;
}

bool ON_Arc::Reverse()
{
    ON_Circle::Reverse();
    m_angle.Reverse();
    return true;
}

int ON_Arc::GetNurbForm(ON_NurbsCurve& nurbs) const
{
    if (!IsValid())
        return 0;
    // Pieces of at most a quarter turn (the tiny allowance keeps an exact quarter in one piece).
    const double span = AngleRadians();
    // Worked cases: a span of π gives ceil(2 - 1e-12) = 2 pieces, an exact quarter turn gives 1, a
    // span slightly above π/2 gives 2, and a full turn gives 4.
    int spans = static_cast<int>(std::ceil(span / (0.5 * ON_PI) - 1.0e-12));
    if (spans < 1)
        spans = 1;
    return ON_ConicArcNurbs(plane, radius, radius, m_angle[0], m_angle[1], spans, nurbs) ? 1 : 0;
}
