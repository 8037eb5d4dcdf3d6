// Explode: multilines, polylines, meshes, hatches and block references into new entities.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingSdk.h"
#include "testsupport/GePoints.h"

using testsupport::expectPoint;

namespace
{
template <class T> std::vector<OdSmartPtr<T>> piecesAs(const OdRxObjectPtrArray& pieces)
{
    std::vector<OdSmartPtr<T>> result;
    for (const auto& piece : pieces)
        result.push_back(OdSmartPtr<T>(piece));
    return result;
}

// Four points make three segments, and each piece must be a line between consecutive points that
// keeps the multiline's colour and belongs to no database.
TEST(Explode, MultilineOfThreeSegmentsGivesThreeLinesWithItsProperties)
{
    OdDbMlinePtr mline = OdDbMline::createObject();
    const OdGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}};
    for (const auto& p : points)
        mline->appendSeg(p);
    mline->setColorIndex(3);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(mline->explode(pieces), eOk);
    const auto lines = piecesAs<OdDbLine>(pieces);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        expectPoint(lines[i]->startPoint(), points[i]);
        expectPoint(lines[i]->endPoint(), points[i + 1]);
        EXPECT_EQ(lines[i]->colorIndex(), 3);
        EXPECT_FALSE(lines[i]->isDBRO());
    }
    // Closing the multiline adds a fourth segment from (2,1,0) back to (0,0,0), so the same
    // explode must now give four pieces.
    mline->setClosedMline(true);
    pieces.clear();
    mline->explode(pieces);
    EXPECT_EQ(pieces.length(), 4u);
}

// Vertex 0 has no bulge, so the first piece is a straight line; vertex 1 carries a bulge of 1, so
// the second piece is an arc.
TEST(Explode, LightweightPolylineGivesLinesAndArcs)
{
    OdDbPolylinePtr pline = OdDbPolyline::createObject();
    pline->addVertexAt(0, OdGePoint2d(0, 0));
    pline->addVertexAt(1, OdGePoint2d(2, 0), 1.0); // a half circle to the next vertex
    pline->addVertexAt(2, OdGePoint2d(2, 2));
    // The elevation is the z of every piece, which is why each expected point below ends in 3.
    pline->setElevation(3.0);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(pline->explode(pieces), eOk);
    ASSERT_EQ(pieces.length(), 2u);
    OdDbLinePtr line = pieces[0];
    OdDbArcPtr arc = pieces[1];
    expectPoint(line->endPoint(), OdGePoint3d(2, 0, 3));
    // A bulge of 1 is a half circle, so the centre is the chord midpoint: between (2,0) and (2,2)
    // that is (2,1), and the radius is half the chord length of 2.
    expectPoint(arc->center(), OdGePoint3d(2, 1, 3));
    EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
    OdGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    expectPoint(start, OdGePoint3d(2, 0, 3));
    expectPoint(end, OdGePoint3d(2, 2, 3));
}

// A bulge of -1 from (0,0) to (2,0) is a half circle with centre (1,0) and radius 1.
TEST(Explode, ClockwiseBulgeGivesTheArcOnTheOtherSide)
{
    OdDbPolylinePtr pline = OdDbPolyline::createObject();
    pline->addVertexAt(0, OdGePoint2d(0, 0), -1.0);
    pline->addVertexAt(1, OdGePoint2d(2, 0));
    OdRxObjectPtrArray pieces;
    pline->explode(pieces);
    OdDbArcPtr arc = pieces[0];
    OdGePoint3d middle;
    double start = 0, end = 0;
    arc->getStartParam(start);
    arc->getEndParam(end);
    // The mean of the start and end parameters is the middle of the arc's sweep, which is the
    // point farthest from the chord, at (1,1) or (1,-1) depending on the side.
    arc->getPointAtParam((start + end) / 2, middle);
    // A clockwise bulge from (0,0) to (2,0) passes above the chord.
    expectPoint(middle, OdGePoint3d(1, 1, 0));
}

