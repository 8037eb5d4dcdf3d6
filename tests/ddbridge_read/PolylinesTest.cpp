// Lightweight, 2D and 3D polylines as openNURBS polylines, and the dispatch by class name.
#include "ReadFixtures.h"

using namespace readtest;

namespace
{
// Copies the polyline's points into a vector so that two polylines can be compared point by point,
// as the world-coordinate test does with its two results.
std::vector<ON_3dPoint> PointsOf(const ON_Polyline& polyline)
{
    return std::vector<ON_3dPoint>(polyline.Array(), polyline.Array() + polyline.Count());
}

// The count is asserted first, so the loop never indexes past either vector. Each point must then
// lie within tolerance of its partner. The default of 0.0 demands exact equality, because
// PointsNear passes only when the distance is at most the tolerance.
void ExpectPoints(const ON_Polyline& polyline, const std::vector<ON_3dPoint>& expected,
                  double tolerance = 0.0)
{
    const std::vector<ON_3dPoint> actual = PointsOf(polyline);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(PointsNear(actual[i], expected[i], tolerance)) << "point " << i;
}
} // namespace

TEST(ReadPolylines, OnePointPerVertexClosedByRepeatingTheFirst)
{
    // One table row per polyline kind and edge case. Each row is read through both the curve entry
    // point and the polyline entry point, and both must give the same points.
    struct Case
    {
        const char* name;
        OdDbEntityPtr entity;
        std::vector<ON_3dPoint> expected;
    };
    // A closed input gains its first point again at the end, even when its last vertex already
    // equals the first. That case ends with two (0, 0, 0) points, four points in all. A bulge of
    // 1.0 still yields only the two end vertices. A 2D polyline's vertex z of 7 is replaced by the
    // elevation 5. An empty closed polyline gives no points.
    const Case cases[] = {
        {"lightweight closed",
         MakeLwPolyline({{0, 0}, {1, 0}, {1, 1}}, true),
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}},
        {"lightweight open",
         MakeLwPolyline({{0, 0}, {1, 0}, {1, 1}}, false),
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"bulge gives the chord",
         MakeLwPolyline({{0, 0}, {2, 0}}, false, {1.0, 0.0}),
         {{0, 0, 0}, {2, 0, 0}}},
        {"empty, closed", MakeLwPolyline({}, true), {}},
        {"closed with last equal to first",
         MakeLwPolyline({{0, 0}, {1, 0}, {0, 0}}, true),
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"2D at elevation 5", Make2dPolyline({P(0, 0, 7), P(3, 4, 7)}, 5.0, false), {{0, 0, 5}, {3, 4, 5}}},
        {"2D closed",
         Make2dPolyline({P(0, 0), P(3, 0), P(3, 4)}, 0.0, true),
         {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 0, 0}}},
        {"3D",
         Make3dPolyline({P(0, 0, 0), P(1, 2, 3), P(-1, 0, 9)}, false),
         {{0, 0, 0}, {1, 2, 3}, {-1, 0, 9}}},
        {"3D closed", Make3dPolyline({P(0, 0, 0), P(1, 2, 3)}, true), {{0, 0, 0}, {1, 2, 3}, {0, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        // Names the case in any failure, since every case runs inside the same test.
        SCOPED_TRACE(c.name);
        ON_PolylineCurve curve;
        ON_Polyline polyline;
        // ASSERT inside the loop returns from the whole test, so a failing case also skips every
        // case after it.
        ASSERT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_PolylineCurve(c.entity, curve, nullptr), 1);
        ASSERT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_Polyline(c.entity, polyline, nullptr), 1);
        // m_pline is the point list inside ON_PolylineCurve, so it is checked with the same helper
        // as the plain polyline.
        ExpectPoints(curve.m_pline, c.expected);
        ExpectPoints(polyline, c.expected);
    }
}

TEST(ReadPolylines, TwoDPolylineOutsideTheXYPlaneComesBackInWorldCoordinates)
{
    // Normal (0, 0, -1): the drawing's x axis for it is (-1, 0, 0), so the vertex (1, 2) at
    // elevation 3 lies at (-1, 2, -3). Its lightweight twin reports the same world point.
    const OdGeVector3d down(0, 0, -1);
    ON_Polyline fromVertices, fromLightweight;
    ASSERT_EQ(QVLDDOpenNURBS::OdDb2dPolyline_To_ON_Polyline(Make2dPolyline({P(1, 2)}, 3.0, false, down),
                                                            fromVertices, nullptr),
              1);
    OdDbPolylinePtr lightweight = MakeLwPolyline({{1, 2}}, false);
    lightweight->setNormal(down);
    lightweight->setElevation(3.0);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbPolyline_To_ON_Polyline(lightweight, fromLightweight, nullptr), 1);
    // The small tolerance absorbs rounding from mapping the vertex out of the polyline's own plane
    // into world coordinates.
    ExpectPoints(fromVertices, {{-1, 2, -3}}, 1e-15);
    // The lightweight result is compared with the 2D result rather than with literal numbers, so
    // the two readers must agree with each other.
    ExpectPoints(fromLightweight, PointsOf(fromVertices), 1e-15);
}

TEST(ReadPolylines, VerticesInADrawingAreOpenedThroughTheirIds)
{
    TestDrawing drawing;
    // Adding the polyline to a drawing gives its vertices object ids, so the reader must open each
    // vertex through its id.
    OdDb3dPolylinePtr polyline = drawing.add(Make3dPolyline({P(0, 0, 0), P(1, 1, 1), P(2, 0, 0)}, false));
    // An erased vertex is passed over.
    OdDbObjectIteratorPtr it = polyline->vertexIterator();
    // Steps past the first vertex, so the second one, (1, 1, 1), is erased. The expected result
    // keeps only the first and third.
    it->step();
    it->entity(OdDb::kForWrite)->erase();
    ON_Polyline result;
    ASSERT_EQ(QVLDDOpenNURBS::OdDb3dPolyline_To_ON_Polyline(polyline, result, nullptr), 1);
    ExpectPoints(result, {{0, 0, 0}, {2, 0, 0}});
}

TEST(ReadPolylines, DispatchRefusesOtherClassesAndLeavesTheOutput)
{
    ErrorTextGuard guard;
    ON_Polyline polyline;
    // Seeds the output with one point so the test can tell whether a refused entity clears or
    // changes it.
    polyline.Append(ON_3dPoint(9, 9, 9));
    ON_3dmObjectAttributes attributes;
    // A marker value in the attributes, which a refused entity must leave as it was.
    attributes.m_url = L"kept";
    EXPECT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_Polyline(MakeLine(P(0, 0), P(1, 1)), polyline, &attributes),
              0);
    EXPECT_EQ(ErrorText(), L"Entity is not a polyline");
    EXPECT_EQ(polyline.Count(), 1);
    EXPECT_EQ(attributes.m_url, L"kept");
}
