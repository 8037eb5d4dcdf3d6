// Readers of selection sets by kind, the meshes of a drawing, and the user's mesh selection.
#include "ReadFixtures.h"

using namespace readtest;

namespace
{
// Two points, a line and a circle, in that order.
struct MixedDrawing
{
    TestDrawing drawing;
    // The layer must exist before the first point is put on it by name. The second point stays on
    // the default layer, which the test expects to read back as "0".
    MixedDrawing()
    {
        drawing.addLayer(L"Points");
        drawing.add(MakePoint(P(1, 0)))->setLayer(L"Points");
        drawing.add(MakePoint(P(2, 0)));
        drawing.add(MakeLine(P(0, 0), P(1, 1)));
        drawing.add(MakeCircle(P(0, 0), 3.0));
    }
};
} // namespace

TEST(SelectionSetReaders, ReaderByClassNameCollectsItsKindWithAttributesInStep)
{
    ErrorTextGuard guard;
    MixedDrawing d;
    ON_3dPointArray points;
    // A seeded point that clearFirst = 1 must remove, leaving just the two points of the drawing.
    points.Append(ON_3dPoint(9, 9, 9));
    ON_ClassArray<ON_3dmObjectAttributes> attributes;
    // The test expects each entity's layer name in m_url, one attribute per point and in the same
    // order.
    ASSERT_EQ(QVLDDOpenNURBS::GetPointsFromSelectionSet(d.drawing.all(), points, &attributes, 1), 1);
    ASSERT_EQ(points.Count(), 2);
    ASSERT_EQ(attributes.Count(), 2);
    EXPECT_EQ(points[0].x, 1.0);
    EXPECT_EQ(points[1].x, 2.0);
    EXPECT_EQ(attributes[0].m_url, L"Points");
    EXPECT_EQ(attributes[1].m_url, L"0");
    EXPECT_EQ(ErrorText(), ErrorTextGuard::kMarker); // other kinds pass without a message

    // clearFirst other than 1 appends; no attributes array: only the output grows.
    ASSERT_EQ(QVLDDOpenNURBS::GetPointsFromSelectionSet(d.drawing.all(), points, nullptr, 2), 1);
    // 2 + 2 points, because the second call appends instead of clearing.
    EXPECT_EQ(points.Count(), 4);
    EXPECT_EQ(attributes.Count(), 2);
}

TEST(SelectionSetReaders, EveryReaderTakesItsOwnKind)
{
    TestDrawing drawing;
    drawing.add(MakeLine(P(0, 0), P(1, 0)));
    drawing.add(MakeCircle(P(0, 0), 1.0));
    drawing.add(MakeArc(P(0, 0), 1.0, 0.0, 1.0));
    drawing.add(Make3dPolyline({P(0, 0), P(1, 1)}, false));
    drawing.add(MakeLwPolyline({{0, 0}, {2, 2}}, false));
    drawing.add(MakeEllipse(P(0, 0), OdGeVector3d(2, 0, 0), 0.5));
    drawing.add(MakeSpline(1, {P(0, 0), P(1, 0)}, {0, 0, 1, 1}));
    drawing.add(MakeFace(P(0, 0), P(1, 0), P(1, 1), P(1, 1)));
    drawing.add(MakeText(L"T", P(0, 0), 1.0));
    const OdDbSelectionSetPtr set = drawing.all();

    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_Circle> circles;
    ON_ClassArray<ON_Arc> arcs;
    ON_ClassArray<ON_Polyline> polylines;
    ON_ClassArray<ON_NurbsCurve> curves;
    ON_ClassArray<ON_Mesh> meshes;
    ON_ClassArray<ON_TextEntity2> texts;
    ON_ClassArray<ON_3dmObjectAttributes> attributes;
    EXPECT_EQ(QVLDDOpenNURBS::GetLinesFromSelectionSet(set, lines, nullptr, 1), 1);
    EXPECT_EQ(QVLDDOpenNURBS::GetCirclesFromSelectionSet(set, circles, nullptr, 1), 1);
    EXPECT_EQ(QVLDDOpenNURBS::GetArcsFromSelectionSet(set, arcs, nullptr, 1), 1);
    // The polyline reader takes both the 3D polyline and the lightweight one, with one attribute
    // each.
    EXPECT_EQ(QVLDDOpenNURBS::GetPolylinesFromSelectionSet(set, polylines, &attributes, 1), 1);
    EXPECT_EQ(QVLDDOpenNURBS::GetNurbsCurvesFromSelectionSet(set, curves, nullptr, 1), 1);
    EXPECT_EQ(QVLDDOpenNURBS::GetMeshesFromSelectionSet(set, meshes, nullptr, 1), 1);
    EXPECT_EQ(QVLDDOpenNURBS::GetTextEntitiesFromSelectionSet(set, texts, nullptr, 1), 1);
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(circles.Count(), 1);
    EXPECT_EQ(arcs.Count(), 1);
    EXPECT_EQ(polylines.Count(), 2);
    EXPECT_EQ(attributes.Count(), 2);
    // The ellipse and the spline are both read as NURBS curves. The line, circle and arc are not.
    EXPECT_EQ(curves.Count(), 2);
    EXPECT_EQ(curves[0].CVCount(), 9); // the ellipse, then the spline
    // Only the 3D face is a mesh. The text is read only by the text reader.
    EXPECT_EQ(meshes.Count(), 1);
    EXPECT_EQ(texts.Count(), 1);
}

