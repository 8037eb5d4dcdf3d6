// Circles and arcs as openNURBS circles and arcs.
#include <cmath>

#include "ReadFixtures.h"

using namespace readtest;

// The curve form and the value form must both keep the centre, the radius of 4 and the normal
// exactly.
TEST(ReadArcs, CircleKeepsCentreRadiusAndNormal)
{
    ON_ArcCurve curve;
    ON_Circle circle;
    OdDbCirclePtr entity = MakeCircle(P(1, 2, 3), 4.0);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbCircle_To_ON_ArcCurve(entity, curve, nullptr), 1);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbCircle_To_ON_Circle(entity, circle, nullptr), 1);
    EXPECT_TRUE(curve.IsCircle());
    EXPECT_TRUE(PointsNear(circle.Center(), ON_3dPoint(1, 2, 3), 0.0));
    EXPECT_TRUE(PointsNear(ON_3dPoint(circle.Normal()), ON_3dPoint(0, 0, 1), 0.0));
    EXPECT_EQ(circle.Radius(), 4.0);
    EXPECT_EQ(curve.m_arc.Radius(), 4.0);
}

// Each arc is checked at its start, at its middle parameter and at its end, along with its centre,
// radius, sweep and normal. "across angle 0" runs from 1.5π to 0.25π, a sweep of 0.75π.
TEST(ReadArcs, ArcRunsFromItsStartThroughItsMiddleToItsEnd)
{
    struct Case
    {
        const char* name;
        OdDbArcPtr arc;
    };
    const double quarter = ON_PI / 2;
    const Case cases[] = {
        {"quarter turn about the origin", MakeArc(P(0, 0), 2.0, 0.0, quarter)},
        {"across angle 0", MakeArc(P(5, 5, 1), 3.0, 1.5 * ON_PI, 0.25 * ON_PI)},
        {"tilted normal", MakeArc(P(1, 0, 0), 1.5, 0.3, 2.9, OdGeVector3d(0.3, -0.5, 0.8).normal())},
        {"almost a full turn", MakeArc(P(0, 0), 1.0, 0.0, 2 * ON_PI - 0.01)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ON_Arc arc;
        ON_ArcCurve curve;
        ASSERT_EQ(QVLDDOpenNURBS::OdDbArc_To_ON_Arc(c.arc, arc, nullptr), 1);
        ASSERT_EQ(QVLDDOpenNURBS::OdDbArc_To_ON_ArcCurve(c.arc, curve, nullptr), 1);
        OdGePoint3d start, end, middle;
        double s = 0, e = 0;
        c.arc->getStartPoint(start);
        c.arc->getEndPoint(end);
        c.arc->getStartParam(s);
        c.arc->getEndParam(e);
        c.arc->getPointAtParam(0.5 * (s + e), middle);
        // The tolerance scales with the radius plus 10 to cover the coordinates. For a radius of 3
        // this gives 1.3e-11.
        const double tol = 1e-12 * (c.arc->radius() + 10);
        EXPECT_TRUE(PointsNear(arc.StartPoint(), QVLDDOpenNURBS::GetON_3dPoint(start), tol));
        EXPECT_TRUE(PointsNear(arc.MidPoint(), QVLDDOpenNURBS::GetON_3dPoint(middle), tol));
        EXPECT_TRUE(PointsNear(arc.EndPoint(), QVLDDOpenNURBS::GetON_3dPoint(end), tol));
        EXPECT_TRUE(PointsNear(arc.Center(), QVLDDOpenNURBS::GetON_3dPoint(c.arc->center()), tol));
        EXPECT_NEAR(arc.Radius(), c.arc->radius(), tol);
        EXPECT_NEAR(arc.AngleRadians(), c.arc->sweepAngle(), 1e-12);
        EXPECT_TRUE(PointsNear(ON_3dPoint(arc.Normal()),
                               QVLDDOpenNURBS::GetON_3dPoint(OdGePoint3d::kOrigin + c.arc->normal()), 1e-12));
        // The curve form holds exactly the value form's arc.
        EXPECT_TRUE(PointsNear(curve.m_arc.StartPoint(), arc.StartPoint(), 0.0));
        EXPECT_EQ(curve.m_arc.AngleRadians(), arc.AngleRadians());
    }
}

// Start and end angles of 0.5 give a full circle whose angle interval starts at 0 rather than at
// 0.5.
TEST(ReadArcs, ArcWhoseEndsCoincideIsTheFullCircle)
{
    ON_Arc arc;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbArc_To_ON_Arc(MakeArc(P(1, 1), 2.0, 0.5, 0.5), arc, nullptr), 1);
    EXPECT_TRUE(arc.IsCircle());
    EXPECT_EQ(arc.m_angle[0], 0.0);
    EXPECT_TRUE(PointsNear(arc.Center(), ON_3dPoint(1, 1, 0), 0.0));
    EXPECT_EQ(arc.Radius(), 2.0);
}

// Even with a sweep of 1e-9, the result is a valid arc with radius 1 and an angle below 1e-6.
TEST(ReadArcs, TinyArcStillComesBackAsItsArc)
{
    // Ends 1e-9 apart on a radius of 1: too close for a circle through three points.
    OdDbArcPtr entity = MakeArc(P(0, 0), 1.0, 0.0, 1e-9);
    ON_Arc arc;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbArc_To_ON_Arc(entity, arc, nullptr), 1);
    EXPECT_TRUE(arc.IsValid());
    EXPECT_NEAR(arc.Radius(), 1.0, 1e-9);
    EXPECT_LT(arc.AngleRadians(), 1e-6);
}
