/*
 * Checks NURBS curve construction, evaluation and editing against exact geometry. QuarterCircle is
 * a rational quadratic whose samples must lie on the unit circle. Curves from
 * CreateClampedUniformNurbs, circles, ellipses, lines and polylines are compared through PointAt,
 * domains, knot counts and multiplicities. Editing calls that fail (SetDomain, Trim, InsertKnot,
 * GetNurbForm) are expected to leave the curve unchanged.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "opennurbs.h"

namespace
{
// Quarter of the unit circle in the XY plane: rational quadratic, middle weight sqrt(2)/2.
ON_NurbsCurve QuarterCircle()
{
    // Dimension 3, rational, order 3, three CVs, hence 3 + 3 − 2 = 4 knots.
    ON_NurbsCurve c(3, true, 3, 3);
    const double w = std::sqrt(0.5);
    c.SetCV(0, ON_4dPoint(1, 0, 0, 1));
    // Homogeneous form: the Euclidean point (1,1,0) with weight w, stored as (w, w, 0, w).
    c.SetCV(1, ON_4dPoint(w, w, 0, w));
    c.SetCV(2, ON_4dPoint(0, 1, 0, 1));
    c.SetKnot(0, 0.0);
    c.SetKnot(1, 0.0);
    c.SetKnot(2, 1.0);
    c.SetKnot(3, 1.0);
    return c;
}
} // namespace

TEST(NurbsCurve, KnotCountIsOrderPlusCvCountMinusTwo)
{
    const ON_3dPoint pts[5] = {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 0, 1}, {4, 0, 0}};
    for (int order = 2; order <= 5; ++order)
    {
        ON_NurbsCurve c;
        ASSERT_TRUE(c.CreateClampedUniformNurbs(3, order, 5, pts, 2.0));
        // For example, order 4 with 5 CVs has 7 knots.
        EXPECT_EQ(c.KnotCount(), order + 5 - 2);
        EXPECT_EQ(c.Degree(), order - 1);
        EXPECT_FALSE(c.IsRational());
        EXPECT_TRUE(c.IsValid());
        // Clamped: order-1 knots at each end, then steps of knot_delta.
        for (int k = 0; k < order - 1; ++k)
        {
            EXPECT_EQ(c.Knot(k), 0.0);
            // The last knot is knot_delta × (cv_count − order + 1): for order 4 that is 2 × 2 = 4.
            EXPECT_EQ(c.Knot(c.KnotCount() - 1 - k), 2.0 * (5 - order + 1));
        }
        EXPECT_EQ(c.PointAtStart(), pts[0]);
        EXPECT_EQ(c.PointAtEnd(), pts[4]);
    }
    ON_NurbsCurve untouched;
    EXPECT_FALSE(untouched.CreateClampedUniformNurbs(3, 4, 3, pts, 1.0)); // fewer points than order
    // The refused call leaves the curve empty.
    EXPECT_EQ(untouched.CVCount(), 0);
}

TEST(NurbsCurve, RationalQuarterCircleIsExact)
{
    const ON_NurbsCurve c = QuarterCircle();
    ASSERT_TRUE(c.IsValid());
    EXPECT_TRUE(c.IsRational());
    for (int i = 0; i <= 64; ++i)
    {
        const ON_3dPoint p = c.PointAt(i / 64.0);
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-15) << i;
        EXPECT_EQ(p.z, 0.0);
    }
    const ON_3dPoint mid = c.PointAt(0.5);
    EXPECT_NEAR(mid.x, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(mid.y, std::sqrt(0.5), 1e-15);
}

TEST(NurbsCurve, DerivativesMatchDifferencesAndDeBoorPoints)
{
    const ON_3dPoint pts[6] = {{0, 0, 0}, {1, 3, 0}, {2, -1, 2}, {4, 4, 1}, {5, 0, 0}, {7, 1, 3}};
    ON_NurbsCurve c;
    ASSERT_TRUE(c.CreateClampedUniformNurbs(3, 4, 6, pts, 1.0));
    // The knots start as 0,0,0,1,2,3,3,3; moving knot 3 from 1 to 1.5 keeps them increasing.
    c.SetKnot(3, 1.5); // non-uniform
    c.SetWeight(2, 3.0);
    c.SetWeight(4, 0.5);
    const double h = 1e-6;
    for (double t : {0.1, 0.9, 1.5, 2.2, 2.9})
    {
        // Asking for two derivatives with stride 3 fills v with the point, then the first
        // derivative, then the second, three values each.
        double v[9];
        ASSERT_TRUE(c.Evaluate(t, 2, 3, v));
        const ON_3dPoint p = c.PointAt(t);
        EXPECT_NEAR(v[0], p.x, 1e-13);
        EXPECT_NEAR(v[1], p.y, 1e-13);
        EXPECT_NEAR(v[2], p.z, 1e-13);
        // A central difference with h = 1e-6, using a tolerance relative to the value's size.
        const ON_3dVector fd = (c.PointAt(t + h) - c.PointAt(t - h)) / (2 * h);
        EXPECT_NEAR(v[3], fd.x, 1e-6 * (1 + std::fabs(fd.x)));
        EXPECT_NEAR(v[4], fd.y, 1e-6 * (1 + std::fabs(fd.y)));
        const ON_3dVector d1p = c.DerivativeAt(t + h), d1m = c.DerivativeAt(t - h);
        EXPECT_NEAR(v[6], (d1p.x - d1m.x) / (2 * h), 1e-4 * (1 + std::fabs(v[6])));
    }
}

TEST(NurbsCurve, SetCvAndSetWeightKeepEuclideanPositions)
{
    ON_NurbsCurve c(3, false, 2, 3);
    c.SetCV(1, ON_3dPoint(1, 2, 3));
    // The Euclidean position is kept, so the homogeneous point becomes (2,4,6,2).
    EXPECT_TRUE(c.SetWeight(1, 2.0)); // makes the curve rational
    EXPECT_TRUE(c.IsRational());
    ON_3dPoint p;
    ASSERT_TRUE(c.GetCV(1, p));
    EXPECT_EQ(p, ON_3dPoint(1, 2, 3));
    ON_4dPoint h;
    ASSERT_TRUE(c.GetCV(1, h));
    EXPECT_EQ(h, ON_4dPoint(2, 4, 6, 2));
    EXPECT_EQ(ON_3dPoint(h), ON_3dPoint(1, 2, 3));
    EXPECT_FALSE(ON_3dPoint(ON_4dPoint(1, 1, 1, 0)).IsValid());
    EXPECT_EQ(c.Weight(1), 2.0);
    EXPECT_EQ(c.Weight(0), 1.0);

    // A 3D point takes the existing weight, so (0,0,1) is stored as (0,0,2,2).
    c.SetCV(1, ON_3dPoint(0, 0, 1)); // keeps weight 2
    ASSERT_TRUE(c.GetCV(1, h));
    EXPECT_EQ(h, ON_4dPoint(0, 0, 2, 2));

    c.SetCV(2, ON_4dPoint(5, 5, 5, 0));
    EXPECT_FALSE(c.GetCV(2, p)); // no Euclidean point at weight 0
    // MakeNonRational refuses while any weight is 0.
    EXPECT_FALSE(c.MakeNonRational());

    ON_NurbsCurve same(3, true, 2, 2);
    same.SetCV(0, ON_4dPoint(2, 2, 2, 2));
    same.SetCV(1, ON_4dPoint(4, 0, 0, 2));
    // With equal weights, dividing (4,0,0,2) by 2 gives (2,0,0).
    ASSERT_TRUE(same.MakeNonRational());
    ASSERT_TRUE(same.GetCV(1, p));
    EXPECT_EQ(p, ON_3dPoint(2, 0, 0));
}

TEST(NurbsCurve, SetDomainReverseCopyAndMove)
{
    ON_NurbsCurve c = QuarterCircle();
    const ON_3dPoint mid = c.PointAt(0.5);
    EXPECT_FALSE(c.SetDomain(2.0, 2.0));
    ASSERT_TRUE(c.SetDomain(0.0, ON_PI / 2));
    EXPECT_EQ(c.Domain(), ON_Interval(0.0, ON_PI / 2));
    // Reparametrising moves the old midpoint at 0.5 to π/4.
    EXPECT_NEAR(c.PointAt(ON_PI / 4).DistanceTo(mid), 0.0, 1e-15);

    ON_NurbsCurve copy(c);
    ASSERT_TRUE(copy.Reverse());
    // Reverse negates the domain: [0, π/2] becomes [−π/2, 0].
    EXPECT_EQ(copy.Domain(), ON_Interval(-ON_PI / 2, 0.0));
    EXPECT_NEAR(copy.PointAtStart().DistanceTo(c.PointAtEnd()), 0.0, 1e-15);
    // The copy owns its own CV array.
    EXPECT_NE(copy.m_cv, c.m_cv);

    ON_NurbsCurve moved(std::move(copy));
    EXPECT_EQ(copy.m_cv, nullptr);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_TRUE(moved.IsValid());
    copy = moved; // a moved-from curve takes a new value
    EXPECT_TRUE(copy.IsValid());

    ON_NurbsCurve invalid(3, false, 3, 3);
    invalid.SetKnot(0, 1.0); // knots 1,0,0,0: decreasing
    EXPECT_FALSE(invalid.IsValid());
}

TEST(NurbsCurve, ClosedAndPeriodic)
{
    ON_NurbsCurve circle;
    ASSERT_TRUE(ON_Circle(ON_3dPoint(3, 4, 5), 2.0).GetNurbForm(circle));
    EXPECT_TRUE(circle.IsClosed());
    // The knots are clamped at the ends, so the curve is closed without being periodic.
    EXPECT_FALSE(circle.IsPeriodic()); // clamped

    // Uniform periodic cubic: the last three control points repeat the first three.
    const ON_3dPoint ring[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    // Order 4 with 7 CVs: the 4 ring points plus order − 1 = 3 repeats.
    ON_NurbsCurve periodic(3, false, 4, 7);
    for (int i = 0; i < 7; ++i)
        periodic.SetCV(i, ring[i % 4]);
    for (int k = 0; k < periodic.KnotCount(); ++k)
        periodic.SetKnot(k, k - 2.0);
    EXPECT_TRUE(periodic.IsPeriodic());
    EXPECT_TRUE(periodic.IsClosed());

    const ON_3dPoint open[3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    ON_NurbsCurve arch;
    arch.CreateClampedUniformNurbs(3, 3, 3, open, 1.0);
    EXPECT_FALSE(arch.IsClosed());
    EXPECT_FALSE(arch.IsPeriodic());
}

TEST(Ellipse, NurbFormIsRationalOrderThreeNineCvsOverTwoPi)
{
    const ON_Plane plane(ON_3dPoint(1, 2, 3), ON_3dVector(2, 0, 0), ON_3dVector(0, 1, 1));
    const ON_Ellipse e(plane, 2.0, 1.0);
    ON_NurbsCurve c;
    ASSERT_TRUE(e.GetNurbForm(c));
    EXPECT_TRUE(c.IsRational());
    EXPECT_EQ(c.Order(), 3);
    // Four quadratic pieces sharing end CVs: 1 + 4·2 = 9.
    EXPECT_EQ(c.CVCount(), 9);
    EXPECT_EQ(c.Domain(), ON_Interval(0.0, 2 * ON_PI));
    EXPECT_TRUE(c.IsClosed());
    for (int i = 0; i <= 40; ++i)
    {
        double s = 0, t = 0;
        const ON_3dPoint p = c.PointAt(2 * ON_PI * i / 40.0);
        plane.ClosestPointTo(p, &s, &t);
        // s and t are plane coordinates, so with radii 2 and 1 every point satisfies s²/4 + t² =
        // 1.
        EXPECT_NEAR(s * s / 4.0 + t * t, 1.0, 1e-14);
        EXPECT_NEAR(plane.DistanceTo(p), 0.0, 1e-14);
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(c.PointAt(k * ON_PI / 2).DistanceTo(e.PointAt(k * ON_PI / 2)), 0.0, 1e-15);

    ON_NurbsCurve kept = c;
    EXPECT_FALSE(ON_Ellipse(plane, 0.0, 1.0).GetNurbForm(kept));
    // The refused call leaves the earlier 9 CVs in place.
    EXPECT_EQ(kept.CVCount(), 9);
}

TEST(CurveObjects, DomainsAndPoints)
{
    const ON_LineCurve line(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 4, 0));
    // A line's domain is its length, here 5 from the 3-4-5 triangle.
    EXPECT_EQ(line.Domain(), ON_Interval(0.0, 5.0));
    EXPECT_EQ(line.PointAtEnd(), ON_3dPoint(3, 4, 0));
    EXPECT_TRUE(line.IsLinear());
    // A zero-length line still gets the domain [0, 1].
    EXPECT_EQ(ON_LineCurve(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 1)).Domain(), ON_Interval(0.0, 1.0));

    const ON_ArcCurve circle(ON_Circle(ON_3dPoint(1, 2, 3), 4.0));
    EXPECT_TRUE(circle.IsCircle());
    EXPECT_TRUE(circle.IsClosed());
    EXPECT_NEAR(circle.PointAt(ON_PI / 2).DistanceTo(ON_3dPoint(1, 6, 3)), 0.0, 1e-14);
    ON_Arc found;
    EXPECT_TRUE(circle.IsArc(nullptr, &found));
    EXPECT_EQ(found.Radius(), 4.0);

    ON_3dPointArray pts;
    pts.Append(ON_3dPoint(0, 0, 0));
    pts.Append(ON_3dPoint(1, 0, 0));
    pts.Append(ON_3dPoint(1, 1, 0));
    ON_PolylineCurve pl(pts);
    // One unit per segment, so 1.5 is halfway along (1,0,0)–(1,1,0).
    EXPECT_EQ(pl.Domain(), ON_Interval(0.0, 2.0));
    EXPECT_EQ(pl.PointAt(1.5), ON_3dPoint(1, 0.5, 0));
    ASSERT_TRUE(pl.SetDomain(10.0, 14.0));
    // The new domain [10, 14] gives each segment 2 units, and 13 maps back to 1.5.
    EXPECT_EQ(pl.PointAt(13.0), ON_3dPoint(1, 0.5, 0));
    EXPECT_FALSE(pl.IsLinear());
    ON_NurbsCurve n;
    ASSERT_TRUE(pl.GetNurbForm(n));
    EXPECT_EQ(n.PointAt(13.0), ON_3dPoint(1, 0.5, 0));

    ON_LineCurve cut(ON_origin, ON_3dPoint(10, 0, 0));
    ASSERT_TRUE(cut.Trim(ON_Interval(2.0, 5.0)));
    // The domain [0, 10] equals the length, so trim parameters are distances along the line.
    EXPECT_EQ(cut.m_line, ON_Line(ON_3dPoint(2, 0, 0), ON_3dPoint(5, 0, 0)));
    ON_ArcCurve quarter(ON_Circle(ON_origin, 1.0));
    ASSERT_TRUE(quarter.Trim(ON_Interval(0.0, ON_PI / 2)));
    EXPECT_FALSE(quarter.IsClosed());
    EXPECT_NEAR(quarter.m_arc.AngleRadians(), ON_PI / 2, 1e-15);
    // [1, 7] reaches past the trimmed domain [0, π/2].
    EXPECT_FALSE(quarter.Trim(ON_Interval(1.0, 7.0)));

    // Duplicate returns a heap copy that the caller deletes.
    ON_Curve* dup = pl.Duplicate();
    EXPECT_EQ(dup->PointAtEnd(), ON_3dPoint(1, 1, 0));
    delete dup;
}

TEST(NurbsCurve, InsertKnotAndTrimKeepTheCurve)
{
    const ON_3dPoint pts[6] = {{0, 0, 0}, {1, 3, 0}, {2, -1, 2}, {4, 4, 1}, {5, 0, 0}, {7, 1, 3}};
    ON_NurbsCurve source;
    ASSERT_TRUE(source.CreateClampedUniformNurbs(3, 4, 6, pts, 1.0));
    source.SetWeight(2, 3.0);

    ON_NurbsCurve refined = source;
    ASSERT_TRUE(refined.InsertKnot(1.25, 2));
    // The count is the multiplicity the knot ends up with. The knot 2 goes from 1 to 3 and adds
    // only 2 CVs, for 6 + 2 + 2 = 10. The knots become 0,0,0,1,1.25,1.25,2,2,2,3,3,3, so index 5
    // is 1.25 and index 6 is 2.
    ASSERT_TRUE(refined.InsertKnot(2.0, 3)); // 2 is a knot already
    EXPECT_EQ(refined.CVCount(), 6 + 2 + 2);
    EXPECT_EQ(refined.KnotMultiplicity(5), 2); // 1.25
    EXPECT_EQ(refined.KnotMultiplicity(6), 3); // 2
    EXPECT_TRUE(refined.IsValid());
    EXPECT_FALSE(refined.InsertKnot(3.5, 1)); // outside the domain
    // Multiplicity 4 exceeds the degree 3.
    EXPECT_FALSE(refined.InsertKnot(1.0, 4)); // above the degree
    for (int i = 0; i <= 30; ++i)
        EXPECT_LT(refined.PointAt(i * 0.1).DistanceTo(source.PointAt(i * 0.1)), 1e-14) << i;

    ON_NurbsCurve piece = source;
    ASSERT_TRUE(piece.Trim(ON_Interval(0.4, 2.7)));
    // Trim keeps the original parameters rather than starting again at 0.
    EXPECT_EQ(piece.Domain(), ON_Interval(0.4, 2.7));
    EXPECT_TRUE(piece.IsValid());
    EXPECT_LT(piece.PointAtStart().DistanceTo(source.PointAt(0.4)), 1e-14);
    for (int i = 0; i <= 23; ++i)
    {
        const double t = 0.4 + i * 0.1;
        EXPECT_LT(piece.PointAt(t).DistanceTo(source.PointAt(t)), 1e-14) << t;
    }
    ON_NurbsCurve kept = source;
    // A reversed interval and one that starts before the domain are both refused.
    EXPECT_FALSE(kept.Trim(ON_Interval(2.0, 1.0)));
    EXPECT_FALSE(kept.Trim(ON_Interval(-1.0, 1.0)));
    EXPECT_EQ(kept.CVCount(), 6);
}

TEST(NurbsCurve, TrimmedEllipseIsTheEllipticalArc)
{
    const ON_Ellipse e(ON_Plane(ON_3dPoint(1, 1, 0), ON_3dVector(0, 0, 1)), 3.0, 1.0);
    ON_NurbsCurve c;
    ASSERT_TRUE(e.GetNurbForm(c));
    // Parameters at the quarter knots are the ellipse's angles.
    ASSERT_TRUE(c.Trim(ON_Interval(ON_PI / 2, 2 * ON_PI)));
    EXPECT_LT(c.PointAtStart().DistanceTo(e.PointAt(ON_PI / 2)), 1e-14);
    // The end at 2π is the ellipse's point at angle 0.
    EXPECT_LT(c.PointAtEnd().DistanceTo(e.PointAt(0.0)), 1e-14);
    EXPECT_TRUE(c.IsRational());
    EXPECT_FALSE(c.IsClosed());

    ON_NurbsCurve circle;
    ON_Circle(ON_origin, 2.0).GetNurbForm(circle);
    ASSERT_TRUE(circle.Trim(ON_Interval(0.3, 4.0)));
    ON_Arc arc;
    // The trimmed rational circle is still recognised as an arc at ON_ZERO_TOLERANCE.
    ASSERT_TRUE(circle.IsArc(nullptr, &arc, ON_ZERO_TOLERANCE));
    EXPECT_NEAR(arc.Radius(), 2.0, 1e-14);
    EXPECT_FALSE(arc.IsCircle());
}

TEST(Ellipse, ArcFormBetweenAnglesStartsAndEndsExactly)
{
    const ON_Ellipse e(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(1, 0, 0), ON_3dVector(0, 1, 1)), 4.0, 1.5);
    // An arc across angle 0: from 5.5 rad on to 1.0 rad, given as [5.5, 1.0 + 2pi].
    for (const ON_Interval angles :
         {ON_Interval(0.3, 1.2), ON_Interval(5.5, 1.0 + 2 * ON_PI), ON_Interval(-1.0, 2.0)})
    {
        ON_NurbsCurve c;
        ASSERT_TRUE(e.GetNurbForm(c, angles));
        EXPECT_EQ(c.Domain(), angles);
        EXPECT_LT(c.PointAtStart().DistanceTo(e.PointAt(angles[0])), 1e-14);
        EXPECT_LT(c.PointAtEnd().DistanceTo(e.PointAt(angles[1])), 1e-14);
        for (int i = 0; i <= 20; ++i)
        {
            double s = 0, t = 0;
            // ParameterAt walks the interval in steps of 1/20; radii 4 and 1.5 give s²/16 +
            // t²/2.25.
            e.plane.ClosestPointTo(c.PointAt(angles.ParameterAt(i / 20.0)), &s, &t);
            EXPECT_NEAR(s * s / 16.0 + t * t / 2.25, 1.0, 1e-14);
        }
        // Bulges the right way: its middle is the ellipse's point between the two angles.
        double s = 0, t = 0;
        e.plane.ClosestPointTo(c.PointAt(angles.Mid()), &s, &t);
        // Dividing out the radii recovers the ellipse angle from the plane coordinates.
        const double mid = std::atan2(t / 1.5, s / 4.0);
        // remainder wraps the difference into [−π, π], so arcs that cross angle 0 compare
        // correctly; the angle must be within half the span of the middle.
        EXPECT_LT(std::fabs(std::remainder(mid - angles.Mid(), 2 * ON_PI)), 0.5 * angles.Length());
    }
    ON_NurbsCurve kept;
    // Refused: an empty interval, and 7, which is longer than 2π. The curve stays without CVs.
    EXPECT_FALSE(e.GetNurbForm(kept, ON_Interval(1.0, 1.0)));
    EXPECT_FALSE(e.GetNurbForm(kept, ON_Interval(0.0, 7.0)));
    EXPECT_EQ(kept.CVCount(), 0);
}