// The face records below use 1-based vertex numbers, and 0 for an unused fourth corner.
TEST(Explode, MeshesGiveThreeDFaces)
{
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    const OdGePoint3d corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (const auto& c : corners)
    {
        OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
        vertex->setPosition(c);
        mesh->appendVertex(vertex);
    }
    // The first face is a triangle of vertices 1, 2, 3. The second is vertices 1, 3, 4, with a
    // negative number marking the edge that starts at vertex 3 as hidden. The third names vertex
    // 9, which the four-vertex mesh does not have.
    const OdInt16 faces[][4] = {{1, 2, 3, 0}, {1, -3, 4, 0}, {1, 2, 9, 0}};
    for (const auto& f : faces)
    {
        OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
        for (OdUInt16 k = 0; k < 4; ++k)
            record->setVertexAt(k, f[k]);
        mesh->appendFaceRecord(record);
    }
    EXPECT_EQ(mesh->numVertices(), 4);
    EXPECT_EQ(mesh->numFaces(), 3);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(mesh->explode(pieces), eOk);
    const auto faceEntities = piecesAs<OdDbFace>(pieces);
    ASSERT_EQ(faceEntities.size(), 2u); // the face naming vertex 9 is left out
    OdGePoint3d p;
    // Corner 3 of the triangle 1, 3, 4 repeats vertex 4 at (0,1,0).
    faceEntities[1]->getVertexAt(3, p);
    expectPoint(p, OdGePoint3d(0, 1, 0)); // a triangle repeats its third corner
    // Edge 1 runs from corner 1 to corner 2, that is from vertex 3 to vertex 4, which is the edge
    // the minus sign hides.
    EXPECT_FALSE(faceEntities[1]->isEdgeVisibleAt(1));

    // The grid has 3 rows (M) of 4 vertices (N), appended row by row with x = n and y = m.
    OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
    grid->setMSize(3);
    grid->setNSize(4);
    for (int m = 0; m < 3; ++m)
        for (int n = 0; n < 4; ++n)
        {
            OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
            vertex->setPosition(OdGePoint3d(n, m, 0));
            grid->appendVertex(vertex);
        }
    // The face count is (M-1)*(N-1) when both directions are open, (3-1)*(4-1) = 6. Closing a
    // direction adds the wrapping faces: closing N gives 2*4 = 8, closing M gives 3*3 = 9, and
    // closing both gives 3*4 = 12.
    const struct
    {
        bool mClosed, nClosed;
        unsigned int faces;
    } cases[] = {{false, false, 6}, {false, true, 8}, {true, false, 9}, {true, true, 12}};
    for (const auto& c : cases)
    {
        // Each case sets both flags, so the same grid object is reused without one case's setting
        // carrying into the next.
        c.mClosed ? grid->makeMClosed() : grid->makeMOpen();
        c.nClosed ? grid->makeNClosed() : grid->makeNOpen();
        pieces.clear();
        ASSERT_EQ(grid->explode(pieces), eOk);
        EXPECT_EQ(pieces.length(), c.faces);
    }
    // A 3 by 5 grid needs 15 vertices, but only 12 were appended, so explode must refuse the mesh.
    grid->setNSize(5); // the vertices no longer fill the grid
    EXPECT_EQ(grid->explode(pieces), eInvalidInput);
}

