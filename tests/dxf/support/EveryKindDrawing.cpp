/*
 * Builds one database holding every entity class that DrawingDump prints, with values chosen to
 * stress writer and reader. These include non-ASCII names and texts, normals facing up, down,
 * sideways and tilted, extreme doubles, true colours, hidden edges, nested blocks and ACIS data.
 * Append opens a block for write and appends an entity to it. MakeEveryKindDrawing creates the
 * layers and the linetype first, because later entities refer to them by id; it then fills model
 * space, the blocks and paper space.
 */
#include "EveryKindDrawing.h"

#include <string>

namespace dxftest
{
namespace
{
// Returns the new record's id, which entities then take through setLayer.
OdDbObjectId addLayer(OdDbDatabase& db, const OdChar* name, const OdCmColor& color)
{
    OdDbSymbolTablePtr layers = db.getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layer->setColor(color);
    return layers->add(layer);
}

OdCmColor indexColor(OdUInt16 index)
{
    OdCmColor color;
    color.setColorIndex(index);
    return color;
}

OdDbObjectId addBlock(OdDbDatabase& db, const OdChar* name, const OdGePoint3d& origin)
{
    OdDbSymbolTablePtr blocks = db.getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setOrigin(origin);
    return blocks->add(block);
}

template <class T> OdSmartPtr<T> make()
{
    return T::createObject();
}

// The offset moves each normal's pair apart in x. The arc runs from 0.1 to 4.0 radians, more than
// half a circle, and its radius and centre z have no exact binary form.
void addCirclesAndArcs(const OdDbObjectId& space, const OdGeVector3d& normal, double offset)
{
    OdDbCirclePtr circle = make<OdDbCircle>();
    circle->setNormal(normal);
    circle->setCenter(OdGePoint3d(10.25 + offset, -3.5, 7.125));
    circle->setRadius(2.75);
    Append(space, circle);
    OdDbArcPtr arc = make<OdDbArc>();
    arc->setNormal(normal);
    arc->setCenter(OdGePoint3d(-4.0 + offset, 2.5, 1.0 / 3.0));
    arc->setRadius(1.0 / 7.0 + 5.0);
    arc->setStartAngle(0.1);
    arc->setEndAngle(4.0);
    Append(space, arc);
}
} // namespace

OdDbObjectId Append(const OdDbObjectId& blockId, OdDbEntity* entity)
{
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    return block->appendOdDbEntity(entity);
}

// The variant number makes each ACIS entity's data differ. The 300 repeated letters give a long
// line, and the text also holds ^, _ and @ characters.
OdString SampleSat(int variant)
{
    std::wstring sat = L"700 0 1 0 \n@8 Tarvex_Test 12 ACIS 7.0 NT 24 Mon Jan 01 00:00:00 2024 \n"
                       L"1 9.9999999999999995e-07 1e-10 \nbody $-1 -1 $-1 $1 $-1 $2 #\n";
    sat += L"lump $-1 -1 $-1 $-1 $3 $0 #^caret _under @at variant " + std::to_wstring(variant) + L" ";
    sat += std::wstring(300, L'A') + L" #\nEnd-of-ACIS-data\n";
    return OdString(sat);
}

OdDbDatabasePtr MakeEveryKindDrawing()
{
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    const OdDbObjectId ms = db->getModelSpaceId();

    // Layers with colours and states, and one with a name beyond ASCII.
    const OdDbObjectId walls = addLayer(*db, L"Walls", indexColor(1));
    const OdDbObjectId hidden = addLayer(*db, L"Hidden", indexColor(5));
    const OdDbObjectId locked = addLayer(*db, L"Locked true colour", OdCmColor(OdCmEntityColor(12, 200, 99)));
    const OdDbObjectId umlaut = addLayer(*db, L"Ebene \u00c4\u00d6\u00dc \u20ac", indexColor(30));
    {
        // The hidden layer is off, frozen and not plotted; the locked layer also gets a
        // non-default lineweight.
        OdDbLayerTableRecordPtr layer = hidden.safeOpenObject(OdDb::kForWrite);
        layer->setIsOff(true);
        layer->setIsFrozen(true);
        layer->setIsPlottable(false);
        OdDbLayerTableRecordPtr lockedLayer = locked.safeOpenObject(OdDb::kForWrite);
        lockedLayer->setIsLocked(true);
        lockedLayer->setLineWeight(OdDb::kLnWt050);
    }
    OdDbObjectId dashed;
    {
        OdDbSymbolTablePtr linetypes = db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
        linetype->setName(L"DASHED");
        linetype->setComments(L"Dashed __ __ __");
        OdGeDoubleArray dashes;
        dashes.append(0.5);
        dashes.append(-0.25);
        // A dash of 0.5 followed by a gap of 0.25, the gap given as a negative length.
        linetype->setDashes(dashes);
        dashed = linetypes->add(linetype);
        OdDbLayerTableRecordPtr layer = walls.safeOpenObject(OdDb::kForWrite);
        layer->setLinetypeObjectId(dashed);
    }

    // Points and lines.
    OdDbPointPtr point = make<OdDbPoint>();
    point->setPosition(OdGePoint3d(0.1, 0.2, 0.3));
    point->setLayer(walls);
    Append(ms, point);
    OdDbLinePtr line = make<OdDbLine>();
    // Doubles at the edges: 1/3 has no exact binary form, alongside 1e22, a tiny negative value,
    // negative zero, 5e-324 (the smallest subnormal) and 123456789.123456789, which has more
    // digits than a double keeps.
    line->setStartPoint(OdGePoint3d(1.0 / 3.0, -2.0e-17, 1.0e22));
    line->setEndPoint(OdGePoint3d(-0.0, 123456789.123456789, 5e-324));
    line->setThickness(0.75);
    line->setColor(OdCmColor(OdCmEntityColor(255, 128, 1)));
    line->setLayer(umlaut);
    line->setLinetype(dashed);
    line->setLineWeight(OdDb::kLnWt025);
    Append(ms, line);
    OdDbRayPtr ray = make<OdDbRay>();
    ray->setBasePoint(OdGePoint3d(1.0, 2.0, 3.0));
    ray->setUnitDir(OdGeVector3d(0.6, 0.8, 0.0));
    Append(ms, ray);
    OdDbXlinePtr xline = make<OdDbXline>();
    xline->setBasePoint(OdGePoint3d(-1.0, 0.5, 0.0));
    xline->setUnitDir(OdGeVector3d(0.0, 0.0, 1.0));
    // Colour index 0 is by block, dumped as colour 0.
    xline->setColorIndex(0);
    Append(ms, xline);
    // The two mlines differ in closure, scale and justification.
    for (bool closed : {false, true})
    {
        OdDbMlinePtr mline = make<OdDbMline>();
        mline->appendSeg(OdGePoint3d(0.0, 0.0, 0.0));
        mline->appendSeg(OdGePoint3d(10.0, 0.0, 0.0));
        mline->appendSeg(OdGePoint3d(10.0, 5.5, 0.0));
        mline->setClosedMline(closed);
        mline->setScale(closed ? 2.0 : 1.0);
        mline->setJustification(closed ? Mline::kTop : Mline::kZero);
        Append(ms, mline);
    }

    // Circles and arcs facing up, down, sideways and tilted.
    addCirclesAndArcs(ms, OdGeVector3d::kZAxis, 0.0);
    addCirclesAndArcs(ms, kDownward, 100.0);
    addCirclesAndArcs(ms, kSideways, 200.0);
    addCirclesAndArcs(ms, kTilted, 300.0);
    OdDbEllipsePtr ellipse = make<OdDbEllipse>();
    // Centre, normal, a major axis (3,4,0) of length 5, a radius ratio of 0.4, and start and end
    // at 0.5 and 2.5.
    ellipse->set(OdGePoint3d(5.0, 6.0, 7.0), OdGeVector3d::kZAxis, OdGeVector3d(3.0, 4.0, 0.0), 0.4, 0.5,
                 2.5);
    Append(ms, ellipse);

    // Splines: plain and rational (a quarter circle).
    {
        OdGePoint3dArray points;
        OdGeDoubleArray knots, weights;
        // Five control points of degree 3 take 5 + 3 + 1 = 9 knots, clamped at both ends with one
        // interior knot at 0.5. The weights stay empty because the spline is not rational.
        for (double x : {0.0, 1.0, 2.5, 4.0, 5.0})
            points.append(OdGePoint3d(x, x * x / 7.0, 0.1 * x));
        for (double k : {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0})
            knots.append(k);
        OdDbSplinePtr spline = make<OdDbSpline>();
        spline->setNurbsData(3, false, false, false, points, knots, weights, 1e-10, 1e-10);
        Append(ms, spline);

        OdGePoint3dArray arcPoints;
        arcPoints.append(OdGePoint3d(1.0, 0.0, 0.0));
        arcPoints.append(OdGePoint3d(1.0, 1.0, 0.0));
        arcPoints.append(OdGePoint3d(0.0, 1.0, 0.0));
        OdGeDoubleArray arcKnots, arcWeights;
        for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
            arcKnots.append(k);
        arcWeights.append(1.0);
        // With the corner (1,1,0), a middle weight of sqrt(0.5) makes an exact quarter of the unit
        // circle from (1,0,0) to (0,1,0); three points of degree 2 take 6 knots.
        arcWeights.append(std::sqrt(0.5));
        arcWeights.append(1.0);
        OdDbSplinePtr rational = make<OdDbSpline>();
        rational->setNurbsData(2, true, false, false, arcPoints, arcKnots, arcWeights, 1e-10, 1e-10);
        rational->setColorIndex(3);
        Append(ms, rational);
    }

    // Polylines: lightweight, 2D (facing down, with bulges), 3D.
    {
        OdDbPolylinePtr polyline = make<OdDbPolyline>();
        polyline->addVertexAt(0, OdGePoint2d(0.0, 0.0), 0.0, 0.1, 0.2);
        // A bulge of 0.41421356..., tan(22.5°), makes the segment from (4,0) to (4,4) a
        // quarter-circle arc. The -0.5 on the last vertex bends the closing segment clockwise.
        polyline->addVertexAt(1, OdGePoint2d(4.0, 0.0), 0.41421356237309503, 0.2, 0.3);
        polyline->addVertexAt(2, OdGePoint2d(4.0, 4.0), -0.5);
        polyline->setClosed(true);
        polyline->setElevation(2.5);
        polyline->setNormal(kTilted);
        Append(ms, polyline);

        OdDb2dPolylinePtr polyline2d = make<OdDb2dPolyline>();
        // Facing down, so the dump flips x, z, elevation, thickness and bulges; the vertices' z
        // matches the elevation.
        polyline2d->setNormal(kDownward);
        polyline2d->setElevation(-1.5);
        polyline2d->setThickness(0.25);
        for (int i = 0; i < 4; ++i)
        {
            OdDb2dVertexPtr vertex = make<OdDb2dVertex>();
            // x runs 0, 1.5, 3, 4.5 and y alternates 0, 1. Vertex 1 gets the only bulge and vertex
            // 2 the only start width.
            vertex->setPosition(OdGePoint3d(i * 1.5, i % 2 ? 1.0 : 0.0, -1.5));
            vertex->setBulge(i == 1 ? 0.25 : 0.0);
            vertex->setStartWidth(i == 2 ? 0.125 : 0.0);
            polyline2d->appendVertex(vertex);
        }
        Append(ms, polyline2d);

        OdDb3dPolylinePtr polyline3d = make<OdDb3dPolyline>();
        for (int i = 0; i < 5; ++i)
        {
            OdDb3dPolylineVertexPtr vertex = make<OdDb3dPolylineVertex>();
            // z is 1/(i+1): 1, 0.5, 1/3, 0.25, 0.2.
            vertex->setPosition(OdGePoint3d(i, i * i, 1.0 / (i + 1)));
            polyline3d->appendVertex(vertex);
        }
        polyline3d->makeClosed();
        Append(ms, polyline3d);
    }

    // A polyface mesh: a quad with a hidden edge and a triangle, the vertices on their own layer.
    {
        OdDbPolyFaceMeshPtr mesh = make<OdDbPolyFaceMesh>();
        const OdGePoint3d corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}, {0, 1, 0}, {0.5, 2, 1}};
        for (const OdGePoint3d& corner : corners)
        {
            OdDbPolyFaceMeshVertexPtr vertex = make<OdDbPolyFaceMeshVertex>();
            vertex->setPosition(corner);
            mesh->appendVertex(vertex);
        }
        // Vertex numbers start at 1. The -3 hides the edge that starts at vertex 3, and the 0 in
        // the second record leaves it with three corners.
        const OdInt16 faces[2][4] = {{1, 2, -3, 4}, {4, 3, 5, 0}};
        for (const auto& numbers : faces)
        {
            OdDbFaceRecordPtr face = make<OdDbFaceRecord>();
            for (OdUInt16 i = 0; i < 4; ++i)
                face->setVertexAt(i, numbers[i]);
            mesh->appendFaceRecord(face);
        }
        mesh->setLayer(walls);
        Append(ms, mesh);
    }
    // A polygon mesh of 3 x 4 vertices, closed in M only.
    {
        OdDbPolygonMeshPtr mesh = make<OdDbPolygonMesh>();
        mesh->setMSize(3);
        mesh->setNSize(4);
        mesh->makeMClosed();
        for (int m = 0; m < 3; ++m)
            for (int n = 0; n < 4; ++n)
            {
                OdDbPolygonMeshVertexPtr vertex = make<OdDbPolygonMeshVertex>();
                // Vertices are appended row by row, four per m; rows lie on the unit circle at
                // angles of 0, 2 and 4 radians.
                vertex->setPosition(OdGePoint3d(std::cos(m * 2.0), std::sin(m * 2.0), n * 0.5));
                mesh->appendVertex(vertex);
            }
        Append(ms, mesh);
    }

    // Faces and solids.
    {
        OdDbFacePtr face = make<OdDbFace>();
        face->setVertexAt(0, OdGePoint3d(0, 0, 0));
        face->setVertexAt(1, OdGePoint3d(1, 0, 0.1));
        face->setVertexAt(2, OdGePoint3d(1, 1, 0.2));
        face->setVertexAt(3, OdGePoint3d(0, 1, 0.3));
        // Hiding edges 1 and 3 makes the dump's invisible value 10.
        face->makeEdgeInvisibleAt(1);
        face->makeEdgeInvisibleAt(3);
        Append(ms, face);
        for (const OdGeVector3d& normal : {OdGeVector3d::kZAxis, kDownward})
        {
            OdDbSolidPtr solid = make<OdDbSolid>();
            solid->setNormal(normal);
            // The corners' z takes the sign of the normal.
            const double z = normal.z > 0 ? 0.5 : -0.5;
            solid->setPointAt(0, OdGePoint3d(0, 0, z));
            solid->setPointAt(1, OdGePoint3d(2, 0, z));
            solid->setPointAt(2, OdGePoint3d(0, 3, z));
            solid->setPointAt(3, OdGePoint3d(2, 3, z));
            solid->setThickness(1.5);
            Append(ms, solid);
        }
    }

    // Texts.
    {
        OdDbTextPtr text = make<OdDbText>();
        // Mixes Latin-1 letters, the euro sign, CJK, a character beyond the Basic Multilingual
        // Plane and a backslash.
        text->setTextString(L"Gr\u00fc\u00dfe \u20ac \u6f22\u5b57 \U0001F600 a\\b");
        text->setPosition(OdGePoint3d(1.0, 2.0, 3.0));
        text->setAlignmentPoint(OdGePoint3d(4.0, 2.0, 3.0));
        text->setHorizontalMode(OdDb::kTextCenter);
        text->setVerticalMode(OdDb::kTextTop);
        text->setHeight(3.5);
        text->setRotation(0.7);
        text->setOblique(0.1);
        text->setWidthFactor(0.8);
        Append(ms, text);
        OdDbTextPtr tilted = make<OdDbText>();
        tilted->setTextString(L"tilted");
        tilted->setNormal(kTilted);
        tilted->setPosition(OdGePoint3d(-1.0, 7.0, 2.0));
        tilted->setAlignmentPoint(OdGePoint3d(-1.0, 7.0, 2.0));
        tilted->setRotation(1.25);
        Append(ms, tilted);

        OdDbMTextPtr mtext = make<OdDbMText>();
        // \P is an MTEXT paragraph break. The forty words bring the contents to about 300
        // characters, past the 250 at which DXF MTEXT splits its contents into extra chunks.
        std::wstring contents = L"First line\\PSecond line \u00e9\u00e8 \u0416";
        for (int i = 0; i < 40; ++i)
            contents += L" word" + std::to_wstring(i);
        mtext->setContents(contents);
        mtext->setLocation(OdGePoint3d(20.0, 30.0, 0.0));
        mtext->setTextHeight(2.0);
        mtext->setWidth(50.0);
        mtext->setAttachment(OdDbMText::kMiddleCenter);
        mtext->setDirection(OdGeVector3d(0.0, 1.0, 0.0));
        mtext->setLineSpacingFactor(1.5);
        Append(ms, mtext);
    }

    // Hatches: a pattern with an arc in its boundary, and a solid fill facing down.
    {
        OdDbHatchPtr hatch = make<OdDbHatch>();
        OdGePoint2dArray vertices;
        OdGeDoubleArray bulges;
        vertices.append(OdGePoint2d(0, 0));
        vertices.append(OdGePoint2d(10, 0));
        vertices.append(OdGePoint2d(10, 10));
        bulges.append(0.0);
        bulges.append(0.5);
        bulges.append(0.0);
        // Each bulge belongs to the segment from its vertex to the next, so the 0.5 turns the edge
        // from (10,0) to (10,10) into an arc.
        hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, bulges);
        OdGePoint2dArray hole;
        hole.append(OdGePoint2d(6, 2));
        hole.append(OdGePoint2d(8, 2));
        hole.append(OdGePoint2d(8, 4));
        // A loop given no bulges is dumped with bulges of 0.
        hatch->appendLoop(OdDbHatch::kPolyline, hole, OdGeDoubleArray());
        hatch->setPattern(OdDbHatch::kPreDefined, L"ANSI31");
        hatch->setPatternAngle(0.5);
        hatch->setPatternScale(2.0);
        hatch->setElevation(1.25);
        Append(ms, hatch);

        OdDbHatchPtr solid = make<OdDbHatch>();
        solid->setNormal(kDownward);
        solid->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, hole, OdGeDoubleArray());
        solid->setPattern(OdDbHatch::kPreDefined, L"SOLID");
        solid->setColorIndex(2);
        Append(ms, solid);

        OdDbHatchPtr user = make<OdDbHatch>();
        user->appendLoop(OdDbHatch::kPolyline, hole, OdGeDoubleArray());
        // A user-defined pattern, so the dump prints the 0.75 spacing as its pattern_scale.
        user->setPattern(OdDbHatch::kUserDefined, L"_USER");
        user->setPatternSpace(0.75);
        user->setPatternAngle(1.0);
        user->setPatternDouble(true);
        Append(ms, user);
    }

    // Blocks: "Outer" holds a reference to "Inner"; model space refers to "Outer".
    const OdDbObjectId inner = addBlock(*db, L"Inner", OdGePoint3d(1.0, 1.0, 0.0));
    const OdDbObjectId outer = addBlock(*db, L"Outer \u00e4", OdGePoint3d());
    {
        OdDbCirclePtr circle = make<OdDbCircle>();
        circle->setCenter(OdGePoint3d(1.0, 1.0, 0.0));
        circle->setRadius(0.5);
        circle->setColorIndex(0);
        Append(inner, circle);
        OdDbBlockReferencePtr nested = make<OdDbBlockReference>();
        nested->setBlockTableRecord(inner);
        nested->setPosition(OdGePoint3d(3.0, 0.0, 0.0));
        nested->setRotation(0.25);
        Append(outer, nested);
        OdDbLinePtr edge = make<OdDbLine>();
        edge->setEndPoint(OdGePoint3d(3.0, 0.0, 0.0));
        Append(outer, edge);
        // Two references to Outer at the same place, one facing up and one tilted.
        for (const OdGeVector3d& normal : {OdGeVector3d::kZAxis, kTilted})
        {
            OdDbBlockReferencePtr reference = make<OdDbBlockReference>();
            reference->setBlockTableRecord(outer);
            reference->setNormal(normal);
            reference->setPosition(OdGePoint3d(50.0, 60.0, 70.0));
            reference->setScaleFactors(OdGeScale3d(2.0, 2.0, 2.0));
            reference->setRotation(1.0);
            Append(ms, reference);
        }
    }

    // ACIS entities.
    {
        // One OdDbAcisData is reused and given a new SAT text before each entity takes it.
        OdDbAcisData data;
        data.setSatText(SampleSat(1));
        OdDb3dSolidPtr solid = make<OdDb3dSolid>();
        solid->setAcisData(data);
        Append(ms, solid);
        data.setSatText(SampleSat(2));
        OdDbBodyPtr body = make<OdDbBody>();
        body->setAcisData(data);
        Append(ms, body);
        data.setSatText(SampleSat(3));
        OdDbRegionPtr region = make<OdDbRegion>();
        region->setAcisData(data);
        region->setLayer(locked);
        Append(ms, region);
        // DXF R2000 has no surface entity: it goes into the file as a body.
        data.setSatText(SampleSat(4));
        OdDbSurfacePtr surface = make<OdDbSurface>();
        surface->setAcisData(data);
        Append(ms, surface);
    }

    // Paper space.
    OdDbLinePtr paperLine = make<OdDbLine>();
    paperLine->setEndPoint(OdGePoint3d(297.0, 210.0, 0.0));
    Append(db->getPaperSpaceId(), paperLine);
    return db;
}
} // namespace dxftest
