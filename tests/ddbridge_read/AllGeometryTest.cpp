// All geometry of a selection set sorted by class into eight arrays.
#include "ReadFixtures.h"
#include "testsupport/DrawingGeometry.h"

using namespace readtest;

namespace
{
using Arrays = testsupport::DrawingGeometry;

// Counts the pieces the hatch explodes into. The expected line count below adds one line for each
// piece.
int HatchLineCount(const OdDbHatchPtr& hatch)
{
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(hatch->explode(pieces), eOk);
    return static_cast<int>(pieces.length());
}
} // namespace

// Flag 1 empties the arrays first, so the preloaded point is gone and points ends at 1. In the
// lines entry, 3 come from the line, ray and construction line, 3 from the four-point multiline,
// and the rest from the hatch pieces.
TEST(AllGeometry, EighteenClassesSortedAndOthersPassedOver)
{
    ErrorTextGuard guard;
    TestDrawing drawing;
    drawing.add(MakePoint(P(1, 1)));
    drawing.add(MakeLine(P(0, 0), P(10, 0)));
    drawing.add(MakeRay(P(0, 0), OdGeVector3d(0, 1, 0)));
    drawing.add(MakeXline(P(0, 0), OdGeVector3d(0, 0, 1)));
    drawing.add(MakeMline({P(0, 5), P(1, 5), P(2, 5), P(3, 5)}));
    drawing.add(MakeCircle(P(0, 0), 1.0));
    drawing.add(MakeArc(P(0, 0), 2.0, 0.0, 1.0));
    drawing.add(MakeEllipse(P(0, 0), OdGeVector3d(3, 0, 0), 1.0)); // equal axes: still a NURBS curve
    drawing.add(MakeLwPolyline({{0, 0}, {1, 0}}, false));
    drawing.add(Make2dPolyline({P(0, 0), P(2, 0)}, 0.0, false));
    drawing.add(Make3dPolyline({P(0, 0), P(3, 0)}, false));
    drawing.add(MakeSpline(1, {P(0, 0), P(1, 0)}, {0, 0, 1, 1}));
    drawing.add(MakeFace(P(0, 0), P(1, 0), P(1, 1), P(0, 1)));
    drawing.add(MakePolyFaceMesh({P(0, 0), P(1, 0), P(1, 1)}, {{1, 2, 3, 0}}));
    drawing.add(MakePolygonMesh(2, 2, false, false));
    drawing.add(MakeSolid(P(0, 0), P(1, 0), P(0, 1), P(1, 1)));
    const int hatchLines = HatchLineCount(drawing.add(MakeLineHatch(2.5, 0.0, 1.0)));
    drawing.add(MakeText(L"T", P(0, 0), 1.0));
    // Passed over without a message.
    drawing.append(OdDb3dSolid::createObject());
    drawing.append(OdDbRegion::createObject());
    drawing.append(OdDbMText::createObject());
    drawing.append(OdDbBlockReference::createObject());

    Arrays a;
    a.points.Append(ON_3dPoint(9, 9, 9));
    ASSERT_EQ(a.ReadFrom(drawing.all(), 1), 1);
    EXPECT_EQ(a.CountsByKind(), (std::vector<int>{1, 3 + 3 + hatchLines, 3, 1, 1, 2, 4, 1}));
    // Passing over the last four members leaves the error text at the guard's marker.
    EXPECT_EQ(ErrorText(), ErrorTextGuard::kMarker);

    // Lines in the order of the set: the line, the ray, the construction line, then the pieces.
    EXPECT_EQ(a.lines[0].to.x, 10.0);
    EXPECT_EQ(a.lines[1].to.y, 1.0);
    EXPECT_EQ(a.lines[2].from.z, 1.0);
    EXPECT_EQ(a.lines[3].from.y, 5.0);
    EXPECT_EQ(a.curves[0].CVCount(), 9);
    EXPECT_EQ(a.curves[1].CVCount(), 2);
    EXPECT_EQ(a.polylines[2][1].x, 3.0);

    // Not emptied first: the same set again doubles every array.
    ASSERT_EQ(a.ReadFrom(drawing.all(), 2), 1);
    EXPECT_EQ(a.CountsByKind(), (std::vector<int>{2, 2 * (6 + hatchLines), 6, 2, 2, 4, 8, 2}));
}

// Flag 0 keeps what the arrays held. Flag 1 empties all eight even when the set adds nothing.
TEST(AllGeometry, EmptySetEmptiesAllEightOnlyWhenAsked)
{
    TestDrawing drawing;
    Arrays a;
    a.points.Append(ON_3dPoint());
    a.lines.Append(ON_Line());
    a.texts.Append(ON_TextEntity2());
    ASSERT_EQ(a.ReadFrom(drawing.all(), 0), 1);
    EXPECT_EQ(a.CountsByKind(), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 1}));
    ASSERT_EQ(a.ReadFrom(drawing.all(), 1), 1);
    EXPECT_EQ(a.CountsByKind(), (std::vector<int>(8, 0)));
}

// A polyface face whose three indices all name vertex 1, and a solid-fill hatch, are both refused.
// The walk still reads the line, and the error text is the hatch's message.
TEST(AllGeometry, RefusedEntitiesAddNothingAndTheWalkGoesOn)
{
    ErrorTextGuard guard;
    TestDrawing drawing;
    drawing.add(MakePolyFaceMesh({P(0, 0), P(1, 0), P(1, 1)}, {{1, 1, 1, 0}}));
    drawing.add(MakeSolidHatch(1.0));
    drawing.add(MakeLine(P(0, 0), P(1, 0)));
    Arrays a;
    ASSERT_EQ(a.ReadFrom(drawing.all(), 1), 1);
    EXPECT_EQ(a.CountsByKind(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ErrorText(), L"Unable to explode HATCH object");
}

// The erased member makes the read throw instead of returning. The point read before it stays, and
// the error text is not written.
TEST(AllGeometry, MemberThatCannotBeOpenedRaisesTheHostsError)
{
    ErrorTextGuard guard;
    TestDrawing drawing;
    const OdDbObjectId first = drawing.append(MakePoint(P(1, 0)));
    const OdDbObjectId erased = drawing.append(MakePoint(P(2, 0)));
    const OdDbSelectionSetPtr set = drawing.select({first, erased});
    erased.safeOpenObject(OdDb::kForWrite)->erase();
    Arrays a;
    EXPECT_THROW(a.ReadFrom(set, 1), OdError);
    EXPECT_EQ(a.points.Count(), 1);
    EXPECT_EQ(ErrorText(), ErrorTextGuard::kMarker);
}
