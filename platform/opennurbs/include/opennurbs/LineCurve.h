/*
 * Declares a curve whose geometry is the single segment m_line, read over the parameter interval
 * m_t. It reports degree 1, one span and dimension m_dim, and its ON_Curve overrides answer from
 * these two members.
 */
#pragma once
// A line segment as a curve: m_line over the domain m_t.
#include "opennurbs/Curve.h"
#include "opennurbs/Line.h"

class ON_CLASS ON_LineCurve : public ON_Curve
{
public:
    ON_Line m_line;
    // The default domain is [0, 1]; SetDomain replaces it, and under the ON_Curve contract only
    // when t0 < t1.
    ON_Interval m_t{0.0, 1.0};
    int m_dim = 3;

    ON_LineCurve() = default;
    // The domain is [0, length], or [0, 1] for a segment of length 0.
    ON_LineCurve(const ON_Line& line);
    ON_LineCurve(const ON_3dPoint& from, const ON_3dPoint& to);
    ON_LineCurve(const ON_Line& line, double t0, double t1);
    ON_LineCurve& operator=(const ON_Line& line);

    using ON_Curve::SetDomain;
    ON_Curve* Duplicate() const override { return new ON_LineCurve(*this); }
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return m_dim; }
    ON_BoundingBox BoundingBox() const override;
    ON_Interval Domain() const override { return m_t; }
    bool SetDomain(double t0, double t1) override;
    int Degree() const override { return 1; }
    int SpanCount() const override { return 1; }
    ON_3dPoint PointAt(double t) const override;
    ON_3dVector DerivativeAt(double t) const override;
    // A valid ON_Line has distinct ends, so the curve reports itself open without testing its
    // points.
    bool IsClosed() const override { return false; }
    bool IsLinear(double tolerance = ON_ZERO_TOLERANCE) const override;
    bool IsArc(const ON_Plane* plane = nullptr, ON_Arc* arc = nullptr,
               double tolerance = ON_ZERO_TOLERANCE) const override;
    bool Reverse() override;
    bool Trim(const ON_Interval& domain) override;
    int GetNurbForm(ON_NurbsCurve& nurbs, double tolerance = 0.0) const override;
};
