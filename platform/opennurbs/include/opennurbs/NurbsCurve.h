#pragma once
// Non-uniform rational B-spline curve.
//
// Knots: openNURBS keeps order + cv_count - 2 knots, the usual full vector without its first
// and last value (which never influence the curve). The domain is
// [m_knot[order-2], m_knot[cv_count-1]].
// Control points: m_cv holds cv_count points of CVSize() doubles each, m_cv_stride apart. A
// rational curve stores them homogeneously, (w*x, w*y, w*z, w).
#include "opennurbs/Curve.h"
#include "opennurbs/PointArrays.h"

class ON_CLASS ON_NurbsCurve : public ON_Curve
{
public:
    int m_dim = 0;
    int m_is_rat = 0;
    int m_order = 0;
    int m_cv_count = 0;
    int m_knot_capacity = 0;
    double* m_knot = nullptr;
    int m_cv_stride = 0;
    int m_cv_capacity = 0;
    double* m_cv = nullptr;

    ON_NurbsCurve() = default;
    ON_NurbsCurve(int dimension, bool is_rational, int order, int cv_count);
    ON_NurbsCurve(const ON_NurbsCurve& other);
    ON_NurbsCurve(ON_NurbsCurve&& other) noexcept;
    ON_NurbsCurve& operator=(const ON_NurbsCurve& other);
    ON_NurbsCurve& operator=(ON_NurbsCurve&& other) noexcept;
    ~ON_NurbsCurve() override;

    // Allocates a curve whose knots are zero and control points zero (weights 1).
    // Needs dimension >= 1, order >= 2, cv_count >= order; false (curve unchanged) otherwise.
    bool Create(int dimension, bool is_rational, int order, int cv_count);
    // Non-rational curve through the given control points with clamped uniform knots:
    // order-1 knots at 0, then knot_delta, 2*knot_delta, ..., and order-1 knots at the end.
    // False (curve unchanged) for bad arguments.
    bool CreateClampedUniformNurbs(int dimension, int order, int point_count, const ON_3dPoint* points,
                                   double knot_delta = 1.0);
    // Releases everything; the curve is then empty and not valid.
    void Destroy();

    // Structure
    int CVSize() const { return m_dim + (m_is_rat ? 1 : 0); }
    int CVCount() const { return m_cv_count; }
    int CVStride() const { return m_cv_stride; }
    int Order() const { return m_order; }
    int KnotCount() const { return m_order + m_cv_count - 2; }
    bool IsRational() const { return m_is_rat != 0; }
    double* CV(int i) const;
    double Knot(int i) const;
    bool SetKnot(int i, double value);
    // Number of knots equal to m_knot[i] (at least 1).
    int KnotMultiplicity(int i) const;
    const double* Knot() const { return m_knot; }
    bool ReserveCVCapacity(int capacity);
    bool ReserveKnotCapacity(int capacity);

    // Control points. SetCV with a Euclidean point keeps the control point's current weight
    // (the homogeneous value becomes w * point); SetCV with an ON_4dPoint sets the homogeneous
    // value itself. GetCV gives the Euclidean point and is false when the weight is 0.
    bool SetCV(int i, const ON_3dPoint& point);
    bool SetCV(int i, const ON_4dPoint& point);
    bool GetCV(int i, ON_3dPoint& point) const;
    bool GetCV(int i, ON_4dPoint& point) const;
    // 1.0 for every control point of a non-rational curve.
    double Weight(int i) const;
    // Keeps the control point's Euclidean position; on a non-rational curve a weight other
    // than 1 makes the curve rational first.
    bool SetWeight(int i, double weight);
    // Adds weights of 1; the curve's points do not change.
    bool MakeRational();
    // Drops the weights when they are all equal; false for a curve with varying weights.
    bool MakeNonRational();

    // ON_Curve
    using ON_Curve::SetDomain;
    ON_Curve* Duplicate() const override { return new ON_NurbsCurve(*this); }
    bool IsValid(ON_TextLog* text_log = nullptr) const override;
    int Dimension() const override { return m_dim; }
    ON_BoundingBox BoundingBox() const override;
    ON_Interval Domain() const override;
    // Maps the knots linearly onto [t0, t1]; the curve's points do not change.
    bool SetDomain(double t0, double t1) override;
    int Degree() const override { return m_order >= 2 ? m_order - 1 : 0; }
    int SpanCount() const override;
    // Parameters at which spans start and end (SpanCount() + 1 values).
    bool GetSpanVector(double* span_vector) const;
    ON_3dPoint PointAt(double t) const override;
    ON_3dVector DerivativeAt(double t) const override;
    // Point (v[0..dim-1]) and then der_count derivatives, each `v_stride` doubles apart.
    // `side` < 0 evaluates from the left at an inner knot; `hint` is accepted and not needed.
    // False when the curve has no control points and knots to evaluate.
    bool Evaluate(double t, int der_count, int v_stride, double* v, int side = 0, int* hint = nullptr) const;
    bool IsClosed() const override;
    // Periodic knot spacing at both ends and the last degree control points repeating the first.
    bool IsPeriodic() const override;
    bool IsLinear(double tolerance = ON_ZERO_TOLERANCE) const override;
    bool IsArc(const ON_Plane* plane = nullptr, ON_Arc* arc = nullptr,
               double tolerance = ON_ZERO_TOLERANCE) const override;
    bool Reverse() override;
    int GetNurbForm(ON_NurbsCurve& nurbs, double tolerance = 0.0) const override;

    // Inserts the knot value t (inside the domain, ends included) until it has the given
    // multiplicity (at most the degree); the curve's points do not change.
    bool InsertKnot(double t, int multiplicity);
    // Keeps the part of the curve over [t0, t1] (inside the domain, t0 < t1); the result is
    // clamped at both ends and has the domain [t0, t1]. False (curve unchanged) otherwise.
    bool Trim(const ON_Interval& domain) override;

private:
    int FindSpan(double t, int side) const;
};
