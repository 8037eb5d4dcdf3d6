/*
 * Wraps an ON_Arc as an ON_Curve whose parameter runs over m_t instead of the arc's own angle
 * interval. Degree, closure, circle test and radius are answered straight from m_arc, and
 * Duplicate copies both the arc and the domain. The default m_t matches the default arc's
 * interval, so on a default curve the parameter equals the angle in radians.
 */
#pragma once
// A circular arc as a curve: m_arc over the domain m_t (by default the arc's angle interval,
// so that the parameter is the angle).
#include "opennurbs/Arc.h"
#include "opennurbs/Curve.h"

class ON_CLASS ON_ArcCurve : public ON_Curve
{
public:
    ON_Arc m_arc;
    // Same default as ON_Arc::m_angle, so a default-constructed curve's parameter is the angle in
    // radians.
    ON_Interval m_t{0.0, 2.0 * ON_PI};
    // Returned by Dimension; starts at 3.
    int m_dim = 3;

    ON_ArcCurve() = default;
    ON_ArcCurve(const ON_Arc& arc);
    ON_ArcCurve(const ON_Arc& arc, double t0, double t1);
    // The full circle, angle interval 0 to 2pi.
    ON_ArcCurve(const ON_Circle& circle);
    ON_ArcCurve(const ON_Circle& circle, double t0, double t1);
    ON_ArcCurve& operator=(const ON_Arc& arc);
    ON_ArcCurve& operator=(const ON_Circle& circle);

    using ON_Curve::SetDomain;
    // Returns a heap copy of the whole curve, arc and domain included; the caller owns it and must
    // delete it.
    ON_Curve* Duplicate() const override { return new ON_ArcCurve(*this); }
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return m_dim; }
    ON_BoundingBox BoundingBox() const override;
    ON_Interval Domain() const override { return m_t; }
    bool SetDomain(double t0, double t1) override;
    // Always 2, matching the order-3 rational form that ON_Arc::GetNurbForm gives.
    int Degree() const override { return 2; }
    int SpanCount() const override;
    ON_3dPoint PointAt(double t) const override;
    ON_3dVector DerivativeAt(double t) const override;
    // Closed only when the arc spans a full turn, 2pi within ON_ZERO_TOLERANCE, so a trimmed
    // circle is open.
    bool IsClosed() const override { return m_arc.IsCircle(); }
    bool IsLinear(double tolerance = ON_ZERO_TOLERANCE) const override;
    bool IsArc(const ON_Plane* plane = nullptr, ON_Arc* arc = nullptr,
               double tolerance = ON_ZERO_TOLERANCE) const override;
    bool IsCircle() const { return m_arc.IsCircle(); }
    double Radius() const { return m_arc.Radius(); }
    bool Reverse() override;
    bool Trim(const ON_Interval& domain) override;
    int GetNurbForm(ON_NurbsCurve& nurbs, double tolerance = 0.0) const override;

private:
    double AngleAt(double t) const;
};
