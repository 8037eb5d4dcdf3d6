// Curve queries: parameters, end points, points along the curve and the closed test.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingSdk.h"
#include "testsupport/GePoints.h"

using testsupport::expectPoint;

namespace
{
// Records a failure together with the parameter instead of aborting the test, then returns
// whatever the point holds, so later checks still run.
OdGePoint3d pointAt(const OdDbCurve& curve, double param)
{
    OdGePoint3d point;
    EXPECT_EQ(curve.getPointAtParam(param, point), eOk) << param;
    return point;
}

// Centre at the origin; parameters here are the angles themselves.
TEST(CurveQueries, ArcRunsCounterClockwiseAboutItsNormal)
{
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(2.0);
    arc->setStartAngle(0.0);
    arc->setEndAngle(OdaPI2);
    double start = 0, end = 0;
    arc->getStartParam(start);
    arc->getEndParam(end);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, OdaPI2);
    // At pi/4 on radius 2: (2 cos pi/4, 2 sin pi/4) = (sqrt 2, sqrt 2).
    expectPoint(pointAt(*arc, OdaPI / 4), OdGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0));
    EXPECT_FALSE(arc->isClosed());

    // About (0, 0, -1) the object x axis is (-1, 0, 0): the same angles lie mirrored.
    arc->setNormal(OdGeVector3d(0, 0, -1));
    OdGePoint3d p;
    arc->getStartPoint(p);
    expectPoint(p, OdGePoint3d(-2, 0, 0));
    arc->getEndPoint(p);
    // The object y axis, (0, 0, -1) x (-1, 0, 0), is still (0, 1, 0), so pi/2 still lands at (0,
    // 2, 0).
    expectPoint(p, OdGePoint3d(0, 2, 0));

    // An end angle below the start sweeps across angle 0; one of start + 2 pi is kept.
    arc->setStartAngle(3 * OdaPI2);
    arc->setEndAngle(OdaPI2);
    arc->getEndParam(end);
    // Start 3 pi/2 and end pi/2 give the end parameter pi/2 + 2 pi = 5 pi/2.
    EXPECT_NEAR(end, 5 * OdaPI2, 1e-12);
    arc->setStartAngle(1.0);
    arc->setEndAngle(1.0 + Oda2PI);
    arc->getEndParam(end);
    // A full turn is kept as start + 2 pi and is not folded back onto the start.
    EXPECT_EQ(end, 1.0 + Oda2PI);
    // A parameter past the end is refused with eInvalidInput, not extrapolated.
    EXPECT_EQ(arc->getPointAtParam(end + 0.1, p), eInvalidInput);
}

TEST(CurveQueries, EllipseParametersAndAngles)
{
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    // Centre (1, 1, 0), major axis of length 2 along x, ratio 0.5, so the minor axis is z x major
    // scaled to length 1; parameters run from 0 to pi.
    ellipse->set(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 0.0, OdaPI);
    EXPECT_TRUE(ellipse->minorAxis().isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_FALSE(ellipse->isClosed());
    // Parameter pi/2 is centre plus minor axis: (1, 1) + (0, 1) = (1, 2).
    expectPoint(pointAt(*ellipse, OdaPI2), OdGePoint3d(1, 2, 0));
    // The point at 45 degrees from the centre lies on the ellipse at a smaller parameter.
    const double param = ellipse->paramAtAngle(OdaPI / 4);
    const OdGePoint3d p = pointAt(*ellipse, param);
    // On the 45 degree ray from the centre, the x and y offsets are equal.
    EXPECT_NEAR(p.x - 1, p.y - 1, 1e-12);
    // angleAtParam undoes paramAtAngle.
    EXPECT_NEAR(ellipse->angleAtParam(param), OdaPI / 4, 1e-12);

    // With no start and end parameters the ellipse is whole, hence closed.
    ellipse->set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5);
    EXPECT_TRUE(ellipse->isClosed());
    // A major axis along the normal is refused with an exception.
    EXPECT_THROW(ellipse->set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(0, 0, 2), 0.5),
                 OdError);
}

