/*
 * Builds free-standing entities through the drawing SDK for the read tests, along with the helpers
 * that inspect what the readers return. Each Make* function creates an entity with createObject
 * and sets its properties; none of them places the entity in a database. TestDrawing owns one new
 * database: append puts an entity into model space and returns its id, and all and select wrap ids
 * in selection sets for the readers. MeshVertex, FaceCorners and PointsNear turn openNURBS results
 * into values and assertion messages the tests can compare.
 */
#include "ReadFixtures.h"

#include <cmath>

namespace readtest
{
// Every TestDrawing owns its own new database, so tests never share entities.
TestDrawing::TestDrawing() : db(OdDbDatabase::createObject()) {}

// Opens model space for write and appends the entity. The returned id is what select and the erase
// tests rely on.
OdDbObjectId TestDrawing::append(OdDbEntity* entity)
{
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(entity);
}

// Adds a layer record with this name and returns its id. The layer must exist before an entity is
// put on it by name.
OdDbObjectId TestDrawing::addLayer(const wchar_t* name)
{
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return table->add(layer);
}

// Wraps every entity of the database in one selection set.
OdDbSelectionSetPtr TestDrawing::all() const
{
    return OdDbSelectionSet::select(db);
}

// Builds a set of exactly these ids, in this order. A test can therefore keep an id in the set and
// erase its object afterwards.
OdDbSelectionSetPtr TestDrawing::select(std::initializer_list<OdDbObjectId> ids) const
{
    OdDbSelectionSetPtr set = OdDbSelectionSet::createObject(db);
    for (const OdDbObjectId& id : ids)
        set->append(id);
    return set;
}

OdGePoint3d P(double x, double y, double z)
{
    return OdGePoint3d(x, y, z);
}

OdDbPointPtr MakePoint(const OdGePoint3d& at)
{
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(at);
    return point;
}

OdDbLinePtr MakeLine(const OdGePoint3d& from, const OdGePoint3d& to)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return line;
}

OdDbRayPtr MakeRay(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    OdDbRayPtr ray = OdDbRay::createObject();
    ray->setBasePoint(base);
    ray->setUnitDir(direction);
    return ray;
}

OdDbXlinePtr MakeXline(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    OdDbXlinePtr xline = OdDbXline::createObject();
    xline->setBasePoint(base);
    xline->setUnitDir(direction);
    return xline;
}

// Each vertex becomes one appended segment point, in order.
OdDbMlinePtr MakeMline(const std::vector<OdGePoint3d>& vertices)
{
    OdDbMlinePtr mline = OdDbMline::createObject();
    for (const OdGePoint3d& v : vertices)
        mline->appendSeg(v);
    return mline;
}

OdDbCirclePtr MakeCircle(const OdGePoint3d& centre, double radius, const OdGeVector3d& normal)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(centre);
    circle->setRadius(radius);
    circle->setNormal(normal);
    return circle;
}

OdDbArcPtr MakeArc(const OdGePoint3d& centre, double radius, double startAngle, double endAngle,
                   const OdGeVector3d& normal)
{
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(centre);
    arc->setRadius(radius);
    arc->setNormal(normal);
    arc->setStartAngle(startAngle);
    arc->setEndAngle(endAngle);
    return arc;
}

// The parameters are set only when the span is less than a full turn. With the defaults 0 and
// Oda2PI the difference equals 2π, so nothing is set and the ellipse stays whole.
OdDbEllipsePtr MakeEllipse(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, double ratio,
                           double startParam, double endParam, const OdGeVector3d& normal)
{
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(centre, normal, majorAxis, ratio);
    if (endParam - startParam < Oda2PI)
    {
        ellipse->setStartParam(startParam);
        ellipse->setEndParam(endParam);
    }
    return ellipse;
}

// Copies the vectors into SDK arrays. The spline is rational exactly when weights are given, and
// it is built neither closed nor periodic, with zero tolerances. For example, degree 1 with two
// points needs 2 + 1 + 1 = 4 knots, such as {0, 0, 1, 1}.
OdDbSplinePtr MakeSpline(int degree, const std::vector<OdGePoint3d>& points, const std::vector<double>& knots,
                         const std::vector<double>& weights)
{
    OdGePoint3dArray cps;
    for (const OdGePoint3d& p : points)
        cps.append(p);
    OdGeDoubleArray k, w;
    for (double v : knots)
        k.append(v);
    for (double v : weights)
        w.append(v);
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setNurbsData(degree, !weights.empty(), false, false, cps, k, w, 0.0, 0.0);
    return spline;
}

// Inserting at index i equals appending, because i is always the current vertex count. Vertices
// beyond the end of bulges get a bulge of 0, so the default gives straight segments only.
OdDbPolylinePtr MakeLwPolyline(const std::vector<OdGePoint2d>& points, bool closed,
                               const std::vector<double>& bulges)
{
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < points.size(); ++i)
        polyline->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0);
    polyline->setClosed(closed);
    return polyline;
}

// Normal and elevation are set before any vertex is appended. The vertex z values passed in are
// kept on the vertices, and the polyline is closed only when asked.
OdDb2dPolylinePtr Make2dPolyline(const std::vector<OdGePoint3d>& positions, double elevation, bool closed,
                                 const OdGeVector3d& normal)
{
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setNormal(normal);
    polyline->setElevation(elevation);
    for (const OdGePoint3d& p : positions)
    {
        OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        vertex->setPosition(p);
        polyline->appendVertex(vertex);
    }
    if (closed)
        polyline->makeClosed();
    return polyline;
}

