/*
 * Declares a degree-1 curve built on two parallel arrays: m_pline holds the vertices and m_t holds
 * one parameter per vertex. The curve's domain, evaluation and span count all derive from these
 * arrays. m_dim reports the dimension, 3 by default. IsClosed always asks the polyline with
 * tolerance 0, so closure means exact equality of the first and last points.
 */
#pragma once
// A polyline as a curve: point i sits at parameter m_t[i] (0, 1, 2, ... by default).
#include "opennurbs/Curve.h"
#include "opennurbs/Polyline.h"

class ON_CLASS ON_PolylineCurve : public ON_Curve
{
public:
    ON_Polyline m_pline;
    ON_SimpleArray<double> m_t;
    int m_dim = 3;

    ON_PolylineCurve() = default;
    ON_PolylineCurve(const ON_3dPointArray& points);
    ON_PolylineCurve& operator=(const ON_3dPointArray& points);

    int PointCount() const { return m_pline.PointCount(); }
    using ON_Curve::SetDomain;
    // Copies both arrays through the copy constructor and returns a new heap object, which the
    // caller owns and must delete.
    ON_Curve* Duplicate() const override { return new ON_PolylineCurve(*this); }
    // At least two points and one increasing parameter per point.
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return m_dim; }
    ON_BoundingBox BoundingBox() const override;
    ON_Interval Domain() const override;
    bool SetDomain(double t0, double t1) override;
    int Degree() const override { return 1; }
    int SpanCount() const override { return m_pline.SegmentCount(); }
    ON_3dPoint PointAt(double t) const override;
    ON_3dVector DerivativeAt(double t) const override;
    bool IsClosed() const override { return m_pline.IsClosed(0.0); }
    bool Reverse() override;
    int GetNurbForm(ON_NurbsCurve& nurbs, double tolerance = 0.0) const override;

private:
    int SegmentAt(double t) const;
};