TEST(CurveQueries, SplineEvaluatesItsNurbsData)
{
    OdDbSplinePtr spline = OdDbSpline::createObject();
    OdGePoint3dArray points;
    for (const auto& p :
         {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 0), OdGePoint3d(4, 0, 0)})
        points.append(p);
    OdGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
        knots.append(k);
    // Degree 3 with four control points and knots clamped at 0 and 1: a single cubic Bezier
    // segment on [0, 1].
    spline->setNurbsData(3, false, false, false, points, knots, OdGeDoubleArray(), 0.0, 0.0);
    double start = 0, end = 0;
    spline->getStartParam(start);
    spline->getEndParam(end);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 1.0);
    // (P0 + 3 P1 + 3 P2 + P3) / 8 gives x = (0 + 3 + 9 + 4) / 8 = 2 and y = (0 + 6 + 6 + 0) / 8 =
    // 1.5.
    expectPoint(pointAt(*spline, 0.5), OdGePoint3d(2, 1.5, 0)); // the Bezier midpoint
    OdGePoint3d p;
    spline->getEndPoint(p);
    expectPoint(p, OdGePoint3d(4, 0, 0));
    EXPECT_FALSE(spline->isClosed());

    // A rational quarter circle.
    OdGePoint3dArray quarter;
    for (const auto& q : {OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)})
        quarter.append(q);
    OdGeDoubleArray quarterKnots, weights;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
        quarterKnots.append(k);
    for (double w : {1.0, std::sqrt(0.5), 1.0})
        weights.append(w);
    // Degree 2, rational, with the middle weight sqrt 0.5: every point lies at distance 1 from the
    // origin.
    spline->setNurbsData(2, true, false, false, quarter, quarterKnots, weights, 0.0, 0.0);
    EXPECT_NEAR(pointAt(*spline, 0.3).asVector().length(), 1.0, 1e-12);

    // Data that does not fit together is refused and the spline keeps what it had.
    knots.removeLast();
    EXPECT_THROW(spline->setNurbsData(3, false, false, false, points, knots, OdGeDoubleArray(), 0, 0),
                 OdError);
    // Degree 2 is still the one the quarter circle set.
    EXPECT_EQ(spline->degree(), 2);
    // A spline with no data has no parameters to give.
    EXPECT_EQ(OdDbSpline::createObject()->getStartParam(start), eNotApplicable);
}

TEST(CurveQueries, PolylinesCountVerticesAndCloseBackToTheFirst)
{
    OdDbPolylinePtr pline = OdDbPolyline::createObject();
    pline->addVertexAt(0, OdGePoint2d(0, 0));
    // The bulge belongs to the segment from this vertex to the next: a bulge of 1 from (2, 0) to
    // (2, 2) is a half circle about (2, 1), counter-clockwise.
    pline->addVertexAt(1, OdGePoint2d(2, 0), 1.0);
    pline->addVertexAt(2, OdGePoint2d(2, 2));
    double end = 0;
    pline->getEndParam(end);
    // One parameter unit per segment: three vertices, open, end at 2.
    EXPECT_EQ(end, 2.0);
    // Halfway along that half circle from (2, 0), counter-clockwise about (2, 1) with radius 1, is
    // (3, 1).
    expectPoint(pointAt(*pline, 1.5), OdGePoint3d(3, 1, 0)); // halfway round the bulge
    pline->setClosed(true);
    pline->getEndParam(end);
    // Closing adds the segment back to the first vertex, so the end becomes 3.
    EXPECT_EQ(end, 3.0);
    expectPoint(pointAt(*pline, 3.0), OdGePoint3d(0, 0, 0));
    EXPECT_TRUE(pline->isClosed());
    // Only indices 0 to 2 exist.
    EXPECT_THROW(pline->getBulgeAt(3), OdError_InvalidIndex);

    OdDb3dPolylinePtr poly3d = OdDb3dPolyline::createObject();
    for (const auto& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 4), OdGePoint3d(3, 0, 4)})
    {
        OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
        vertex->setPosition(p);
        poly3d->appendVertex(vertex);
    }
    // A quarter of the first segment, from z 0 to z 4, is z = 1.
    expectPoint(pointAt(*poly3d, 0.25), OdGePoint3d(0, 0, 1));
    EXPECT_FALSE(poly3d->isClosed());
    poly3d->makeClosed();
    // Parameter 2.5 is halfway along the closing segment from (3, 0, 4) back to the origin.
    expectPoint(pointAt(*poly3d, 2.5), OdGePoint3d(1.5, 0, 2));

    OdDb2dPolylinePtr poly2d = OdDb2dPolyline::createObject();
    poly2d->setElevation(5.0);
    for (const auto& p : {OdGePoint3d(0, 0, 7), OdGePoint3d(3, 4, 7)})
    {
        OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        vertex->setPosition(p);
        poly2d->appendVertex(vertex);
    }
    OdGePoint3d start;
    poly2d->getStartPoint(start);
    expectPoint(start, OdGePoint3d(0, 0, 5)); // vertices lie at the polyline's elevation
    OdDb2dVertexPtr first = poly2d->vertexIterator()->entity();
    // The vertex keeps the z it was given; only the polyline's points use the elevation.
    EXPECT_EQ(first->position().z, 7.0);
}
} // namespace
