// Straight and circular recognition of NURBS curves, with exact forms and near misses.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "opennurbs.h"

namespace
{
// Builds a clamped uniform NURBS of dimension 3 with knot spacing 1 on the given control points; a
// failed build is reported by EXPECT_TRUE and the curve is returned anyway.
ON_NurbsCurve Clamped(int order, std::initializer_list<ON_3dPoint> pts)
{
    ON_NurbsCurve c;
    std::vector<ON_3dPoint> v(pts);
    EXPECT_TRUE(c.CreateClampedUniformNurbs(3, order, static_cast<int>(v.size()), v.data(), 1.0));
    return c;
}

// The exact rational form of the arc; a failure is reported the same way.
ON_NurbsCurve ArcNurbs(const ON_Arc& arc)
{
    ON_NurbsCurve c;
    EXPECT_TRUE(arc.GetNurbForm(c));
    return c;
}

// Takes the curve by value, so the caller's curve is untouched; control point `cv` is read and
// written back shifted by `by`.
ON_NurbsCurve Moved(ON_NurbsCurve c, int cv, const ON_3dVector& by)
{
    ON_3dPoint p;
    c.GetCV(cv, p);
    c.SetCV(cv, p + by);
    return c;
}

// The arc form of a degree-raised (order 4) quarter circle: an exact circle of another degree.
ON_NurbsCurve QuarterCircleDegreeThree()
{
    // Degree elevation of the rational quadratic (1,0),(1,1)w,(0,1) with w = sqrt(2)/2.
    const double w = std::sqrt(0.5);
    // Each row is a control point of the rational quadratic in homogeneous form (x·w, y·w, w); the
    // middle one is (1, 1) with weight w.
    const double h[3][3] = {{1, 0, 1}, {w, w, w}, {0, 1, 1}}; // homogeneous x, y, weight
    ON_NurbsCurve c(3, true, 4, 4);
    for (int i = 0; i < 4; ++i)
    {
        double q[3];
        for (int k = 0; k < 3; ++k)
        {
            // Degree elevation from 2 to 3: Q_i = (i/3)·P_(i-1) + (1 - i/3)·P_i, with P_(-1) and
            // P_3 taken as 0 since their factors vanish. For i = 1: ((1 + 2w)/3, 2w/3, (1 +
            // 2w)/3).
            const double a = (i == 0) ? 0.0 : h[i - 1][k];
            const double b = (i == 3) ? 0.0 : h[i][k];
            q[k] = (i * a + (3 - i) * b) / 3.0;
        }
        // The homogeneous components go in as a 4D point, weight last, with z 0.
        c.SetCV(i, ON_4dPoint(q[0], q[1], 0.0, q[2]));
    }
    // Order 4 with 4 control points needs 6 knots: 0 0 0 1 1 1, a single span on [0, 1].
    for (int k = 0; k < 6; ++k)
        c.SetKnot(k, k < 3 ? 0.0 : 1.0);
    return c;
}

// One parameterised case: a name for the test, a builder for the curve, and the expected results
// of IsLinear and IsArc at ON_ZERO_TOLERANCE.
struct ShapeCase
{
    const char* name;
    std::function<ON_NurbsCurve()> make;
    bool linear;
    bool arc;
};

class NurbsShape : public testing::TestWithParam<ShapeCase>
{
};

// Its origin lies far from the world origin and its normal along no axis, so arcs built on it are
// tested away from the origin and off the coordinate planes.
const ON_Plane kTilted(ON_3dPoint(1250.5, -730.25, 88.0), ON_3dVector(0.3, -0.2, 0.9));
} // namespace

TEST_P(NurbsShape, IsLinearAndIsArcAtTightTolerance)
{
    const ShapeCase& c = GetParam();
    // The curve is built afresh for each run; an invalid curve stops the case before the shape
    // tests.
    const ON_NurbsCurve curve = c.make();
    ASSERT_TRUE(curve.IsValid());
    EXPECT_EQ(curve.IsLinear(ON_ZERO_TOLERANCE), c.linear);
    ON_Arc arc;
    EXPECT_EQ(curve.IsArc(nullptr, &arc, ON_ZERO_TOLERANCE), c.arc);
    if (c.arc)
    {
        // The arc found starts at the curve's start, ends at its end and passes its middle.
        const double tol = 1e-9;
        EXPECT_LT(arc.StartPoint().DistanceTo(curve.PointAtStart()), tol);
        EXPECT_LT(arc.EndPoint().DistanceTo(curve.PointAtEnd()), tol);
        EXPECT_LT(arc.ClosestPointTo(curve.PointAt(curve.Domain().Mid()))
                      .DistanceTo(curve.PointAt(curve.Domain().Mid())),
                  tol);
    }
}

