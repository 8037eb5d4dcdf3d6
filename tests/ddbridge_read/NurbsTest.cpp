// Splines, ellipses and elliptical arcs as openNURBS NURBS curves.
#include <cmath>

#include "ReadFixtures.h"

using namespace readtest;

namespace
{
std::vector<double> KnotsOf(const ON_NurbsCurve& curve)
{
    // openNURBS stores order + CV count − 2 knots, that is, without the extra end knot at each
    // side.
    return std::vector<double>(curve.m_knot, curve.m_knot + curve.KnotCount());
}

// Where a point lies on an ellipse: its coordinates along the two axes, in axis lengths.
struct EllipseCoordinates
{
    double u, v, off; // off: distance from the ellipse's plane
};

// Splits the offset from the centre along the two axes, each divided by that axis's squared
// length. For a point on the ellipse, u = cos t and v = sin t, so u² + v² = 1. This holds because
// the two axes are perpendicular.
EllipseCoordinates Locate(const OdDbEllipse& ellipse, const ON_3dPoint& p)
{
    const OdGeVector3d d = OdGePoint3d(p.x, p.y, p.z) - ellipse.center();
    const OdGeVector3d major = ellipse.majorAxis(), minor = ellipse.minorAxis();
    return {d.dotProduct(major) / major.lengthSqrd(), d.dotProduct(minor) / minor.lengthSqrd(),
            std::fabs(d.dotProduct(ellipse.normal()))};
}

// Asks the host for the point at a given ellipse parameter, to serve as the reference point.
ON_3dPoint EllipsePoint(const OdDbEllipse& ellipse, double param)
{
    OdGePoint3d p;
    EXPECT_EQ(ellipse.getPointAtParam(param, p), eOk);
    return QVLDDOpenNURBS::GetON_3dPoint(p);
}
} // namespace

TEST(ReadNurbs, SplineKeepsControlPointsAndInnerKnots)
{
    const std::vector<OdGePoint3d> points = {P(0, 0), P(1, 2), P(2, -1), P(3, 3), P(4, 0, 1)};
    ON_NurbsCurve curve;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbSpline_To_ON_NurbsCurve(MakeSpline(3, points, {0, 0, 0, 0, 1, 2, 2, 2, 2}),
                                                          curve, nullptr),
              1);
    EXPECT_EQ(curve.Order(), 4);
    EXPECT_EQ(curve.CVCount(), 5);
    EXPECT_FALSE(curve.IsRational());
    // The host's 9 knots, degree 3, lose their first and last knot in openNURBS. That leaves {0,
    // 0, 0, 1, 2, 2, 2}: 7 = 4 + 5 − 2.
    EXPECT_EQ(KnotsOf(curve), (std::vector<double>{0, 0, 0, 1, 2, 2, 2}));
    for (int i = 0; i < 5; ++i)
    {
        ON_3dPoint cv;
        ASSERT_TRUE(curve.GetCV(i, cv));
        EXPECT_TRUE(PointsNear(cv, QVLDDOpenNURBS::GetON_3dPoint(points[static_cast<size_t>(i)]), 0.0));
    }
}

TEST(ReadNurbs, RationalSplineKeepsItsWeights)
{
    // A quarter of the unit circle as a rational quadratic: without its weights it would be a
    // parabola.
    const double w = std::sqrt(0.5);
    ON_NurbsCurve curve;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbSpline_To_ON_NurbsCurve(
                  MakeSpline(2, {P(1, 0), P(1, 1), P(0, 1)}, {0, 0, 0, 1, 1, 1}, {1, w, 1}), curve, nullptr),
              1);
    ASSERT_TRUE(curve.IsRational());
    EXPECT_EQ(curve.Weight(1), w);
    ON_3dPoint corner;
    ASSERT_TRUE(curve.GetCV(1, corner));
    // GetCV returns the point divided by its weight, so the corner comes back as (1, 1, 0) up to
    // rounding.
    EXPECT_TRUE(PointsNear(corner, ON_3dPoint(1, 1, 0), 1e-15));
    for (double t = 0.0; t <= 1.0; t += 0.125)
        EXPECT_NEAR(curve.PointAt(t).DistanceTo(ON_3dPoint(0, 0, 0)), 1.0, 1e-14) << "t = " << t;

    // The host's geometry curve takes the same road.
    OdGePoint3dArray cps;
    cps.append(P(1, 0));
    cps.append(P(1, 1));
    cps.append(P(0, 1));
    OdGeDoubleArray knots, weights;
    for (double k : {0, 0, 0, 1, 1, 1})
        knots.append(k);
    for (double wt : {1.0, w, 1.0})
        weights.append(wt);
    // Converting the host's geometry curve directly must also keep the weights.
    const ON_NurbsCurve fromGe =
        QVLDDOpenNURBS::GetON_NurbsCurve(OdGeNurbCurve3d(2, OdGeKnotVector(knots), cps, weights));
    ASSERT_TRUE(fromGe.IsRational());
    EXPECT_NEAR(fromGe.PointAt(0.5).DistanceTo(ON_3dPoint(0, 0, 0)), 1.0, 1e-14);
}

