// Filling entities from openNURBS values: arcs in their own coordinate system, spline data,
// closed and open polylines, polyface face records, 3D faces and 2D solids.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "WriteTestSupport.h"

using namespace ddbridge_test;

namespace
{
constexpr double kPi = 3.141592653589793;

double Dot(const OdGeVector3d& a, const OdGeVector3d& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A zero-length vector would divide by zero, so every caller here passes a nonzero direction.
OdGeVector3d Unit(const OdGeVector3d& v)
{
    const double length = std::sqrt(Dot(v, v));
    return OdGeVector3d(v.x / length, v.y / length, v.z / length);
}

// The drawing format's x axis for a normal, worked out here on its own.
OdGeVector3d ExpectedXAxis(const OdGeVector3d& n)
{
    // Both in-plane components must be strictly below 1/64, so a component of exactly 1/64 takes
    // the other branch.
    const bool nearZ = std::fabs(n.x) < 1.0 / 64.0 && std::fabs(n.y) < 1.0 / 64.0;
    const OdGeVector3d a = nearZ ? OdGeVector3d(0, 1, 0) : OdGeVector3d(0, 0, 1);
    // Cross product a x n written out and normalised. For n = (0,0,1), a is (0,1,0) and the result
    // is (1,0,0); for n = (0,0,-1) it is (-1,0,0), as the first two cases expect.
    return Unit(OdGeVector3d(a.y * n.z - a.z * n.y, a.z * n.x - a.x * n.z, a.x * n.y - a.y * n.x));
}

// Counter-clockwise angle about n from x to d, in [0, 2 pi).
double AngleAbout(const OdGeVector3d& n, const OdGeVector3d& x, const OdGeVector3d& d)
{
    // y = n x x completes a right-handed frame, so positive angles turn counter-clockwise when
    // seen from the tip of n.
    const OdGeVector3d y(n.y * x.z - n.z * x.y, n.z * x.x - n.x * x.z, n.x * x.y - n.y * x.x);
    // atan2 gives a value in (-pi, pi]. A direction along -y gives -pi/2, which the shift below
    // turns into 3 pi/2.
    double angle = std::atan2(Dot(d, y), Dot(d, x));
    if (angle < 0)
        angle += 2 * kPi;
    return angle;
}

TEST(ArcConverter, StartAngleIsMeasuredAgainstTheArbitraryAxisOfTheNormal)
{
    // Each case pairs an openNURBS normal and angle interval with the x axis that the drawing's
    // angle must be measured from.
    struct Case
    {
        ON_3dVector normal;
        ON_Interval angles;
        OdGeVector3d xAxis; // what the axis rule gives
    } cases[] = {
        {{0, 0, 1}, {kPi / 2, kPi}, {1, 0, 0}},
        {{0, 0, -1}, {kPi / 2, kPi}, {-1, 0, 0}},
        // 0.02 is not below 1/64: the world z axis is crossed with the normal.
        {{0.02, 0, 0.9998}, {0.3, 2.0}, ExpectedXAxis({0.02, 0, 0.9998})},
        {{0.01, 0.01, 0.9999}, {0.3, 2.0}, ExpectedXAxis(Unit({0.01, 0.01, 0.9999}))},
        // Exactly 1/64 is not below 1/64 either.
        {{1.0 / 64.0, 0, std::sqrt(1 - 1.0 / 4096.0)},
         {1.0, 4.0},
         ExpectedXAxis({1.0 / 64.0, 0, std::sqrt(1 - 1.0 / 4096.0)})},
        {{1, 1, 1}, {-1.0, 1.5}, ExpectedXAxis(Unit({1, 1, 1}))},
        {{0, 0, 1}, {0.5, 0.5 + 2 * kPi}, {1, 0, 0}},
    };
    EXPECT_NEAR(cases[2].xAxis.y, 1.0, 1e-3); // (0,0,1) x n lies along y for a normal near x-z
    EXPECT_NEAR(cases[3].xAxis.x, 1.0, 1e-3); // (0,1,0) x n lies along x near the z axis

    for (const Case& c : cases)
    {
        // The expected start angle comes from the arc's real start point, not from c.angles, so
        // the check does not depend on the x axis the openNURBS plane picked for this normal.
        const ON_Circle circle(ON_Plane(ON_3dPoint(1, 2, 3), c.normal), 2.0);
        const ON_Arc arc(circle, c.angles);
        OdDbArcPtr entity = OdDbArc::createObject();
        ASSERT_EQ(QVLDDOpenNURBS::ON_Arc_To_OdDbArc(arc, entity), 1);

        // Normals such as (1,1,1) are not unit length; the entity's normal is compared with the
        // normalised one.
        const OdGeVector3d n = Unit(QVLDDOpenNURBS::GetOdGeVector3d(c.normal));
        const OdGeVector3d start = Unit(QVLDDOpenNURBS::GetOdGeVector3d(arc.StartPoint() - arc.Center()));
        const double expectedStart = AngleAbout(n, c.xAxis, start);
        EXPECT_NEAR(entity->startAngle(), expectedStart, 1e-12);
        // The end angle is the start plus the sweep and is not wrapped: the full-turn case expects
        // start + 2 pi, and the (-1, 1.5) case expects start + 2.5.
        EXPECT_NEAR(entity->endAngle(), expectedStart + c.angles.Length(), 1e-12);
        EXPECT_NEAR(entity->radius(), 2.0, 1e-15);
        EXPECT_TRUE(entity->normal().isEqualTo(n));
        EXPECT_TRUE(entity->center().isEqualTo(OdGePoint3d(1, 2, 3)));
        // The entity draws the same arc: its end points are the arc's.
        OdGePoint3d entityStart, entityEnd;
        ASSERT_EQ(entity->getStartPoint(entityStart), eOk);
        ASSERT_EQ(entity->getEndPoint(entityEnd), eOk);
        EXPECT_LT(entityStart.distanceTo(QVLDDOpenNURBS::GetOdGePoint3d(arc.StartPoint())), 1e-12);
        EXPECT_LT(entityEnd.distanceTo(QVLDDOpenNURBS::GetOdGePoint3d(arc.EndPoint())), 1e-12);
    }
}

TEST(ArcConverter, PlaneAxisOfAnyLengthGivesAUnitNormal)
{
    // Setting zaxis after construction leaves the plane with a z axis of length 2, while the
    // entity must still get exactly (0,0,1).
    ON_Circle circle(ON_Plane(ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 1)), 1.0);
    circle.plane.zaxis = ON_3dVector(0, 0, 2);
    OdDbArcPtr entity = OdDbArc::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_Arc_To_OdDbArc(ON_Arc(circle, ON_Interval(0, 1)), entity), 1);
    EXPECT_EQ(entity->normal(), OdGeVector3d(0, 0, 1));
    EXPECT_NEAR(entity->startAngle(), 0.0, 1e-15);
}