TEST(SelectionSetReaders, DispatchingReaderLeavesTheRefusalInTheErrorText)
{
    ErrorTextGuard guard;
    MixedDrawing d;
    ON_ClassArray<ON_Mesh> meshes;
    // The mesh reader passes over every entity of the mixed drawing and still returns 1. The last
    // refusal message is left in the error text.
    EXPECT_EQ(QVLDDOpenNURBS::GetMeshesFromSelectionSet(d.drawing.all(), meshes, nullptr, 1), 1);
    EXPECT_EQ(meshes.Count(), 0);
    EXPECT_EQ(ErrorText(), L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh");
}

TEST(SelectionSetReaders, EmptySetAndClearFirst)
{
    TestDrawing drawing;
    ON_ClassArray<ON_Line> lines;
    lines.Append(ON_Line());
    ON_ClassArray<ON_3dmObjectAttributes> attributes;
    attributes.Append(ON_3dmObjectAttributes());
    attributes.Append(ON_3dmObjectAttributes());
    // clearFirst = 0 with an empty set leaves both arrays as they were.
    EXPECT_EQ(QVLDDOpenNURBS::GetLinesFromSelectionSet(drawing.all(), lines, &attributes, 0), 1);
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(QVLDDOpenNURBS::GetLinesFromSelectionSet(drawing.all(), lines, &attributes, 1), 1);
    // clearFirst = 1 empties the lines and frees their storage. The attributes array is emptied as
    // well, even though the set has no members.
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines.Capacity(), 0);
    EXPECT_EQ(attributes.Count(), 0);
}

TEST(SelectionSetReaders, InvalidMeshIsSkippedAndTheWalkGoesOn)
{
    TestDrawing drawing;
    drawing.add(MakeFace(P(0, 0), P(1, 0), P(1, 1), P(0, 1)));
    // A face that uses vertex 1 three times is degenerate. The test expects this mesh to be
    // dropped while the face before it and the grid after it are still read.
    drawing.add(MakePolyFaceMesh({P(0, 0), P(1, 0), P(1, 1)}, {{1, 1, 1, 0}}));
    drawing.add(MakePolygonMesh(2, 3, false, false));
    ON_ClassArray<ON_Mesh> meshes;
    ON_ClassArray<ON_3dmObjectAttributes> attributes;
    EXPECT_EQ(QVLDDOpenNURBS::GetMeshesFromSelectionSet(drawing.all(), meshes, &attributes, 1), 1);
    EXPECT_EQ(meshes.Count(), 2);
    EXPECT_EQ(attributes.Count(), 2);
    // The 2 × 3 grid is open both ways, so it gives (2 - 1) × (3 - 1) = 2 quads.
    EXPECT_EQ(meshes[1].QuadCount(), 2);
}