// The outer loop is a 10 by 10 square, and the loop from 3.5 to 6.5 is a hole in it, 3 units wide.
TEST(Explode, HatchGivesItsPatternLinesInsideTheBoundaryOnly)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    OdGePoint2dArray outer, hole;
    for (const auto& p : {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)})
        outer.append(p);
    for (const auto& p :
         {OdGePoint2d(3.5, 3.5), OdGePoint2d(6.5, 3.5), OdGePoint2d(6.5, 6.5), OdGePoint2d(3.5, 6.5)})
        hole.append(p);
    hatch->appendLoop(OdDbHatch::kExternal, outer, OdGeDoubleArray());
    hatch->appendLoop(OdDbHatch::kDefault, hole, OdGeDoubleArray());
    hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
    hatch->setPatternSpace(1.0);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(hatch->explode(pieces), eOk);
    // Horizontal lines y = 1 .. 9 (none on the outer edges); the three through the hole are cut in two.
    EXPECT_EQ(pieces.length(), 9u + 3u);
    double length = 0.0;
    for (const auto& line : piecesAs<OdDbLine>(pieces))
    {
        // Every piece must be horizontal and lie inside the outer square, with 1e-9 allowed for
        // rounding.
        EXPECT_NEAR(line->startPoint().y, line->endPoint().y, 1e-12);
        const double y = line->startPoint().y;
        EXPECT_GT(y, 0.0);
        EXPECT_LT(y, 10.0);
        for (double x : {line->startPoint().x, line->endPoint().x})
        {
            EXPECT_GE(x, -1e-9);
            EXPECT_LE(x, 10 + 1e-9);
        }
        length += line->startPoint().distanceTo(line->endPoint());
    }
    // Nine full lines of length 10 give 90; each of the three lines at y = 4, 5 and 6 loses the 3
    // units inside the hole, so the total is 90 - 9 = 81.
    EXPECT_NEAR(length, 9 * 10.0 - 3 * 3.0, 1e-9);

    // A solid fill has no pattern lines to turn into entities, so explode reports that it does not
    // apply.
    hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
    EXPECT_EQ(hatch->explode(pieces), eNotApplicable);
    // ANSI31 is drawn at 45 degrees, so each line's x and y extents must be equal in size.
    hatch->setPattern(OdDbHatch::kPreDefined, L"ANSI31");
    pieces.clear();
    ASSERT_EQ(hatch->explode(pieces), eOk);
    EXPECT_GT(pieces.length(), 0u);
    for (const auto& line : piecesAs<OdDbLine>(pieces))
    {
        const OdGeVector3d d = line->endPoint() - line->startPoint();
        EXPECT_NEAR(std::fabs(d.x), std::fabs(d.y), 1e-9); // at 45 degrees
    }
}

// At a spacing of 1e-6, a 1000-unit square would need about 1000 / 1e-6 = 1e9 lines. Explode must
// refuse with eNotApplicable and leave the output array empty.
TEST(Explode, TooDenseAPatternIsRefusedRatherThanDrawn)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    OdGePoint2dArray square;
    for (const auto& p :
         {OdGePoint2d(0, 0), OdGePoint2d(1000, 0), OdGePoint2d(1000, 1000), OdGePoint2d(0, 1000)})
        square.append(p);
    hatch->appendLoop(OdDbHatch::kExternal, square, OdGeDoubleArray());
    hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
    hatch->setPatternSpace(1e-6);
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(hatch->explode(pieces), eNotApplicable);
    EXPECT_EQ(pieces.length(), 0u);
}

// This fixture gives each test its own database. It has helpers to add a named block, to append an
// entity to a block, and to build a block reference with uniform scale that is not yet in any
// database.
class BlockExplode : public ::testing::Test
{
protected:
    OdDbObjectId addBlock(const OdString& name, const OdGePoint3d& origin = OdGePoint3d::kOrigin)
    {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(name);
        block->setOrigin(origin);
        // The block table pointer is released on return, and with it the write access to the
        // table.
        return blocks->add(block);
    }
    OdDbObjectId append(const OdDbObjectId& blockId, OdDbEntity* entity)
    {
        OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
        // The returned id is null when the block refuses the entity, which the self-reference test
        // relies on.
        return block->appendOdDbEntity(entity);
    }
    OdDbBlockReferencePtr reference(const OdDbObjectId& blockId, const OdGePoint3d& position, double rotation,
                                    double scale)
    {
        OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
        ref->setBlockTableRecord(blockId);
        ref->setPosition(position);
        ref->setRotation(rotation);
        ref->setScaleFactors(OdGeScale3d(scale));
        return ref;
    }
    OdDbDatabasePtr db = OdDbDatabase::createObject();
};

