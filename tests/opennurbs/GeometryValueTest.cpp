/*
 * Checks points, vectors, planes, circles, arcs, polylines, transforms, colours and wide strings
 * against exact or hand-computed values. The two ExpectNear overloads compare coordinates one by
 * one against an absolute tolerance. Two parameterised suites feed in plane normals and
 * three-point arc cases. Their test names come from testsupport::NumberName applied to each
 * component, or from the case's own name.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "opennurbs.h"
#include "testsupport/ParamName.h"

namespace
{
// The tolerance is absolute for each coordinate, so it must fit the magnitudes being compared.
void ExpectNear(const ON_3dPoint& a, const ON_3dPoint& b, double tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
void ExpectNear(const ON_3dVector& a, const ON_3dVector& b, double tol)
{
    // A vector is compared by converting both sides to points and reusing the point overload.
    ExpectNear(ON_3dPoint(a), ON_3dPoint(b), tol);
}
} // namespace

TEST(Point, IsValidRejectsUnsetAndNonFinite)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(ON_3dPoint(1, -2, 1e300).IsValid());
    // This value differs from ON_UNSET_VALUE, pinned below, only in its last digit, so only the
    // exact constant counts as unset.
    EXPECT_TRUE(ON_3dPoint(0, 0, -1.23432101234320e+308).IsValid()); // near, not equal to unset
    for (const ON_3dPoint& p : {ON_3dPoint(ON_UNSET_VALUE, 0, 0), ON_3dPoint(0, nan, 0),
                                ON_3dPoint(0, 0, inf), ON_3dPoint(0, 0, -inf)})
        EXPECT_FALSE(p.IsValid()) << p.x << " " << p.y << " " << p.z;
    EXPECT_EQ(ON_UNSET_VALUE, -1.23432101234321e+308);
}

TEST(Vector, UnitizeLengthAndProducts)
{
    ON_3dVector v(3, 4, 12);
    EXPECT_DOUBLE_EQ(v.Length(), 13.0);
    EXPECT_TRUE(v.Unitize());
    EXPECT_NEAR(v.Length(), 1.0, 1e-15);
    ON_3dVector zero;
    EXPECT_FALSE(zero.Unitize());
    EXPECT_TRUE(zero.IsZero());
    // Squaring 1e-200 underflows to zero and squaring 1e200 overflows, so Length must scale its
    // components to get these results.
    EXPECT_DOUBLE_EQ(ON_3dVector(1e-200, 0, 0).Length(), 1e-200); // no underflow
    EXPECT_DOUBLE_EQ(ON_3dVector(1e200, 1e200, 0).Length(), std::sqrt(2.0) * 1e200);
    EXPECT_EQ(ON_CrossProduct(ON_xaxis, ON_yaxis), ON_zaxis);
    // operator* between vectors is the dot product: 4 + 10 + 18 = 32.
    EXPECT_DOUBLE_EQ(ON_3dVector(1, 2, 3) * ON_3dVector(4, 5, 6), 32.0);
}

// Normals along, near and away from the z axis, both senses.
class PlaneFromNormal : public testing::TestWithParam<ON_3dVector>
{
};

TEST_P(PlaneFromNormal, IsOrthonormalRightHandedAndFollowsArbitraryAxisRule)
{
    const ON_3dVector n = GetParam();
    const ON_3dPoint origin(1, 2, 3);
    const ON_Plane plane(origin, n);
    ASSERT_TRUE(plane.IsValid());
    EXPECT_EQ(plane.origin, origin);
    ExpectNear(plane.zaxis, n.UnitVector(), 1e-15);
    EXPECT_NEAR(plane.xaxis.Length(), 1.0, 1e-15);
    EXPECT_NEAR(plane.yaxis.Length(), 1.0, 1e-15);
    EXPECT_NEAR(plane.xaxis * plane.yaxis, 0.0, 1e-15);
    EXPECT_NEAR(plane.xaxis * plane.zaxis, 0.0, 1e-15);
    ExpectNear(ON_CrossProduct(plane.xaxis, plane.yaxis), plane.zaxis, 1e-15);

    const ON_3dVector u = n.UnitVector();
    // The arbitrary-axis rule picks the world y axis when both the x and y of the unit normal are
    // below 1/64 (about 0.0156), and otherwise the z axis. For example, (0.01, 0.01, 0.9999) takes
    // y while (0.02, 0, 0.9998) takes z. The expected x axis is then fixed × u, unitised.
    const ON_3dVector fixed = (std::fabs(u.x) < 1.0 / 64 && std::fabs(u.y) < 1.0 / 64) ? ON_yaxis : ON_zaxis;
    ExpectNear(plane.xaxis, ON_CrossProduct(fixed, u).UnitVector(), 1e-15);
    ExpectNear(plane.PointAt(2, 3), origin + plane.xaxis * 2 + plane.yaxis * 3, 1e-15);
    // The origin must satisfy the plane equation.
    EXPECT_NEAR(plane.plane_equation.ValueAt(origin), 0.0, 1e-15);
}

// Several normals sit just inside or just outside the 1/64 threshold, in both senses of z.
INSTANTIATE_TEST_SUITE_P(Normals, PlaneFromNormal,
                         testing::Values(ON_3dVector(0, 0, 1), ON_3dVector(0, 0, -1), ON_3dVector(0, 0, 7),
                                         ON_3dVector(0.01, 0.01, 0.9999), ON_3dVector(0.02, 0, 0.9998),
                                         ON_3dVector(-0.015, 0.0155, -1), ON_3dVector(1, 0, 0),
                                         ON_3dVector(0, -1, 0), ON_3dVector(1, 2, 3),
                                         ON_3dVector(-5, 1e-3, -2)),
                         [](const testing::TestParamInfo<ON_3dVector>& info)
                         {
                             const ON_3dVector& n = info.param;
                             // gtest needs each generated name to be unique and made only of
                             // letters, digits and underscores.
                             return testsupport::NumberName(n.x) + "_" + testsupport::NumberName(n.y) + "_" +
                                    testsupport::NumberName(n.z);
                         });

TEST(Plane, WorldFramesAndBadInput)
{
    const ON_Plane up(ON_origin, ON_zaxis);
    EXPECT_EQ(up.xaxis, ON_xaxis);
    EXPECT_EQ(up.yaxis, ON_yaxis);
    const ON_Plane down(ON_origin, ON_3dVector(0, 0, -1));
    // For the normal -z the rule gives x = y × (-z) = -x, and then y = z × x = (-z) × (-x) = +y.
    EXPECT_EQ(down.xaxis, ON_3dVector(-1, 0, 0));
    ExpectNear(down.yaxis, ON_yaxis, 0.0);

    ON_Plane plane;
    EXPECT_FALSE(plane.CreateFromNormal(ON_origin, ON_3dVector(0, 0, 0)));
    // Two parallel axes span no plane, so no frame is built.
    EXPECT_FALSE(plane.CreateFromFrame(ON_origin, ON_xaxis, ON_xaxis * 3.0));
    EXPECT_TRUE(ON_xy_plane.IsValid() && ON_yz_plane.IsValid() && ON_zx_plane.IsValid());
    // The zx plane is right-handed, with x = z and y = x, so its normal is the world y axis.
    EXPECT_EQ(ON_zx_plane.zaxis, ON_yaxis);

    // The x axis is the unitised first vector; the y axis is the part of (1, 1, 0) perpendicular
    // to it, which is (0, 1, 0).
    const ON_Plane frame(ON_origin, ON_3dVector(2, 0, 0), ON_3dVector(1, 1, 0));
    EXPECT_EQ(frame.xaxis, ON_xaxis);
    ExpectNear(frame.yaxis, ON_yaxis, 1e-15);
    ExpectNear(frame.zaxis, ON_zaxis, 1e-15);
}

TEST(Circle, ReverseKeepsPointsAndFlipsNormal)
{
    ON_Circle c(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, -1)), 2.0);
    ASSERT_TRUE(c.IsValid());
    const ON_3dPoint p = c.PointAt(0.3);
    c.Reverse();
    EXPECT_EQ(c.Normal(), ON_zaxis);
    // Reversing negates parameters, so the point at -0.3 after Reverse is the old point at 0.3.
    ExpectNear(c.PointAt(-0.3), p, 1e-15);
    EXPECT_EQ(c.Center(), ON_3dPoint(1, 2, 3));
    EXPECT_EQ(c.Radius(), 2.0);

    // Giving a plane and a centre moves the plane's origin to that centre.
    const ON_Circle moved(ON_xy_plane, ON_3dPoint(5, 5, 5), 1.5);
    EXPECT_EQ(moved.Center(), ON_3dPoint(5, 5, 5));
    EXPECT_FALSE(ON_Circle(ON_xy_plane, 0.0).IsValid());
}

// Each case holds three points, the expected centre and radius, and the sweep angle in radians.
struct ThreePointCase
{
    const char* name;
    ON_3dPoint p, q, r;
    ON_3dPoint center;
    double radius;
    double angle;
};

class ArcFromThreePoints : public testing::TestWithParam<ThreePointCase>
{
};

TEST_P(ArcFromThreePoints, RunsFromFirstThroughSecondToThird)
{
    const ThreePointCase& c = GetParam();
    ON_Arc arc;
    ASSERT_TRUE(arc.Create(c.p, c.q, c.r));
    ASSERT_TRUE(arc.IsValid());
    // The tolerance grows with the radius: radius 10 gives 1.1e-11.
    const double tol = 1e-12 * (1.0 + c.radius);
    ExpectNear(arc.Center(), c.center, tol);
    EXPECT_NEAR(arc.Radius(), c.radius, tol);
    EXPECT_NEAR(arc.AngleRadians(), c.angle, 1e-12);
    ExpectNear(arc.StartPoint(), c.p, tol);
    ExpectNear(arc.EndPoint(), c.r, tol);
    double at_q = 0.0;
    ASSERT_TRUE(arc.ClosestPointTo(c.q, &at_q));
    // q must lie strictly inside the angle interval, which shows the arc passes through q and is
    // not the complementary arc.
    EXPECT_GT(at_q, arc.m_angle[0]);
    EXPECT_LT(at_q, arc.m_angle[1]);
    EXPECT_FALSE(arc.IsCircle());
}

// "clockwise" lists the quarter in the opposite sense, and its angle must still be π/2 from p to
// r. "almost_full" ends 1e-3 rad short of p.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcFromThreePoints,
    testing::Values(
        ThreePointCase{
            "quarter", {2, 0, 0}, {std::sqrt(2.0), std::sqrt(2.0), 0}, {0, 2, 0}, {0, 0, 0}, 2, ON_PI / 2},
        ThreePointCase{
            "clockwise", {0, 2, 0}, {std::sqrt(2.0), std::sqrt(2.0), 0}, {2, 0, 0}, {0, 0, 0}, 2, ON_PI / 2},
        ThreePointCase{"three_quarters", {1, 0, 5}, {-1, 0, 5}, {0, -1, 5}, {0, 0, 5}, 1, 1.5 * ON_PI},
        ThreePointCase{"tilted_far", {1000, 0, 0}, {1000, 10, 10}, {1000, 0, 20}, {1000, 0, 10}, 10, ON_PI},
        ThreePointCase{"almost_full",
                       {1, 0, 0},
                       {-1, 0, 0},
                       {std::cos(-1e-3), std::sin(-1e-3), 0},
                       {0, 0, 0},
                       1,
                       2 * ON_PI - 1e-3}),
    [](const testing::TestParamInfo<ThreePointCase>& info) { return std::string(info.param.name); });

TEST(Arc, CreateRefusesCollinearAndCoincidentPoints)
{
    const struct
    {
        ON_3dPoint p, q, r;
    } bad[] = {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
               {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
               {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {ON_UNSET_VALUE, 0, 0}, {1, 1, 0}}};
    for (const auto& c : bad)
    {
        // The arc starts out valid, so a refused Create must also leave it invalid.
        ON_Arc arc(ON_Circle(ON_origin, 3.0), 1.0); // an earlier, valid arc
        EXPECT_FALSE(arc.Create(c.p, c.q, c.r));
        EXPECT_FALSE(arc.IsValid()); // nothing of the earlier arc passes for a result
    }
}

TEST(Arc, CircleSpanReverseAndNurbForm)
{
    ON_Arc arc(ON_Circle(ON_3dPoint(1, 1, 1), 2.0), ON_Interval(0.5, 0.5 + 2 * ON_PI));
    EXPECT_TRUE(arc.IsCircle());
    // A span 2e-12 short of 2π already stops counting as a full circle.
    arc.m_angle.Set(0.5, 0.5 + 2 * ON_PI - 2e-12);
    EXPECT_FALSE(arc.IsCircle());

    ON_Arc part(ON_Circle(ON_Plane(ON_3dPoint(0, 0, 1), ON_3dVector(1, 1, 1)), 3.0), ON_Interval(0.25, 2.5));
    const ON_3dPoint start = part.StartPoint(), end = part.EndPoint(), mid = part.MidPoint();
    part.Reverse();
    ExpectNear(part.StartPoint(), end, 1e-14);
    ExpectNear(part.EndPoint(), start, 1e-14);
    ExpectNear(part.MidPoint(), mid, 1e-14);
    // Reverse keeps the span: 2.5 − 0.25 = 2.25.
    EXPECT_NEAR(part.AngleRadians(), 2.25, 1e-15);

    ON_NurbsCurve nurbs;
    ASSERT_TRUE(part.GetNurbForm(nurbs));
    EXPECT_EQ(nurbs.Order(), 3);
    // With one shared CV between the two quadratic pieces the count is 1 + 2·2 = 5.
    EXPECT_EQ(nurbs.CVCount(), 5); // two pieces for 2.25 rad
    EXPECT_EQ(nurbs.Domain(), part.Domain());
    for (double t : {part.m_angle[0], part.m_angle.Mid(), part.m_angle[1]})
        ExpectNear(nurbs.PointAt(t), part.PointAt(t), 1e-14);
}

TEST(Polyline, IsClosedNeedsFourPointsAndAnInnerPointElsewhere)
{
    // make appends the points in order, so the first and last point are what IsClosed compares.
    auto make = [](std::initializer_list<ON_3dPoint> pts)
    {
        ON_Polyline pl;
        for (const auto& p : pts)
            pl.Append(p);
        return pl;
    };
    const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    EXPECT_TRUE(make({a, b, c, d, a}).IsClosed(0.0));
    EXPECT_TRUE(make({a, b, c, a}).IsClosed());
    EXPECT_FALSE(make({a, b, a}).IsClosed());    // three points
    // All four points coincide, so no inner point lies apart from the ends.
    EXPECT_FALSE(make({a, a, a, a}).IsClosed()); // nothing in between differs
    // A gap of 1e-9 between the ends fails at tolerance 0 and passes at 1e-8.
    EXPECT_FALSE(make({a, b, c, ON_3dPoint(1e-9, 0, 0)}).IsClosed(0.0));
    EXPECT_TRUE(make({a, b, c, ON_3dPoint(1e-9, 0, 0)}).IsClosed(1e-8));
    // The ends match, but both inner points lie within 1e-8 of them.
    EXPECT_FALSE(make({a, ON_3dPoint(1e-9, 0, 0), ON_3dPoint(0, 1e-9, 0), a}).IsClosed(1e-8));
    EXPECT_FALSE(make({a, b, c, d}).IsClosed());
}

TEST(Xform, TranslationRowMajorAndProduct)
{
    ON_Xform t;
    t.Translation(ON_3dVector(1, 2, 3));
    // m_xform is indexed [row][column], and a translation sits in the last column.
    EXPECT_EQ(t.m_xform[0][3], 1.0);
    EXPECT_EQ(t.m_xform[1][3], 2.0);
    EXPECT_EQ(t.m_xform[2][3], 3.0);
    EXPECT_EQ(t.m_xform[3][3], 1.0);
    EXPECT_EQ(t * ON_3dPoint(1, 1, 1), ON_3dPoint(2, 3, 4));
    EXPECT_TRUE(ON_Xform().IsIdentity());
    ON_Xform r;
    r.Rotation(ON_PI / 2, ON_zaxis, ON_3dPoint(1, 0, 0));
    // Rotating (2,0,0) by π/2 about z through (1,0,0) turns the offset (1,0) into (0,1), giving
    // (1,1,0).
    ExpectNear(r * ON_3dPoint(2, 0, 0), ON_3dPoint(1, 1, 0), 1e-15);
    // t * r applies r first and then t: (1,1,0) + (1,2,3) = (2,3,3).
    ExpectNear((t * r) * ON_3dPoint(2, 0, 0), ON_3dPoint(2, 3, 3), 1e-15);
}

TEST(ColorAndString, LayoutAndConversion)
{
    const ON_Color c(10, 20, 30);
    // Red is stored in the lowest byte: 0x0A = 10, 0x14 = 20, 0x1E = 30.
    EXPECT_EQ(static_cast<unsigned int>(c), 0x001E140Au);
    EXPECT_EQ(c.Red(), 10);
    EXPECT_EQ(c.Green(), 20);
    EXPECT_EQ(c.Blue(), 30);
    // Components out of range are clamped, so red 300 becomes 255.
    EXPECT_EQ(ON_Color(300, -5, 255).Red(), 255);

    const ON_wString s("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC");
    EXPECT_EQ(s, L"Grüß €");
    EXPECT_EQ(s.ToUtf8(), "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC");
    // The literal is split so that "b" is not read as a hex digit of \xFF; the invalid byte
    // decodes to U+FFFD.
    EXPECT_EQ(ON_wString("a\xFF"
                         "b"),
              L"a\xFFFD"
              L"b");
    EXPECT_EQ(ON_wString(L"Layer").CompareNoCase(L"LAYER"), 0);
    // A null pointer gives an empty string.
    EXPECT_EQ(ON_wString(static_cast<const wchar_t*>(nullptr)).Length(), 0);
}
