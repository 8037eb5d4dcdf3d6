#pragma once
// A circular arc: a circle and an increasing angle interval (radians) on it.
#include "opennurbs/Circle.h"
#include "opennurbs/Interval.h"

class ON_CLASS ON_Arc : public ON_Circle
{
public:
    ON_Interval m_angle{0.0, 2.0 * ON_PI};

    // The unit circle of the world XY plane as a full arc.
    ON_Arc() = default;
    ON_Arc(const ON_Circle& circle, double angle_radians);
    ON_Arc(const ON_Circle& circle, ON_Interval angle_interval_radians);
    ON_Arc(const ON_Plane& plane, double radius, double angle_radians);
    ON_Arc(const ON_3dPoint& center, double radius, double angle_radians);
    ON_Arc(const ON_3dPoint& p, const ON_3dPoint& q, const ON_3dPoint& r);
    // A circle becomes the full arc of it.
    ON_Arc& operator=(const ON_Circle& circle);

    bool Create(const ON_Circle& circle, double angle_radians);
    bool Create(const ON_Circle& circle, ON_Interval angle_interval_radians);
    bool Create(const ON_Plane& plane, double radius, double angle_radians);
    bool Create(const ON_3dPoint& center, double radius, double angle_radians);
    // The arc that starts at p, passes through q and ends at r: the circle of
    // ON_Circle::Create(p, q, r) and the angle interval [0, angle of r]. False for coincident or
    // collinear points; the arc is then left with radius 0 and an empty interval, not valid.
    bool Create(const ON_3dPoint& p, const ON_3dPoint& q, const ON_3dPoint& r);

    // Radius above zero, valid plane, and 0 < span <= 2pi.
    bool IsValid() const;
    // The span is 2pi within ON_ZERO_TOLERANCE.
    bool IsCircle() const;
    ON_Interval Domain() const { return m_angle; }
    ON_Interval DomainRadians() const { return m_angle; }
    double AngleRadians() const { return m_angle[1] - m_angle[0]; }
    double AngleDegrees() const { return AngleRadians() / ON_DEGREES_TO_RADIANS; }
    bool SetAngleRadians(double angle_radians);
    bool SetAngleIntervalRadians(ON_Interval angle_radians);
    ON_3dPoint StartPoint() const { return PointAt(m_angle[0]); }
    ON_3dPoint MidPoint() const { return PointAt(m_angle.Mid()); }
    ON_3dPoint EndPoint() const { return PointAt(m_angle[1]); }
    double Length() const { return AngleRadians() * radius; }
    // The same points, run from the end to the start.
    bool Reverse();
    // Exact rational form of order 3 with spans of at most a quarter turn; domain = m_angle.
    int GetNurbForm(ON_NurbsCurve& nurbs) const;
};