TEST(ReadNurbs, ClosedAndPeriodicFlagsDoNotChangeTheCurve)
{
    OdGePoint3dArray cps;
    for (const OdGePoint3d& p : {P(0, 0), P(1, 1), P(2, 0), P(3, 1)})
        cps.append(p);
    OdGeDoubleArray knots, none;
    for (double k : {0, 0, 0, 1, 2, 2, 2})
        knots.append(k);
    ON_NurbsCurve open, flagged;
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setNurbsData(2, false, false, false, cps, knots, none, 0.0, 0.0);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbSpline_To_ON_NurbsCurve(spline, open, nullptr), 1);
    // The same control points and knots, with the closed and periodic flags set, must give the
    // same knots and the same points.
    spline->setNurbsData(2, false, true, true, cps, knots, none, 0.0, 0.0);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbSpline_To_ON_NurbsCurve(spline, flagged, nullptr), 1);
    EXPECT_EQ(KnotsOf(open), KnotsOf(flagged));
    EXPECT_TRUE(PointsNear(open.PointAt(1.5), flagged.PointAt(1.5), 0.0));
}

TEST(ReadNurbs, SplineWithoutDataIsRefusedAndTheCurveKept)
{
    ErrorTextGuard guard;
    ON_NurbsCurve curve;
    // The curve starts as a valid 3D clamped curve of order 2 with 2 control points. After the
    // refusal it must still have those 2 points.
    ASSERT_TRUE(
        curve.CreateClampedUniformNurbs(3, 2, 2, std::vector<ON_3dPoint>{{0, 0, 0}, {1, 0, 0}}.data()));
    EXPECT_EQ(QVLDDOpenNURBS::OdDbSpline_To_ON_NurbsCurve(OdDbSpline::createObject(), curve, nullptr), 0);
    EXPECT_EQ(ErrorText(), L"Invalid NURBS curve");
    EXPECT_EQ(curve.CVCount(), 2);
}

TEST(ReadNurbs, FullEllipseIsTheExactRationalEllipse)
{
    // A major axis of length 2 with a ratio of 0.5 gives radii 2 and 1. The full ellipse becomes a
    // degree-2 rational curve with 9 control points over [0, 2π].
    OdDbEllipsePtr entity = MakeEllipse(P(0, 0), OdGeVector3d(2, 0, 0), 0.5);
    ON_NurbsCurve curve;
    ON_Ellipse ellipse;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbEllipse_To_ON_NurbsCurve(entity, curve, nullptr), 1);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbEllipse_To_ON_Ellipse(entity, ellipse, nullptr), 1);
    EXPECT_TRUE(curve.IsRational());
    EXPECT_EQ(curve.Order(), 3);
    EXPECT_EQ(curve.CVCount(), 9);
    EXPECT_EQ(curve.Domain()[0], 0.0);
    EXPECT_NEAR(curve.Domain()[1], 2 * ON_PI, 1e-15);
    EXPECT_TRUE(PointsNear(ellipse.plane.origin, ON_3dPoint(0, 0, 0), 0.0));
    EXPECT_TRUE(PointsNear(ON_3dPoint(ellipse.plane.zaxis), ON_3dPoint(0, 0, 1), 0.0));
    EXPECT_EQ(ellipse.Radius(0), 2.0);
    EXPECT_EQ(ellipse.Radius(1), 1.0);
}