// Outer has its origin at (1,1), so its line from (1,1) to (2,1) is (0,0) to (1,0) relative to the
// block. Turned a quarter this becomes (0,0) to (0,1), doubled it becomes (0,0) to (0,2), and
// moved to the position it becomes (10,0) to (10,2).
TEST_F(BlockExplode, NestedReferenceGivesTransformedCopies)
{
    const OdDbObjectId inner = addBlock(L"Inner");
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(1, 0, 0));
    circle->setRadius(0.5);
    append(inner, circle);

    const OdDbObjectId outer = addBlock(L"Outer", OdGePoint3d(1, 1, 0));
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 1, 0));
    line->setEndPoint(OdGePoint3d(2, 1, 0));
    append(outer, line);
    append(outer, reference(inner, OdGePoint3d(1, 2, 0), 0.0, 1.0));

    // Outer placed at (10, 0, 0), turned a quarter, doubled.
    OdDbBlockReferencePtr ref = reference(outer, OdGePoint3d(10, 0, 0), OdaPI2, 2.0);
    OdRxObjectPtrArray pieces;
    ASSERT_EQ(ref->explode(pieces), eOk);
    // One explode goes one level deep: the pieces are the line and the nested reference, in the
    // order they were appended to Outer, and the circle is not yet among them.
    ASSERT_EQ(pieces.length(), 2u);
    OdDbLinePtr movedLine = pieces[0];
    expectPoint(movedLine->startPoint(), OdGePoint3d(10, 0, 0)); // the block origin lands on the position
    expectPoint(movedLine->endPoint(), OdGePoint3d(10, 2, 0));
    // The nested reference still points at Inner but carries Outer's placement combined with its
    // own.
    OdDbBlockReferencePtr nested = pieces[1];
    EXPECT_EQ(nested->blockTableRecord(), inner);

    // Exploding the nested piece gives the circle where the whole placement puts it.
    OdRxObjectPtrArray deeper;
    ASSERT_EQ(nested->explode(deeper), eOk);
    OdDbCirclePtr movedCircle = deeper[0];
    // Inner (1,0) -> in Outer at (2,2) -> less origin (1,1) -> turned and doubled -> (-2,2) + (10,0).
    expectPoint(movedCircle->center(), OdGePoint3d(8, 2, 0));
    // The radius of 0.5 is doubled by the scale factor of 2.
    EXPECT_NEAR(movedCircle->radius(), 1.0, 1e-12);
    EXPECT_FALSE(circle->center().isEqualTo(movedCircle->center())); // the block's own entity is untouched
}

TEST_F(BlockExplode, BlocksThatMayNotExplodeOrWouldContainThemselvesAreRefused)
{
    const OdDbObjectId block = addBlock(L"Fixed");
    OdDbPointPtr point = OdDbPoint::createObject();
    append(block, point);
    {
        OdDbBlockTableRecordPtr record = block.safeOpenObject(OdDb::kForWrite);
        record->setExplodable(false);
    }
    OdRxObjectPtrArray pieces;
    // A block marked not explodable makes explode on its references report eNotApplicable.
    EXPECT_EQ(reference(block, OdGePoint3d::kOrigin, 0, 1)->explode(pieces), eNotApplicable);

    // A reference to a block inside that same block, directly or through another, is not appended.
    EXPECT_TRUE(append(block, reference(block, OdGePoint3d::kOrigin, 0, 1)).isNull());
    const OdDbObjectId other = addBlock(L"Other");
    // Other holding a reference to Fixed is allowed, because no cycle forms.
    EXPECT_FALSE(append(other, reference(block, OdGePoint3d::kOrigin, 0, 1)).isNull());
    // Fixed holding Other would put Fixed inside itself by way of Other, so the append is refused
    // and returns a null id.
    EXPECT_TRUE(append(block, reference(other, OdGePoint3d::kOrigin, 0, 1)).isNull());
}

// A line and a text have no parts to split into, so both refuse and add nothing to the array.
TEST(Explode, EntitiesThatDoNotExplodeSaySo)
{
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(OdDbLine::createObject()->explode(pieces), eNotApplicable);
    EXPECT_EQ(OdDbText::createObject()->explode(pieces), eNotApplicable);
    EXPECT_EQ(pieces.length(), 0u);
}
} // namespace