TEST(ArcConverter, DegenerateArcFailsWithTheSdkReason)
{
    // The guard's untouched text is what remains when nothing is stored, so any other text shows
    // the failure recorded a reason.
    ErrorTextGuard guard;
    ON_Circle circle;
    // A zero z axis leaves the plane without a normal, and the converter must return 0.
    circle.plane.zaxis = ON_3dVector(0, 0, 0);
    OdDbArcPtr entity = OdDbArc::createObject();
    EXPECT_EQ(QVLDDOpenNURBS::ON_Arc_To_OdDbArc(ON_Arc(circle, ON_Interval(0, 1)), entity), 0);
    EXPECT_NE(Text(QVLDDOpenNURBS::GetError()), L"<untouched>");
}

TEST(CircleConverter, CentreRadiusAndNormal)
{
    // A normal along y checks a plane other than the default one.
    const ON_Circle circle(ON_Plane(ON_3dPoint(5, 6, 7), ON_3dVector(0, 1, 0)), 4.5);
    OdDbCirclePtr entity = OdDbCircle::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_Circle_To_OdDbCircle(circle, entity), 1);
    EXPECT_EQ(entity->center(), OdGePoint3d(5, 6, 7));
    EXPECT_EQ(entity->radius(), 4.5);
    EXPECT_EQ(entity->normal(), OdGeVector3d(0, 1, 0));
}