TEST(ReadNurbs, EllipticalArcIsTheCurveBetweenItsParameters)
{
    struct Case
    {
        const char* name;
        OdDbEllipsePtr ellipse;
    };
    const OdGeVector3d tilted = OdGeVector3d(1, 1, 1).normal();
    // The arcs cover these cases: a span inside one turn, a start past the end that crosses
    // parameter 0, a sweep of 2π − 0.1 from 5.0 to 4.9, and a plane turned off the xy plane.
    const Case cases[] = {
        {"inside one turn", MakeEllipse(P(1, 2, 3), OdGeVector3d(4, 0, 0), 0.5, 0.5, 2.0)},
        {"across the parameter origin",
         MakeEllipse(P(0, 0), OdGeVector3d(0, 3, 0), 0.25, 1.5 * ON_PI, 0.5 * ON_PI)},
        {"most of a turn", MakeEllipse(P(0, 0), OdGeVector3d(2, 0, 0), 0.9, 5.0, 4.9)},
        {"tilted plane", MakeEllipse(P(-1, 0, 2), OdGeVector3d(1, -1, 0), 0.3, 2.0, 0.2, tilted)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const OdDbEllipse& e = *c.ellipse;
        ON_NurbsCurve curve;
        ASSERT_EQ(QVLDDOpenNURBS::OdDbEllipse_To_ON_NurbsCurve(c.ellipse, curve, nullptr), 1);
        ASSERT_TRUE(curve.IsValid());
        // The tolerance grows with the size of the coordinates. For the first case it is 4 + |(1,
        // 2, 3)| = 4 + √14 ≈ 7.74, times 1e−12.
        const double size = e.majorAxis().length() + e.center().asVector().length();
        EXPECT_TRUE(PointsNear(curve.PointAtStart(), EllipsePoint(e, e.startParam()), 1e-12 * size));
        EXPECT_TRUE(PointsNear(curve.PointAtEnd(), EllipsePoint(e, e.endParam()), 1e-12 * size));
        EXPECT_NEAR(curve.Domain()[0], e.startParam(), 1e-15);
        EXPECT_NEAR(curve.Domain()[1], e.endParam(), 1e-12);

        // Every point of the curve lies on the ellipse, inside the arc.
        const ON_Interval domain = curve.Domain();
        // There are 65 evenly spaced samples, including both ends of the domain.
        for (int i = 0; i <= 64; ++i)
        {
            const ON_3dPoint p = curve.PointAt(domain[0] + (domain[1] - domain[0]) * i / 64.0);
            const EllipseCoordinates at = Locate(e, p);
            EXPECT_NEAR(at.u * at.u + at.v * at.v, 1.0, 1e-12);
            EXPECT_NEAR(at.off, 0.0, 1e-12 * size);
            // The sample's angle is measured from the arc's start and wrapped into [0, 2π). For
            // example, a start of 1.5π and a sample at 0.25π give −1.25π + 2π = 0.75π, which must
            // not exceed the sweep.
            double param = std::atan2(at.v, at.u) - e.startParam();
            param -= 2 * ON_PI * std::floor(param / (2 * ON_PI));
            EXPECT_LE(param, e.endParam() - e.startParam() + 1e-9) << "sample " << i;
        }
    }
}

TEST(ReadNurbs, EllipticalArcAsAnEllipseIsItsWholeEllipse)
{
    ON_Ellipse ellipse;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbEllipse_To_ON_Ellipse(
                  MakeEllipse(P(0, 0), OdGeVector3d(3, 0, 0), 0.5, 1.0, 2.0), ellipse, nullptr),
              1);
    // An arc read as an ON_Ellipse gives its whole ellipse: radius 3 for the major axis and 3 ·
    // 0.5 = 1.5 for the minor axis.
    EXPECT_EQ(ellipse.Radius(0), 3.0);
    EXPECT_EQ(ellipse.Radius(1), 1.5);
}

TEST(ReadNurbs, DispatchForwardsSplinesAndEllipsesOnly)
{
    ErrorTextGuard guard;
    ON_NurbsCurve curve;
    EXPECT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_NurbsCurve(MakeEllipse(P(0, 0), OdGeVector3d(1, 0, 0), 1.0),
                                                          curve, nullptr),
              1);
    EXPECT_EQ(curve.CVCount(), 9); // an ellipse with equal axes stays a NURBS curve
    // A circle is refused even though an ellipse with equal axes is accepted. The refusal leaves
    // the previous 9-point curve in place.
    EXPECT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_NurbsCurve(MakeCircle(P(0, 0), 1.0), curve, nullptr), 0);
    EXPECT_EQ(ErrorText(), L"Entity is not a NURBS curve");
    EXPECT_EQ(curve.CVCount(), 9);
}