// Each case's name becomes its test name through the last argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, NurbsShape,
    testing::Values(
        ShapeCase{"segment",
                  [] {
                      // Two control points at order 2: one straight segment.
                      return Clamped(2, {{0, 0, 0}, {3, 4, 5}});
                  },
                  true, false},
        ShapeCase{"straight_cubic_uneven_cvs",
                  [] {
                      // Each step between control points is a multiple of (1, 2, 3), so the curve
                      // is straight though its speed varies.
                      return Clamped(4, {{1, 1, 1}, {1.5, 2, 2.5}, {3, 5, 7}, {4, 7, 10}});
                  },
                  true, false},
        ShapeCase{"straight_polyline_far_away",
                  [] {
                      // Straightness must hold at coordinates near 1e5; the steps (1, 2) and (2,
                      // 4) are parallel.
                      return Clamped(2, {{1e5, 2e5, 0}, {1e5 + 1, 2e5 + 2, 0}, {1e5 + 3, 2e5 + 6, 0}});
                  },
                  true, false},
        ShapeCase{"straight_but_runs_back_beyond_end",
                  [] {
                      // All points lie on the x axis, but the curve goes out to 3 and back to 1,
                      // which does not count as linear.
                      return Clamped(2, {{0, 0, 0}, {3, 0, 0}, {1, 0, 0}});
                  },
                  false, false},
        ShapeCase{"bent_polyline",
                  [] {
                      return Clamped(2, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
                  },
                  false, false},
        ShapeCase{"cubic_bump_of_1e9th",
                  [] {
                      // The second control point sits 1e-9 off the line, enough to fail at
                      // ON_ZERO_TOLERANCE; PlaneArgumentAndLooserTolerance accepts the same curve
                      // at 1e-8.
                      return Clamped(4, {{0, 0, 0}, {1, 1e-9, 0}, {2, 0, 0}, {3, 0, 0}});
                  },
                  false, false},
        ShapeCase{"quarter_arc", [] { return ArcNurbs(ON_Arc(ON_Circle(ON_origin, 1.0), ON_PI / 2)); }, false,
                  true},
        ShapeCase{"tilted_far_arc_of_200_degrees",
                  [] {
                      // Starts at 0.3 rad and runs 200 degrees, more than a half turn, on the
                      // tilted plane.
                      return ArcNurbs(ON_Arc(ON_Circle(kTilted, 37.5),
                                             ON_Interval(0.3, 0.3 + 200 * ON_DEGREES_TO_RADIANS)));
                  },
                  false, true},
        ShapeCase{"tiny_arc", [] { return ArcNurbs(ON_Arc(ON_Circle(kTilted, 0.002), 0.01)); }, false, true},
        ShapeCase{"full_circle",
                  []
                  {
                      ON_NurbsCurve c;
                      // A full circle counts as an arc here; ArcFoundIsTheExactCircle checks that
                      // it is reported as a circle.
                      ON_Circle(kTilted, 500.0).GetNurbForm(c);
                      return c;
                  },
                  false, true},
        ShapeCase{"circle_with_moved_domain",
                  []
                  {
                      ON_NurbsCurve c;
                      ON_Circle(ON_3dPoint(5, 5, 5), 2.0).GetNurbForm(c);
                      // The domain moves to [-3, 11]; recognition must not depend on the parameter
                      // range.
                      c.SetDomain(-3.0, 11.0);
                      return c;
                  },
                  false, true},
        ShapeCase{"degree_three_quarter_circle", QuarterCircleDegreeThree, false, true},
        ShapeCase{"arc_with_cv_moved_by_1e9th",
                  [] {
                      // Shifting one control point by 1e-9 breaks the circle.
                      return Moved(ArcNurbs(ON_Arc(ON_Circle(ON_origin, 1.0), 1.0)), 1,
                                   ON_3dVector(1e-9, 0, 0));
                  },
                  false, false},
        ShapeCase{"arc_with_weight_changed",
                  []
                  {
                      ON_NurbsCurve c = ArcNurbs(ON_Arc(ON_Circle(ON_origin, 1.0), 1.0));
                      // A relative change of 1e-9 in one weight is also enough to fail.
                      c.SetWeight(1, c.Weight(1) * (1 + 1e-9));
                      return c;
                  },
                  false, false},
        ShapeCase{"ellipse_quarter",
                  []
                  {
                      ON_NurbsCurve c;
                      // An ellipse with semi-axes 2 and 1 is rational like a circle but is not
                      // one.
                      ON_Ellipse(ON_xy_plane, 2.0, 1.0).GetNurbForm(c);
                      c.SetDomain(0.0, 1.0);
                      return c;
                  },
                  false, false},
        ShapeCase{"non_rational_cubic_near_circle",
                  []
                  {
                      // Bezier quarter circle approximation: off by ~2.7e-4.
                      const double k = 0.5522847498;
                      // k is the common cubic Bézier constant for a quarter circle; without
                      // weights the curve only comes close to a circle.
                      return Clamped(4, {{1, 0, 0}, {1, k, 0}, {k, 1, 0}, {0, 1, 0}});
                  },
                  false, false}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(NurbsShape, ArcFoundIsTheExactCircle)
{
    // Runs from 0.3 to 2.9 rad, an angle of 2.6 rad, with radius 37.5 on the tilted plane.
    const ON_Arc source(ON_Circle(kTilted, 37.5), ON_Interval(0.3, 2.9));
    ON_Arc arc;
    ASSERT_TRUE(ArcNurbs(source).IsArc(nullptr, &arc, ON_ZERO_TOLERANCE));
    EXPECT_LT(arc.Center().DistanceTo(source.Center()), 1e-11);
    EXPECT_NEAR(arc.Radius(), 37.5, 1e-11);
    EXPECT_NEAR(arc.AngleRadians(), 2.6, 1e-12);
    // The found arc may face either way, so only the size of the normals' dot product is checked.
    EXPECT_NEAR(std::fabs(arc.Normal() * source.Normal()), 1.0, 1e-12);
    EXPECT_FALSE(arc.IsCircle());

    ON_NurbsCurve full;
    ON_Circle(kTilted, 500.0).GetNurbForm(full);
    ASSERT_TRUE(full.IsArc(nullptr, &arc, ON_ZERO_TOLERANCE));
    EXPECT_TRUE(arc.IsCircle());
    EXPECT_NEAR(arc.Radius(), 500.0, 1e-10);
}

// A circle through the start, the middle and an end that nearly meets the start is
// ill-conditioned: a test that is not careful misses arcs this close to a full turn.
TEST(NurbsShape, ArcShortOfAFullTurnByAHairIsFound)
{
    // Radii from 1 to 2500 with shortfalls down to 1e-11 rad, each checked for centre, radius,
    // angle and both ends.
    const struct
    {
        double radius;
        double shortfall; // radians missing to a full turn
    } cases[] = {{1.0, 1e-2},   {1.0, 5e-5},   {1.0, 1e-7},   {1.0, 1e-10},   {37.5, 1e-3},
                 {100.0, 6e-3}, {100.0, 1e-5}, {100.0, 1e-9}, {2500.0, 1e-4}, {2500.0, 1e-11}};
    for (const auto& c : cases)
    {
        const double span = 2.0 * ON_PI - c.shortfall;
        const ON_Arc source(ON_Circle(kTilted, c.radius), ON_Interval(0.7, 0.7 + span));
        ON_Arc arc;
        ASSERT_TRUE(ArcNurbs(source).IsArc(nullptr, &arc, ON_ZERO_TOLERANCE))
            << "radius " << c.radius << ", short by " << c.shortfall;
        // The centre bound grows with the radius: for 2500 it is 2.5e-9 + 1e-10 = 2.6e-9.
        EXPECT_LT(arc.Center().DistanceTo(source.Center()), 1e-12 * (1.0 + c.radius) + 1e-10) << c.radius;
        EXPECT_NEAR(arc.Radius(), c.radius, 1e-12 * c.radius + 1e-11) << c.radius;
        EXPECT_NEAR(arc.AngleRadians(), span, 1e-11) << "radius " << c.radius << ", short by " << c.shortfall;
        // However small the gap, the arc must not be reported as a full circle.
        EXPECT_FALSE(arc.IsCircle()) << c.radius;
        EXPECT_LT(arc.StartPoint().DistanceTo(source.StartPoint()), 1e-10) << c.radius;
        EXPECT_LT(arc.EndPoint().DistanceTo(source.EndPoint()), 1e-10) << c.radius;
    }
}

TEST(NurbsShape, ArcRunningMoreThanOnceRoundIsNotAnArc)
{
    // Two full circles one after the other.
    ON_NurbsCurve one;
    ON_Circle(ON_origin, 1.0).GetNurbForm(one);
    ON_NurbsCurve twice(3, true, 3, 17);
    for (int i = 0; i < 17; ++i)
    {
        ON_4dPoint h;
        // i from 0 to 8 takes the first circle's points 0 to 8; i from 9 to 15 reuses 1 to 7, and
        // i = 16 reuses 8, so the second turn starts where the first ended.
        one.GetCV(i % 8 == 0 && i > 0 ? 8 : i % 8, h);
        twice.SetCV(i, h);
    }
    for (int k = 0; k < 18; ++k)
        twice.SetKnot(k, (k / 2) * ON_PI / 2);
    ASSERT_TRUE(twice.IsValid());
    // A curve that goes round twice must not be taken for an arc.
    EXPECT_FALSE(twice.IsArc(nullptr, nullptr, ON_ZERO_TOLERANCE));
}

TEST(NurbsShape, PlaneArgumentAndLooserTolerance)
{
    const ON_NurbsCurve curve = ArcNurbs(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 2), 1.0), 1.0));
    const ON_Plane at_two(ON_3dPoint(0, 0, 2), ON_zaxis);
    // The arc lies in z = 2, so a plane there holds it and the xy plane does not.
    EXPECT_TRUE(curve.IsArc(&at_two, nullptr, ON_ZERO_TOLERANCE));
    EXPECT_FALSE(curve.IsArc(&ON_xy_plane, nullptr, ON_ZERO_TOLERANCE));

    // Moving the middle control point along the normal tilts the arc's plane but keeps a
    // circle; moving it sideways makes an ellipse.
    EXPECT_TRUE(Moved(curve, 1, ON_3dVector(0, 0, 1e-9)).IsArc(nullptr, nullptr, ON_ZERO_TOLERANCE));
    const ON_NurbsCurve bumped = Moved(curve, 1, ON_3dVector(1e-9, 0, 0));
    // The sideways shift of 1e-9 fails at 1e-12 but is accepted at 1e-8.
    EXPECT_FALSE(bumped.IsArc(nullptr, nullptr, 1e-12));
    EXPECT_TRUE(bumped.IsArc(nullptr, nullptr, 1e-8));

    // The same curve as cubic_bump_of_1e9th, straight at the looser tolerance.
    const ON_NurbsCurve wiggle = Clamped(4, {{0, 0, 0}, {1, 1e-9, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_TRUE(wiggle.IsLinear(1e-8));
}

TEST(CurveObjects, ShapeTestsOfLineArcAndPolylineCurves)
{
    EXPECT_TRUE(ON_LineCurve(ON_origin, ON_3dPoint(1, 0, 0)).IsLinear());
    // A segment of zero length has no direction, so it is not linear.
    EXPECT_FALSE(ON_LineCurve(ON_origin, ON_origin).IsLinear()); // degenerate segment
    const ON_ArcCurve arc(ON_Arc(ON_Circle(ON_origin, 2.0), 1.0));
    EXPECT_FALSE(arc.IsLinear());
    ON_Arc found;
    EXPECT_TRUE(arc.IsArc(&ON_xy_plane, &found));
    // The arc found is the curve's own, with the same angle.
    EXPECT_EQ(found.m_angle, arc.m_arc.m_angle);
    // The arc lies in the xy plane, so the yz plane does not hold it.
    EXPECT_FALSE(arc.IsArc(&ON_yz_plane));

    ON_3dPointArray straight;
    straight.Append(ON_3dPoint(0, 0, 0));
    straight.Append(ON_3dPoint(1, 1, 1));
    straight.Append(ON_3dPoint(3, 3, 3));
    // Three collinear points make a straight polyline.
    EXPECT_TRUE(ON_PolylineCurve(straight).IsLinear());
}