// Degree 3 with 4 control points, so openNURBS needs order + count - 2 = 6 knots. Control point i
// is (i, i*i, 0). When rational is set, points given as 3d get weight 1, which the rational test
// relies on for its untouched points.
ON_NurbsCurve Cubic(bool rational)
{
    ON_NurbsCurve curve(3, rational, 4, 4);
    const double knots[] = {0, 0, 0, 1, 1, 1};
    for (int k = 0; k < 6; ++k)
        curve.SetKnot(k, knots[k]);
    for (int i = 0; i < 4; ++i)
        curve.SetCV(i, ON_3dPoint(i, i * i, 0));
    return curve;
}

TEST(SplineConverter, KnotsGetTheirFirstAndLastOnceMoreAndWeightsGoAlong)
{
    OdDbSplinePtr spline = OdDbSpline::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_NurbsCurve_To_OdDbSpline(Cubic(false), spline), 1);
    int degree = 0;
    bool rational = true, closed = true, periodic = true;
    OdGePoint3dArray points;
    OdGeDoubleArray knots, weights;
    double pointTol = -1, knotTol = -1;
    // The out values start as true or -1, so each check below shows that the call wrote them.
    spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
    EXPECT_EQ(degree, 3);
    EXPECT_FALSE(rational);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(periodic);
    // The 6 openNURBS knots become 8 (count + order): the first and the last value each appear
    // once more.
    ASSERT_EQ(knots.length(), 8u);
    const double expectedKnots[] = {0, 0, 0, 0, 1, 1, 1, 1};
    for (unsigned int k = 0; k < 8; ++k)
        EXPECT_EQ(knots[k], expectedKnots[k]);
    // A non-rational curve still yields one weight of 1 per control point.
    ASSERT_EQ(weights.length(), 4u);
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(weights[i], 1.0);
    ASSERT_EQ(points.length(), 4u);
    // Control point 2 is (2, 2*2, 0).
    EXPECT_EQ(points[2], OdGePoint3d(2, 4, 0));
}

TEST(SplineConverter, RationalControlPointIsEuclideanWithItsWeight)
{
    ON_NurbsCurve curve = Cubic(true);
    // A 4d point is homogeneous: (2,4,6) divided by weight 2 gives the Euclidean point (1,2,3).
    curve.SetCV(1, ON_4dPoint(2, 4, 6, 2));
    OdDbSplinePtr spline = OdDbSpline::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_NurbsCurve_To_OdDbSpline(curve, spline), 1);
    EXPECT_TRUE(spline->isRational());
    OdGePoint3d point;
    ASSERT_EQ(spline->getControlPointAt(1, point), eOk);
    EXPECT_EQ(point.x, 1.0);
    EXPECT_EQ(point.y, 2.0);
    EXPECT_EQ(point.z, 3.0);
    EXPECT_EQ(spline->weightAt(1), 2.0);
    EXPECT_EQ(spline->weightAt(0), 1.0);
}

TEST(SplineConverter, WeightZeroIsRefusedAndTheSplineKeepsNoData)
{
    ErrorTextGuard guard;
    ON_NurbsCurve curve = Cubic(true);
    // A weight of 0 leaves no Euclidean point to divide out.
    curve.SetCV(2, ON_4dPoint(1, 1, 0, 0));
    OdDbSplinePtr spline = OdDbSpline::createObject();
    EXPECT_EQ(QVLDDOpenNURBS::ON_NurbsCurve_To_OdDbSpline(curve, spline), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"Control point 2 of the NURBS curve has weight 0");
    // The refusal happens before any data is set, so the spline is left with no control points.
    EXPECT_EQ(spline->numControlPoints(), 0);
}

