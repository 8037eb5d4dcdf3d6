// Points, lines, rays, construction lines and multilines as openNURBS geometry.
#include "ReadFixtures.h"

using namespace readtest;

namespace
{
// A multiline whose explosion the host refuses.
class UnexplodableMline : public OdDbMline
{
public:
    // Refuses every explode, which drives the readers into their explode-failure path.
    OdResult explode(OdRxObjectPtrArray&) const override { return eNotApplicable; }
};
} // namespace

TEST(ReadLines, StraightEntitiesBecomeSegments)
{
    struct Case
    {
        const char* name;
        OdDbEntityPtr entity;
        ON_3dPoint from, to;
    };
    // The ray's direction (0, 0, 5) is scaled to unit length, so the segment ends at base + (0, 0,
    // 1) = (1, 2, 4). The xline's direction (2, 0, 0) becomes (1, 0, 0), and the segment runs from
    // base + direction to base − direction, that is from (1, 0, 0) to (−1, 0, 0).
    const Case cases[] = {
        {"line", MakeLine(P(1, 2, 3), P(4, 5, 6)), {1, 2, 3}, {4, 5, 6}},
        {"line of length 0", MakeLine(P(1, 1, 1), P(1, 1, 1)), {1, 1, 1}, {1, 1, 1}},
        {"ray: one unit along", MakeRay(P(1, 2, 3), OdGeVector3d(0, 0, 5)), {1, 2, 3}, {1, 2, 4}},
        {"xline: ahead to behind", MakeXline(P(0, 0, 0), OdGeVector3d(2, 0, 0)), {1, 0, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ON_LineCurve curve;
        ON_Line line;
        int curveResult = 0, lineResult = 0;
        // The entity's class picks which reader pair to call. Anything that is neither a line nor
        // a ray is treated as the xline case.
        if (OdDbLinePtr l = OdDbLine::cast(c.entity))
        {
            curveResult = QVLDDOpenNURBS::OdDbLine_To_ON_LineCurve(l, curve, nullptr);
            lineResult = QVLDDOpenNURBS::OdDbLine_To_ON_Line(l, line, nullptr);
        }
        else if (OdDbRayPtr r = OdDbRay::cast(c.entity))
        {
            curveResult = QVLDDOpenNURBS::OdDbRay_To_ON_LineCurve(r, curve, nullptr);
            lineResult = QVLDDOpenNURBS::OdDbRay_To_ON_Line(r, line, nullptr);
        }
        else
        {
            OdDbXlinePtr x = OdDbXline::cast(c.entity);
            curveResult = QVLDDOpenNURBS::OdDbXline_To_ON_LineCurve(x, curve, nullptr);
            lineResult = QVLDDOpenNURBS::OdDbXline_To_ON_Line(x, line, nullptr);
        }
        ASSERT_EQ(curveResult, 1);
        ASSERT_EQ(lineResult, 1);
        EXPECT_TRUE(PointsNear(curve.m_line.from, c.from, 0.0));
        // The start point is copied, so it must match exactly. The end point comes from a scaled
        // direction, so a rounding tolerance is allowed.
        EXPECT_TRUE(PointsNear(curve.m_line.to, c.to, 1e-15));
        // Both forms must give exactly the same segment.
        EXPECT_TRUE(PointsNear(line.from, curve.m_line.from, 0.0));
        EXPECT_TRUE(PointsNear(line.to, curve.m_line.to, 0.0));
    }
}

TEST(ReadLines, PointEntity)
{
    OdDbPointPtr entity = MakePoint(P(7, -8, 9));
    ON_Point point;
    ON_3dPoint value;
    ASSERT_EQ(QVLDDOpenNURBS::OdDbPoint_To_ON_Point(entity, point, nullptr), 1);
    ASSERT_EQ(QVLDDOpenNURBS::OdDbPoint_To_ON_3dPoint(entity, value, nullptr), 1);
    EXPECT_TRUE(PointsNear(point.point, ON_3dPoint(7, -8, 9), 0.0));
    EXPECT_TRUE(PointsNear(value, ON_3dPoint(7, -8, 9), 0.0));
}

TEST(ReadLines, MultilineGivesOneSegmentPerPieceAndReplacesTheArray)
{
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(9, 9, 9), ON_3dPoint(8, 8, 8)));
    ASSERT_EQ(
        QVLDDOpenNURBS::OdDbMline_To_ON_Line(MakeMline({P(0, 0), P(1, 0), P(1, 1), P(0, 1)}), lines, nullptr),
        1);
    // Four vertices of an open multiline give three segments, and the marker segment is gone.
    // Index 1 is the middle segment, from (1, 0) to (1, 1).
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_TRUE(PointsNear(lines[1].from, ON_3dPoint(1, 0, 0), 1e-12));
    EXPECT_TRUE(PointsNear(lines[1].to, ON_3dPoint(1, 1, 0), 1e-12));

    // No pieces: an empty array and success.
    ASSERT_EQ(QVLDDOpenNURBS::OdDbMline_To_ON_Line(MakeMline({}), lines, nullptr), 1);
    // A multiline with no vertices succeeds and still empties the array.
    EXPECT_EQ(lines.Count(), 0);
}

TEST(ReadLines, MultilineFailures)
{
    ErrorTextGuard guard;
    ON_ClassArray<ON_LineCurve> curves;
    curves.Append(ON_LineCurve(ON_3dPoint(5, 5, 5), ON_3dPoint(6, 6, 6)));
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line(ON_3dPoint(5, 5, 5), ON_3dPoint(6, 6, 6)));

    OdDbMlinePtr unexplodable = Adopt<OdDbMline>(new UnexplodableMline);
    EXPECT_EQ(QVLDDOpenNURBS::OdDbMline_To_ON_LineCurve(unexplodable, curves, nullptr), 0);
    EXPECT_EQ(ErrorText(), L"Unable to explode MLINE object");
    // When the explode is refused, the curve array keeps its marker curve.
    EXPECT_EQ(curves.Count(), 1);

    // A piece that is not a line: the curve form keeps the lines before it, the value form
    // keeps its array as it was.
    OdDbMlinePtr mixed = Adopt<OdDbMline>(new ExplodesToLineThenCircle<OdDbMline>);
    // The error text is cleared so that the next check sees only a message set by this call.
    QVLDDOpenNURBS::SetError(CString(L""));
    EXPECT_EQ(QVLDDOpenNURBS::OdDbMline_To_ON_LineCurve(mixed, curves, nullptr), 0);
    EXPECT_FALSE(ErrorText().empty());
    // The count stays at 1, but the entry is now the line that ends at (1, 0, 0). Once the explode
    // succeeds, the curve form drops the marker and keeps the line read before the circle.
    ASSERT_EQ(curves.Count(), 1);
    EXPECT_TRUE(PointsNear(curves[0].m_line.to, ON_3dPoint(1, 0, 0), 0.0));
    EXPECT_EQ(QVLDDOpenNURBS::OdDbMline_To_ON_Line(mixed, lines, nullptr), 0);
    ASSERT_EQ(lines.Count(), 1);
    // The value form fails and leaves its marker line at x = 5 untouched.
    EXPECT_EQ(lines[0].from.x, 5.0);
}