TEST(SelectionSetReaders, MemberThatCannotBeOpenedEndsTheWalkWithTheHostsReason)
{
    ErrorTextGuard guard;
    TestDrawing drawing;
    const OdDbObjectId first = drawing.append(MakeLine(P(0, 0), P(1, 0)));
    const OdDbObjectId erased = drawing.append(MakeLine(P(0, 0), P(2, 0)));
    const OdDbObjectId third = drawing.append(MakeLine(P(0, 0), P(3, 0)));
    const OdDbSelectionSetPtr set = drawing.select({first, erased, third});
    // The erased object stays in the set, so opening it is what the walk hits second.
    erased.safeOpenObject(OdDb::kForWrite)->erase();

    ON_ClassArray<ON_Line> lines;
    ON_ClassArray<ON_3dmObjectAttributes> attributes;
    // The walk stops at the erased member and returns 0. The first line and its attributes are
    // kept, and the third line is never read.
    EXPECT_EQ(QVLDDOpenNURBS::GetLinesFromSelectionSet(set, lines, &attributes, 1), 0);
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(attributes.Count(), 1);
    // The error text is the SDK's own description of eWasErased.
    EXPECT_EQ(QVLDDOpenNURBS::GetError(), QVLDD::GetCString(OdError(eWasErased).description()));
}

TEST(SelectionSetReaders, MeshesOfTheWholeDrawing)
{
    TestDrawing drawing;
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(ON_Mesh());
    // An empty drawing still counts as success, and the seeded mesh is kept.
    EXPECT_EQ(QVLDDOpenNURBS::GetMeshesFromDatabase(drawing.db, meshes), 1);
    EXPECT_EQ(meshes.Count(), 1);
    drawing.add(MakeSolid(P(0, 0), P(1, 0), P(0, 1), P(1, 1)));
    drawing.add(MakeLine(P(0, 0), P(1, 0)));
    // The solid becomes one mesh and the line is ignored.
    EXPECT_EQ(QVLDDOpenNURBS::GetMeshesFromDatabase(drawing.db, meshes), 1);
    EXPECT_EQ(meshes.Count(), 2); // appended, not emptied first
}

TEST(SelectionSetReaders, SelectMeshes)
{
    TestDrawing drawing;
    const OdDbObjectId line = drawing.append(MakeLine(P(0, 0), P(1, 0)));
    const OdDbObjectId face = drawing.append(MakeFace(P(0, 0), P(1, 0), P(1, 1), P(0, 1)));
    // The scripted user IO answers each selection request with the next queued answer and records
    // the prompts it is given.
    OdDbScriptedUserIOPtr io = OdDbScriptedUserIO::createObject();
    io->setDatabase(drawing.db);
    // Converts a brace list of ids into the array that queueSelection takes.
    auto ids = [](std::initializer_list<OdDbObjectId> list)
    {
        OdDbObjectIdArray array;
        for (const OdDbObjectId& id : list)
            array.append(id);
        return array;
    };

    ErrorTextGuard guard;
    ON_ClassArray<ON_Mesh> meshes;
    ON_ClassArray<ON_3dmObjectAttributes> attributes;
    io->queueSelection(ids({}));
    // An empty selection fails before any mesh is looked for.
    EXPECT_EQ(QVLDDOpenNURBS::SelectMeshes(io, meshes, &attributes, CString(L"Select meshes: ")), 0);
    EXPECT_EQ(ErrorText(), L"No entities selected");

    io->queueSelection(ids({line}));
    // The selection holds only a line and the array is still empty, so the call fails with its own
    // message.
    EXPECT_EQ(QVLDDOpenNURBS::SelectMeshes(io, meshes, &attributes, CString(L"Select meshes: ")), 0);
    EXPECT_EQ(ErrorText(), L"No meshes selected");

    io->queueSelection(ids({line, face}));
    // Only the face becomes a mesh, with one attribute. The prompt text is passed through to the
    // user IO unchanged.
    EXPECT_EQ(QVLDDOpenNURBS::SelectMeshes(io, meshes, &attributes, CString(L"Select meshes: ")), 1);
    EXPECT_EQ(meshes.Count(), 1);
    EXPECT_EQ(attributes.Count(), 1);
    ASSERT_GE(io->prompts().length(), 1u);
    EXPECT_EQ(io->prompts()[0], OdString(L"Select meshes: "));

    // The array is not empty any more, so a selection without meshes still succeeds.
    io->queueSelection(ids({line}));
    EXPECT_EQ(QVLDDOpenNURBS::SelectMeshes(io, meshes, nullptr, CString(L"")), 1);

    // A cancelled selection is the host's error.
    io->queueCancel();
    EXPECT_EQ(QVLDDOpenNURBS::SelectMeshes(io, meshes, nullptr, CString(L"")), 0);
    EXPECT_EQ(QVLDDOpenNURBS::GetError(), QVLDD::GetCString(OdEdCancel().description()));
}