TEST(SplineConverter, CurveWithoutDataFailsWithTheSdkReason)
{
    ErrorTextGuard guard;
    OdDbSplinePtr spline = OdDbSpline::createObject();
    // A default-constructed curve has no control points or knots.
    EXPECT_EQ(QVLDDOpenNURBS::ON_NurbsCurve_To_OdDbSpline(ON_NurbsCurve(), spline), 0);
    EXPECT_NE(Text(QVLDDOpenNURBS::GetError()), L"<untouched>");
}

ON_Polyline PolylineOf(std::initializer_list<ON_3dPoint> points)
{
    ON_Polyline polyline;
    for (const ON_3dPoint& p : points)
        polyline.Append(p);
    return polyline;
}

// A polyline counts as closed only when its last point equals its first and it has at least four
// points; only then is the repeated end dropped.
TEST(PolylineConverter, ClosedPolylineDropsItsRepeatedEndPoint)
{
    struct Case
    {
        ON_Polyline polyline;
        int vertices;
        bool closed;
    } cases[] = {
        {PolylineOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}), 4, true},
        // Three points whose last equals the first enclose nothing: open, all kept.
        {PolylineOf({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}), 3, false},
        {PolylineOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}}), 4, false},
        {PolylineOf({}), 0, false},
    };
    for (const Case& c : cases)
    {
        OdDb3dPolylinePtr entity = OdDb3dPolyline::createObject();
        ASSERT_EQ(QVLDDOpenNURBS::ON_Polyline_To_OdDb3dPolyline(c.polyline, entity), 1);
        EXPECT_EQ(entity->numVertices(), c.vertices);
        EXPECT_EQ(entity->isClosed(), c.closed);
    }
}

// The vertex iterator yields both mesh vertices and face records; the cast skips the vertices. The
// records hold 1-based vertex numbers, with 0 for an unused fourth corner.
std::vector<std::array<OdInt16, 4>> FaceRecords(const OdDbPolyFaceMeshPtr& mesh)
{
    std::vector<std::array<OdInt16, 4>> records;
    for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
    {
        OdDbFaceRecordPtr face = OdDbFaceRecord::cast(it->entity());
        if (face.isNull())
            continue;
        records.push_back(
            {face->getVertexAt(0), face->getVertexAt(1), face->getVertexAt(2), face->getVertexAt(3)});
    }
    return records;
}

TEST(PolyFaceMeshConverter, TrianglesGetZeroAsFourthCornerAndQuadsKeepIt)
{
    ON_Mesh mesh;
    for (int v = 0; v < 4; ++v)
        mesh.SetVertex(v, ON_3dPoint(v % 2, v / 2, 0.5));
    mesh.SetTriangle(0, 0, 1, 2);
    mesh.SetQuad(1, 0, 1, 3, 2);
    OdDbPolyFaceMeshPtr entity = OdDbPolyFaceMesh::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_Mesh_To_OdDbPolyFaceMesh(mesh, entity), 1);
    EXPECT_EQ(entity->numVertices(), 4);
    EXPECT_EQ(entity->numFaces(), 2);
    // Triangle 0,1,2 becomes 1,2,3 with a fourth entry of 0. Quad 0,1,3,2 becomes 1,2,4,3.
    const std::vector<std::array<OdInt16, 4>> expected = {{1, 2, 3, 0}, {1, 2, 4, 3}};
    EXPECT_EQ(FaceRecords(entity), expected);

    // A mesh with vertices and no faces still converts.
    ON_Mesh verticesOnly;
    verticesOnly.SetVertex(0, ON_3dPoint(1, 2, 3));
    OdDbPolyFaceMeshPtr bare = OdDbPolyFaceMesh::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_Mesh_To_OdDbPolyFaceMesh(verticesOnly, bare), 1);
    EXPECT_EQ(bare->numVertices(), 1);
    EXPECT_EQ(bare->numFaces(), 0);
}