OdDb3dPolylinePtr Make3dPolyline(const std::vector<OdGePoint3d>& points, bool closed)
{
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    for (const OdGePoint3d& p : points)
    {
        OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
        vertex->setPosition(p);
        polyline->appendVertex(vertex);
    }
    if (closed)
        polyline->makeClosed();
    return polyline;
}

// All four corners are always set; a triangle is made by passing its third corner again as the
// fourth.
OdDbFacePtr MakeFace(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d)
{
    OdDbFacePtr face = OdDbFace::createObject();
    face->setVertexAt(0, a);
    face->setVertexAt(1, b);
    face->setVertexAt(2, c);
    face->setVertexAt(3, d);
    return face;
}

OdDbSolidPtr MakeSolid(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d)
{
    OdDbSolidPtr solid = OdDbSolid::createObject();
    solid->setPointAt(0, a);
    solid->setPointAt(1, b);
    solid->setPointAt(2, c);
    solid->setPointAt(3, d);
    return solid;
}

// Vertices are appended before the face records that refer to them by number. At most the first
// four numbers of a face are used; any further ones are ignored. Each number is narrowed to
// OdInt16.
OdDbPolyFaceMeshPtr MakePolyFaceMesh(const std::vector<OdGePoint3d>& vertices,
                                     const std::vector<std::vector<int>>& faces)
{
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    for (const OdGePoint3d& p : vertices)
    {
        OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
        vertex->setPosition(p);
        mesh->appendVertex(vertex);
    }
    for (const std::vector<int>& face : faces)
    {
        OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
        for (OdUInt16 k = 0; k < face.size() && k < 4; ++k)
            record->setVertexAt(k, static_cast<OdInt16>(face[k]));
        mesh->appendFaceRecord(record);
    }
    return mesh;
}

// Without points, the grid runs row by row with the column varying fastest. For m = 2 and n = 3
// that gives (0,0), (1,0), (2,0), (0,1), (1,1), (2,1). Given points are not checked against m × n.
OdDbPolygonMeshPtr MakePolygonMesh(int m, int n, bool mClosed, bool nClosed, std::vector<OdGePoint3d> points)
{
    if (points.empty())
        for (int row = 0; row < m; ++row)
            for (int column = 0; column < n; ++column)
                points.push_back(P(column, row));
    OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
    mesh->setMSize(static_cast<OdInt16>(m));
    mesh->setNSize(static_cast<OdInt16>(n));
    // The closure flags are set on the mesh before its vertices are appended.
    if (mClosed)
        mesh->makeMClosed();
    if (nClosed)
        mesh->makeNClosed();
    for (const OdGePoint3d& p : points)
    {
        OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
        vertex->setPosition(p);
        mesh->appendVertex(vertex);
    }
    return mesh;
}

namespace
{
// One external loop around the square, counter-clockwise from the origin. The empty bulge array
// gives four straight edges.
OdDbHatchPtr SquareHatch(double size)
{
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    OdGePoint2dArray loop;
    loop.append(OdGePoint2d(0.0, 0.0));
    loop.append(OdGePoint2d(size, 0.0));
    loop.append(OdGePoint2d(size, size));
    loop.append(OdGePoint2d(0.0, size));
    hatch->appendLoop(OdDbHatch::kExternal, loop, OdGeDoubleArray());
    return hatch;
}
} // namespace

OdDbHatchPtr MakeLineHatch(double size, double angle, double space)
{
    OdDbHatchPtr hatch = SquareHatch(size);
    // The user-defined pattern named _USER is what makes the angle and spacing below take effect
    // as parallel lines.
    hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
    hatch->setPatternAngle(angle);
    hatch->setPatternSpace(space);
    return hatch;
}

OdDbHatchPtr MakeSolidHatch(double size)
{
    OdDbHatchPtr hatch = SquareHatch(size);
    // A predefined SOLID pattern fills the square; no angle or spacing is set.
    hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
    return hatch;
}

OdDbTextPtr MakeText(const wchar_t* text, const OdGePoint3d& position, double height, double rotation,
                     const OdGeVector3d& normal)
{
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setTextString(text);
    entity->setPosition(position);
    entity->setHeight(height);
    entity->setRotation(rotation);
    entity->setNormal(normal);
    return entity;
}

ON_3dPoint MeshVertex(const ON_Mesh& mesh, int i)
{
    // Mesh vertices are stored in single precision. The index is not checked.
    const ON_3fPoint& v = mesh.m_V[i];
    return ON_3dPoint(v.x, v.y, v.z);
}

std::vector<ON_3dPoint> FaceCorners(const ON_Mesh& mesh, int f)
{
    const ON_MeshFace& face = mesh.m_F[f];
    std::vector<ON_3dPoint> corners;
    // IsTriangle decides between three and four corners, so a triangle's repeated fourth index is
    // not listed twice.
    for (int k = 0; k < (face.IsTriangle() ? 3 : 4); ++k)
        corners.push_back(MeshVertex(mesh, face.vi[k]));
    return corners;
}

::testing::AssertionResult PointsNear(const ON_3dPoint& actual, const ON_3dPoint& expected, double tolerance)
{
    // Straight-line distance between the two points.
    const double d = std::sqrt((actual.x - expected.x) * (actual.x - expected.x) +
                               (actual.y - expected.y) * (actual.y - expected.y) +
                               (actual.z - expected.z) * (actual.z - expected.z));
    // With a tolerance of 0 only identical points pass. A NaN distance fails the comparison and is
    // reported as a failure.
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d << " from ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
} // namespace readtest
