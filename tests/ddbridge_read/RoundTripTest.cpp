// Geometry written into a drawing by the write road and read back by the read road comes back
// as it was, within 1e-12 of the model's size.
#include <cmath>

#include "ReadFixtures.h"

using namespace readtest;

namespace
{
// Roughly the extent of the coordinates used below, so kTolerance is an absolute 1e-10.
constexpr double kModelSize = 100.0;
constexpr double kTolerance = 1e-12 * kModelSize;

// Normals may come back scaled, so both sides are reduced to unit length before comparing. A zero
// vector would divide by zero. The result is an ON_3dPoint so PointsNear can compare it.
ON_3dPoint Unit(const ON_3dVector& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return ON_3dPoint(v.x / length, v.y / length, v.z / length);
}
} // namespace

TEST(RoundTrip, LinesCirclesAndArcs)
{
    TestDrawing drawing;
    const ON_Line line(ON_3dPoint(-12.5, 3.25, 7), ON_3dPoint(88, -41.125, 0.5));
    // The circle's normal (0.2, -0.4, 0.9) is not of unit length, which is why the check below
    // compares unit vectors with an absolute 1e-12.
    const ON_Circle circle(ON_Plane(ON_3dPoint(10, 20, 30), ON_3dVector(0.2, -0.4, 0.9)), 17.5);
    // The arc runs from 0.7 to 3.9 radians. Centre, radius and normal do not fix those angles, so
    // the start, mid and end points are compared as well.
    const ON_Arc arc(ON_Circle(ON_Plane(ON_3dPoint(-5, 6, -7), ON_3dVector(-0.3, 0.1, -0.8)), 42.0),
                     ON_Interval(0.7, 3.9));
    ASSERT_EQ(QVLDDOpenNURBS::AddLine(drawing.db, line, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(QVLDDOpenNURBS::AddCircle(drawing.db, circle, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(QVLDDOpenNURBS::AddArc(drawing.db, arc, nullptr, nullptr, nullptr), 1);

    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;
    ON_ClassArray<ON_Arc> arcs;
    // One set holds all three entities, and each reader takes only its own kind, so each array
    // ends with exactly one element.
    ASSERT_EQ(QVLDDOpenNURBS::GetLinesFromSelectionSet(drawing.all(), lines, nullptr, 1), 1);
    ASSERT_EQ(QVLDDOpenNURBS::GetCirclesFromSelectionSet(drawing.all(), circles, nullptr, 1), 1);
    ASSERT_EQ(QVLDDOpenNURBS::GetArcsFromSelectionSet(drawing.all(), arcs, nullptr, 1), 1);
    ASSERT_EQ(lines.Count(), 1);
    ASSERT_EQ(circles.Count(), 1);
    ASSERT_EQ(arcs.Count(), 1);

    EXPECT_TRUE(PointsNear(lines[0].from, line.from, kTolerance));
    EXPECT_TRUE(PointsNear(lines[0].to, line.to, kTolerance));

    EXPECT_TRUE(PointsNear(circles[0].Center(), circle.Center(), kTolerance));
    EXPECT_NEAR(circles[0].Radius(), circle.Radius(), kTolerance);
    EXPECT_TRUE(PointsNear(Unit(circles[0].Normal()), Unit(circle.Normal()), 1e-12));

    EXPECT_TRUE(PointsNear(arcs[0].Center(), arc.Center(), kTolerance));
    EXPECT_NEAR(arcs[0].Radius(), arc.Radius(), kTolerance);
    EXPECT_TRUE(PointsNear(Unit(arcs[0].Normal()), Unit(arc.Normal()), 1e-12));
    EXPECT_TRUE(PointsNear(arcs[0].StartPoint(), arc.StartPoint(), kTolerance));
    EXPECT_TRUE(PointsNear(arcs[0].MidPoint(), arc.MidPoint(), kTolerance));
    EXPECT_TRUE(PointsNear(arcs[0].EndPoint(), arc.EndPoint(), kTolerance));
}

TEST(RoundTrip, NurbsCurvesKeepControlPointsWeightsAndKnots)
{
    // Dimension 3, rational, order 4 and six control points. openNURBS then needs 4 + 6 - 2 = 8
    // knots.
    ON_NurbsCurve rational(3, true, 4, 6);
    const double weights[] = {1.0, 2.0, 0.5, 1.5, 0.75, 1.0};
    const ON_3dPoint points[] = {{0, 0, 0},    {10, 25, 3}, {30, -15, 8},
                                 {55, 40, -2}, {80, 5, 0},  {100, 20, 10}};
    // Each end knot is repeated three times (order minus one), so the curve is clamped; the domain
    // is 0 to 4.
    const double knots[] = {0, 0, 0, 1.5, 2.25, 4, 4, 4};
    // Rational control points are stored homogeneously, as the position multiplied by the weight,
    // followed by the weight itself.
    for (int i = 0; i < 6; ++i)
        rational.SetCV(i, ON_4dPoint(points[i].x * weights[i], points[i].y * weights[i],
                                     points[i].z * weights[i], weights[i]));
    for (int k = 0; k < 8; ++k)
        rational.SetKnot(k, knots[k]);
    ASSERT_TRUE(rational.IsValid());
    ON_NurbsCurve plain;
    // A non-rational curve of order 3 through the same six points, with uniform knots two apart.
    ASSERT_TRUE(plain.CreateClampedUniformNurbs(3, 3, 6, points, 2.0));

    TestDrawing drawing;
    ASSERT_EQ(QVLDDOpenNURBS::AddNurbsCurve(drawing.db, rational, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(QVLDDOpenNURBS::AddNurbsCurve(drawing.db, plain, nullptr, nullptr, nullptr), 1);
    ON_ClassArray<ON_NurbsCurve> curves;
    ASSERT_EQ(QVLDDOpenNURBS::GetNurbsCurvesFromSelectionSet(drawing.all(), curves, nullptr, 1), 1);
    // The curves come back in the order they were added, so curves[c] lines up with originals[c].
    ASSERT_EQ(curves.Count(), 2);

    const ON_NurbsCurve* originals[] = {&rational, &plain};
    for (int c = 0; c < 2; ++c)
    {
        SCOPED_TRACE(c == 0 ? "rational" : "not rational");
        const ON_NurbsCurve& original = *originals[c];
        const ON_NurbsCurve& back = curves[c];
        ASSERT_EQ(back.Order(), original.Order());
        ASSERT_EQ(back.CVCount(), original.CVCount());
        EXPECT_EQ(back.IsRational(), original.IsRational());
        for (int i = 0; i < original.CVCount(); ++i)
        {
            ON_3dPoint p, q;
            ASSERT_TRUE(back.GetCV(i, p));
            ASSERT_TRUE(original.GetCV(i, q));
            EXPECT_TRUE(PointsNear(p, q, kTolerance)) << "control point " << i;
            // For the non-rational curve every weight is 1 on both sides.
            EXPECT_NEAR(back.Weight(i), original.Weight(i), 1e-15);
        }
        for (int k = 0; k < original.KnotCount(); ++k)
            EXPECT_EQ(back.Knot(k), original.Knot(k)) << "knot " << k;
        // For the rational curve, steps of 0.25 from 0 to 4 give 17 samples. The steps are exact
        // in binary, so the end of the domain is reached exactly.
        for (double t = original.Domain()[0]; t <= original.Domain()[1]; t += 0.25)
            EXPECT_TRUE(PointsNear(back.PointAt(t), original.PointAt(t), kTolerance)) << "t = " << t;
    }
}

TEST(RoundTrip, PolylinesOpenAndClosed)
{
    // The repeated point (12.5, 3, 1) checks that a zero-length segment is kept rather than
    // merged.
    ON_Polyline open;
    for (const ON_3dPoint& p :
         {ON_3dPoint(0, 0, 0), ON_3dPoint(12.5, 3, 1), ON_3dPoint(12.5, 3, 1), ON_3dPoint(40, -7, 2)})
        open.Append(p);
    ON_Polyline closed;
    // The closed polyline ends on its first point, and the count comparison checks that no extra
    // closing point is added.
    for (const ON_3dPoint& p :
         {ON_3dPoint(0, 0, 5), ON_3dPoint(100, 0, 5), ON_3dPoint(100, 50, 6), ON_3dPoint(0, 0, 5)})
        closed.Append(p);
    TestDrawing drawing;
    ASSERT_EQ(QVLDDOpenNURBS::AddPolyline(drawing.db, open, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(QVLDDOpenNURBS::AddPolyline(drawing.db, closed, nullptr, nullptr, nullptr), 1);
    ON_ClassArray<ON_Polyline> polylines;
    ASSERT_EQ(QVLDDOpenNURBS::GetPolylinesFromSelectionSet(drawing.all(), polylines, nullptr, 1), 1);
    ASSERT_EQ(polylines.Count(), 2);
    const ON_Polyline* originals[] = {&open, &closed};
    for (int c = 0; c < 2; ++c)
    {
        ASSERT_EQ(polylines[c].Count(), originals[c]->Count());
        for (int i = 0; i < polylines[c].Count(); ++i)
            EXPECT_TRUE(PointsNear(polylines[c][i], (*originals[c])[i], kTolerance)) << c << ": point " << i;
    }
}

TEST(RoundTrip, PolyfaceMeshKeepsVerticesAndFaces)
{
    ON_Mesh mesh;
    // A rectangular base with an apex at height 30: one quad and four triangles.
    const ON_3dPoint corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}, {50, 25, 30}};
    for (int i = 0; i < 5; ++i)
        mesh.SetVertex(i, corners[i]);
    mesh.SetQuad(0, 0, 3, 2, 1);
    mesh.SetTriangle(1, 0, 1, 4);
    mesh.SetTriangle(2, 1, 2, 4);
    mesh.SetTriangle(3, 2, 3, 4);
    mesh.SetTriangle(4, 3, 0, 4);
    ASSERT_TRUE(mesh.IsValid());

    TestDrawing drawing;
    ASSERT_EQ(QVLDDOpenNURBS::AddMesh(drawing.db, mesh, 0, nullptr, nullptr, nullptr), 1);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLDDOpenNURBS::GetMeshesFromSelectionSet(drawing.all(), meshes, nullptr, 1), 1);
    ASSERT_EQ(meshes.Count(), 1);
    const ON_Mesh& back = meshes[0];
    ASSERT_EQ(back.VertexCount(), mesh.VertexCount());
    ASSERT_EQ(back.FaceCount(), mesh.FaceCount());
    // A tolerance of 0, because the values pass through the single-precision vertex array on both
    // sides.
    for (int i = 0; i < mesh.VertexCount(); ++i)
        EXPECT_TRUE(PointsNear(MeshVertex(back, i), MeshVertex(mesh, i), 0.0)) << "vertex " << i;
    // All four indices are compared, including a triangle's repeated fourth one, so face order and
    // corner order must both survive.
    for (int f = 0; f < mesh.FaceCount(); ++f)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(back.m_F[f].vi[k], mesh.m_F[f].vi[k]) << "face " << f << " corner " << k;
}