TEST(PolyFaceMeshConverter, FaceNamingAMissingVertexIsRefusedBeforeAnythingIsAdded)
{
    ErrorTextGuard guard;
    ON_Mesh mesh = TwoTriangles(false);
    // The mesh has 4 vertices, so index 4 is one past the last one.
    mesh.m_F[1].vi[1] = 4;
    OdDbPolyFaceMeshPtr entity = OdDbPolyFaceMesh::createObject();
    EXPECT_EQ(QVLDDOpenNURBS::ON_Mesh_To_OdDbPolyFaceMesh(mesh, entity), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()),
              L"Invalid mesh: face 1 refers to a vertex outside its 4 vertices");
    // The check runs before any vertex is added, so the entity stays empty.
    EXPECT_EQ(entity->numVertices(), 0);
    // A negative index is refused as well. Only the result is checked here, not the message.
    mesh.m_F[1].vi[1] = -1;
    EXPECT_EQ(QVLDDOpenNURBS::ON_Mesh_To_OdDbPolyFaceMesh(mesh, entity), 0);
}

ON_3dPointArray Corners(int count)
{
    // Point i is (i, 10i, 100i), which is the same as p[i] in the face and solid test.
    ON_3dPointArray points;
    for (int i = 0; i < count; ++i)
        points.Append(ON_3dPoint(i, 10 * i, 100 * i));
    return points;
}

TEST(FaceAndSolidConverters, CornersFromTheFirstFourPoints)
{
    const OdGePoint3d p[5] = {{0, 0, 0}, {1, 10, 100}, {2, 20, 200}, {3, 30, 300}, {4, 40, 400}};
    struct Case
    {
        int points;
        int face[4];
        int solid[4];
    } cases[] = {
        {3, {0, 1, 2, 2}, {0, 1, 2, 2}}, {4, {0, 1, 2, 3}, {0, 1, 3, 2}}, {5, {0, 1, 2, 3}, {0, 1, 3, 2}}};
    for (const Case& c : cases)
    {
        OdDbFacePtr face = OdDbFace::createObject();
        OdDbSolidPtr solid = OdDbSolid::createObject();
        ASSERT_EQ(QVLDDOpenNURBS::Points_To_OdDbFace(Corners(c.points), face), 1);
        ASSERT_EQ(QVLDDOpenNURBS::Points_To_OdDbSolid(Corners(c.points), solid), 1);
        for (OdUInt16 k = 0; k < 4; ++k)
        {
            OdGePoint3d corner;
            face->getVertexAt(k, corner);
            EXPECT_EQ(corner, p[c.face[k]]) << c.points << " points, face corner " << k;
            solid->getPointAt(k, corner);
            EXPECT_EQ(corner, p[c.solid[k]]) << c.points << " points, solid point " << k;
        }
    }
}

TEST(FaceAndSolidConverters, FewerThanThreePointsAreRefusedWithTheirMessage)
{
    ErrorTextGuard guard;
    OdDbFacePtr face = OdDbFace::createObject();
    // A corner is set before the call so the test can show that a refused call leaves the face
    // unchanged.
    face->setVertexAt(0, OdGePoint3d(9, 9, 9));
    EXPECT_EQ(QVLDDOpenNURBS::Points_To_OdDbFace(Corners(2), face), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"Face needs three or more points");
    OdGePoint3d corner;
    face->getVertexAt(0, corner);
    EXPECT_EQ(corner, OdGePoint3d(9, 9, 9));

    OdDbSolidPtr solid = OdDbSolid::createObject();
    // Zero points fail the same way as two points.
    EXPECT_EQ(QVLDDOpenNURBS::Points_To_OdDbSolid(Corners(0), solid), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"Solid needs three or more points");
}

TEST(PointAndLineConverters, CopyTheirCoordinates)
{
    OdDbPointPtr point = OdDbPoint::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_Point_To_OdDbPoint(ON_Point(1, -2, 3), point), 1);
    EXPECT_EQ(point->position(), OdGePoint3d(1, -2, 3));
    OdDbLinePtr line = OdDbLine::createObject();
    ASSERT_EQ(QVLDDOpenNURBS::ON_Line_To_OdDbLine(ON_Line(ON_3dPoint(1, 2, 3), ON_3dPoint(4, 5, 6)), line),
              1);
    EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 5, 6));
}
} // namespace
