// POLYLINE with its VERTEX records and SEQEND: the 2D polyline (vertices in its object
// coordinate system), the 3D polyline, the polyface mesh (vertices, then face records that
// number them from 1, a negative number hiding an edge) and the polygon mesh (M x N vertices).
#include <array>
#include <cstdlib>
#include <vector>

#include "drawing/Db2dPolyline.h"
#include "drawing/Db3dPolyline.h"
#include "drawing/DbPolyFaceMesh.h"
#include "drawing/DbPolygonMesh.h"
#include "entities/EntityKinds.h"
#include "entities/Ocs.h"

namespace dxf::detail
{
namespace
{
// These are the bits of the POLYLINE header's group 70. ReadPolyline picks the entity kind from
// kPolyface, kPolygonMesh and k3dPolyline in that order, and the remaining bits say closed and
// fit.
enum PolylineFlags
{
    kClosed = 1,
    kCurveFit = 2,
    kSplineFit = 4,
    k3dPolyline = 8,
    kPolygonMesh = 16,
    kClosedN = 32,
    kPolyface = 64
};

// These are the bits of a VERTEX record's group 70. Polyface vertices carry kMeshVertex |
// kFaceRecord (192) and face records kFaceRecord alone (128), which is how ReadPolyfaceMesh tells
// them apart.
enum VertexFlags
{
    kCurveFitVertex = 1,
    kSplineFitVertex = 8,
    kSplineFrameVertex = 16,
    k3dPolylineVertex = 32,
    kMeshVertex = 64,
    kFaceRecord = 128
};

// Curve and surface types (group 75).
enum FitType
{
    kNoFit = 0,
    kQuadratic = 5,
    kCubic = 6,
    // kBezier is only read, for polygon meshes; no writer here produces it.
    kBezier = 8
};

// ---- writing

void BeginPolyline(EntityWriter& out, const OdDbEntity& polyline, const char* subclass, int flags)
{
    // This header is shared by the 3D polyline and both meshes: 66 = 1 and a point 10 at the
    // origin. Write2dPolyline writes its own header because it puts the elevation in that point's
    // z.
    out.beginEntity("POLYLINE", polyline);
    out.subclass(subclass);
    out.sink().integer(66, 1);
    out.sink().point(10, 0.0, 0.0, 0.0);
    out.sink().integer(70, flags);
}

void BeginVertex(EntityWriter& out, const OdDbEntity& vertex, const OdDbEntity& polyline,
                 const char* subclass)
{
    // Each VERTEX record gets the polyline's handle as a third argument, as SEQEND does below.
    out.beginEntity("VERTEX", vertex, polyline.getDbHandle().value());
    out.subclass("AcDbVertex");
    out.subclass(subclass);
}

void EndSequence(EntityWriter& out, const OdDbEntity& polyline)
{
    // SEQEND takes a newly made handle from out.newHandle() rather than one from a database
    // object.
    out.beginRecord("SEQEND", out.newHandle(), polyline.getDbHandle().value(), polyline);
}

// Calls visit for each vertex or face record that is not erased, in order.
template <class Visit> void ForEachVertex(const OdDbObjectIteratorPtr& vertices, Visit visit)
{
    for (vertices->start(); !vertices->done(); vertices->step())
        visit(*vertices->entity());
}

// Only control and fit vertices map to a bit; a simple vertex and any other type give 0.
int Vertex3dFlag(OdDb::Vertex3dType type)
{
    switch (type)
    {
    case OdDb::k3dControlVertex:
        return kSplineFrameVertex;
    case OdDb::k3dFitVertex:
        return kSplineFitVertex;
    default:
        return 0;
    }
}

// Flag and fit type come from the polyline type. A quadratic spline fit gives bit 4 and 75 = 5, a
// cubic one gives bit 4 and 75 = 6, and a fit curve gives bit 2 with no 75 group. Header widths 40
// and 41 and thickness 39 are omitted when zero.
void Write2dPolyline(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& polyline = static_cast<const OdDb2dPolyline&>(entity);
    TagSink& sink = out.sink();
    int flags = polyline.isClosed() ? kClosed : 0;
    int fit = kNoFit;
    switch (polyline.polyType())
    {
    case OdDb::k2dFitCurvePoly:
        flags |= kCurveFit;
        break;
    case OdDb::k2dQuadSplinePoly:
        flags |= kSplineFit;
        fit = kQuadratic;
        break;
    case OdDb::k2dCubicSplinePoly:
        flags |= kSplineFit;
        fit = kCubic;
        break;
    default:
        break;
    }
    // Facing down it is written facing up, the same points (FacesDown).
    const double turn = FacesDown(polyline.normal()) ? -1.0 : 1.0;
    out.beginEntity("POLYLINE", polyline);
    out.subclass("AcDb2dPolyline");
    sink.integer(66, 1);
    // The elevation travels in z of point 10, turned like the vertices, so an elevation of 2 on a
    // down-facing polyline is written as z = -2.
    sink.point(10, 0.0, 0.0, turn * polyline.elevation());
    if (polyline.thickness() != 0.0)
        sink.real(39, turn * polyline.thickness());
    sink.integer(70, flags);
    if (polyline.defaultStartWidth() != 0.0)
        sink.real(40, polyline.defaultStartWidth());
    if (polyline.defaultEndWidth() != 0.0)
        sink.real(41, polyline.defaultEndWidth());
    if (fit != kNoFit)
        sink.integer(75, fit);
    out.extrusion(turn * polyline.normal());

    ForEachVertex(polyline.vertexIterator(),
                  [&](const OdDbEntity& item)
                  {
                      const auto& vertex = static_cast<const OdDb2dVertex&>(item);
                      BeginVertex(out, vertex, polyline, "AcDb2dVertex");
                      const OdGePoint3d position = vertex.position();
                      // Vertex x and z are negated and y is kept, matching the (-x, y, -z) mapping
                      // of FacesDown; the bulge below is negated for the same reason.
                      out.point(10, OdGePoint3d(turn * position.x, position.y, turn * position.z));
                      if (vertex.startWidth() != 0.0)
                          sink.real(40, vertex.startWidth());
                      if (vertex.endWidth() != 0.0)
                          sink.real(41, vertex.endWidth());
                      if (vertex.bulge() != 0.0)
                          sink.real(42, turn * vertex.bulge());
                      int vertexFlags = 0;
                      switch (vertex.vertexType())
                      {
                      case OdDb::k2dSplineCtlVertex:
                          vertexFlags = kSplineFrameVertex;
                          break;
                      case OdDb::k2dSplineFitVertex:
                          vertexFlags = kSplineFitVertex;
                          break;
                      case OdDb::k2dCurveFitVertex:
                          vertexFlags = kCurveFitVertex;
                          break;
                      default:
                          break;
                      }
                      // The vertex flag is written even when 0, unlike the optional widths and
                      // bulge.
                      sink.integer(70, vertexFlags);
                  });
    EndSequence(out, polyline);
}

// A closed cubic spline 3D polyline is written with 70 = 8 | 1 | 4 = 13 and 75 = 6; a simple open
// one is written with 70 = 8 and no 75.
void Write3dPolyline(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& polyline = static_cast<const OdDb3dPolyline&>(entity);
    int flags = k3dPolyline | (polyline.isClosed() ? kClosed : 0);
    int fit = kNoFit;
    if (polyline.polyType() == OdDb::k3dQuadSplinePoly)
        fit = kQuadratic;
    else if (polyline.polyType() == OdDb::k3dCubicSplinePoly)
        fit = kCubic;
    if (fit != kNoFit)
        flags |= kSplineFit;
    BeginPolyline(out, polyline, "AcDb3dPolyline", flags);
    // 75 goes after the 70 that BeginPolyline writes.
    if (fit != kNoFit)
        out.sink().integer(75, fit);
    ForEachVertex(polyline.vertexIterator(),
                  [&](const OdDbEntity& item)
                  {
                      const auto& vertex = static_cast<const OdDb3dPolylineVertex&>(item);
                      BeginVertex(out, vertex, polyline, "AcDb3dPolylineVertex");
                      out.point(10, vertex.position());
                      // Each vertex carries bit 32, plus 16 or 8 for a control or fit vertex; a
                      // control vertex gives 48.
                      out.sink().integer(70, k3dPolylineVertex | Vertex3dFlag(vertex.vertexType()));
                  });
    EndSequence(out, polyline);
}

// Collects vertices and face records in one pass and renumbers the face corners against the
// vertices that are not erased. It drops faces that cannot be renumbered, then writes the
// vertices, the kept faces and SEQEND. With v1, an erased v2 and v3, newNumber is [1, 0, 2]. A
// face (1, -3, 2, 0) maps 1 to 1 and -3 to -2, then meets the 0 for v2 and is dropped.
void WritePolyfaceMesh(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& mesh = static_cast<const OdDbPolyFaceMesh&>(entity);
    // Face records number all vertices, erased ones too; the file holds only the others, so
    // the numbers are mapped, and a face naming an erased vertex cannot be kept.
    std::vector<OdInt16> newNumber;
    std::vector<OdDbEntityPtr> vertices, faces;
    {
        OdDbObjectIteratorPtr items = mesh.vertexIterator();
        for (items->start(true, false); !items->done(); items->step(true, false))
        {
            OdDbEntityPtr item = items->entity(OdDb::kForRead, true);
            if (OdDbPolyFaceMeshVertex::cast(item).get())
            {
                // Each item is checked with isErased, so an erased vertex still takes its slot in
                // newNumber, as 0. This keeps index number - 1 aligned with the mesh's own
                // numbering.
                newNumber.push_back(item->isErased() ? 0 : static_cast<OdInt16>(vertices.size() + 1));
                if (!item->isErased())
                    vertices.push_back(item);
            }
            else if (!item->isErased())
                faces.push_back(item);
        }
    }
    std::vector<std::array<OdInt16, 4>> corners;
    std::vector<OdDbEntityPtr> keptFaces;
    for (const OdDbEntityPtr& item : faces)
    {
        const auto& face = static_cast<const OdDbFaceRecord&>(*item);
        std::array<OdInt16, 4> numbers{};
        bool valid = true;
        for (OdUInt16 i = 0; i < 4; ++i)
        {
            const int number = face.getVertexAt(i);
            const std::size_t index = static_cast<std::size_t>(std::abs(number));
            // A zero corner means the face has fewer corners, and it stays 0 in numbers.
            if (number == 0)
                continue;
            // A number past the last vertex, or one naming an erased vertex, makes the face
            // invalid.
            if (index > newNumber.size() || newNumber[index - 1] == 0)
            {
                valid = false;
                break;
            }
            // The sign is kept, so a corner whose edge is hidden stays negative after renumbering.
            numbers[i] = static_cast<OdInt16>(number < 0 ? -newNumber[index - 1] : newNumber[index - 1]);
        }
        if (!valid)
        {
            // Each dropped face adds one to the report's count under this key.
            ++out.report().leftOut["AcDbFaceRecord: names a vertex the mesh does not hold"];
            continue;
        }
        corners.push_back(numbers);
        keptFaces.push_back(item);
    }

    BeginPolyline(out, mesh, "AcDbPolyFaceMesh", kPolyface);
    // Counts 71 and 72 are of the vertices and faces actually written, not of the mesh's own
    // items.
    out.sink().integer(71, static_cast<long long>(vertices.size()));
    out.sink().integer(72, static_cast<long long>(keptFaces.size()));
    for (const OdDbEntityPtr& item : vertices)
    {
        const auto& vertex = static_cast<const OdDbPolyFaceMeshVertex&>(*item);
        BeginVertex(out, vertex, mesh, "AcDbPolyFaceMeshVertex");
        out.point(10, vertex.position());
        out.sink().integer(70, kMeshVertex | kFaceRecord);
    }
    for (std::size_t f = 0; f < keptFaces.size(); ++f)
    {
        BeginVertex(out, *keptFaces[f], mesh, "AcDbFaceRecord");
        // A face record has a zero point, flag 128 and corners in 71 to 74, with zero corners left
        // out.
        out.sink().point(10, 0.0, 0.0, 0.0);
        out.sink().integer(70, kFaceRecord);
        for (int i = 0; i < 4; ++i)
            if (corners[f][i] != 0)
                out.sink().integer(71 + i, corners[f][i]);
    }
    EndSequence(out, mesh);
}

void WritePolygonMesh(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& mesh = static_cast<const OdDbPolygonMesh&>(entity);
    // An M-closed, N-open simple mesh gives 16 | 1 = 17. Any non-simple mesh type adds bit 4 and
    // writes the SDK's mesh type value as group 75.
    int flags = kPolygonMesh | (mesh.isMClosed() ? kClosed : 0) | (mesh.isNClosed() ? kClosedN : 0);
    if (mesh.polyMeshType() != OdDb::kSimpleMesh)
        flags |= kSplineFit;
    BeginPolyline(out, mesh, "AcDbPolygonMesh", flags);
    out.sink().integer(71, mesh.mSize());
    out.sink().integer(72, mesh.nSize());
    if (mesh.polyMeshType() != OdDb::kSimpleMesh)
        out.sink().integer(75, mesh.polyMeshType());
    ForEachVertex(mesh.vertexIterator(),
                  [&](const OdDbEntity& item)
                  {
                      const auto& vertex = static_cast<const OdDbPolygonMeshVertex&>(item);
                      BeginVertex(out, vertex, mesh, "AcDbPolygonMeshVertex");
                      out.point(10, vertex.position());
                      out.sink().integer(70, kMeshVertex | Vertex3dFlag(vertex.vertexType()));
                  });
    EndSequence(out, mesh);
}

// ---- reading

OdDb::Vertex3dType Vertex3dTypeOf(long long flags)
{
    if (flags & kSplineFrameVertex)
        return OdDb::k3dControlVertex;
    if (flags & kSplineFitVertex)
        return OdDb::k3dFitVertex;
    return OdDb::k3dSimpleVertex;
}

// Creates a vertex or face record and gives it the common properties from its own VERTEX record,
// not from the header.
template <class Vertex> OdSmartPtr<Vertex> NewVertex(const EntityRecord& record, ReadContext& in)
{
    OdSmartPtr<Vertex> vertex = Vertex::createObject();
    in.applyProperties(*vertex, record);
    return vertex;
}

// Header groups map back to the 2D polyline. With the spline bit set, 75 = 5 reads as quadratic
// and any other value, or none, as cubic; the spline bit wins over the curve-fit bit. Positions
// and bulges are stored as read, with no turn applied.
OdDbEntityPtr Read2dPolyline(const EntityRecord& record, const FollowingRecords& vertices, ReadContext& in)
{
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    in.applyProperties(*polyline, record);
    const long long flags = record.integer(70, 0);
    if (flags & kSplineFit)
        polyline->setPolyType(record.integer(75, kCubic) == kQuadratic ? OdDb::k2dQuadSplinePoly
                                                                       : OdDb::k2dCubicSplinePoly);
    else if (flags & kCurveFit)
        polyline->setPolyType(OdDb::k2dFitCurvePoly);
    if (flags & kClosed)
        polyline->makeClosed();
    polyline->setElevation(record.point(10).z);
    polyline->setThickness(record.real(39, 0.0));
    polyline->setDefaultStartWidth(record.real(40, 0.0));
    polyline->setDefaultEndWidth(record.real(41, 0.0));
    polyline->setNormal(record.extrusion());
    for (const EntityRecord& item : vertices)
    {
        OdDb2dVertexPtr vertex = NewVertex<OdDb2dVertex>(item, in);
        vertex->setPosition(item.point(10));
        vertex->setStartWidth(item.real(40, 0.0));
        vertex->setEndWidth(item.real(41, 0.0));
        vertex->setBulge(item.real(42, 0.0));
        const long long vertexFlags = item.integer(70, 0);
        // Frame, fit and curve-fit bits are tested in that order; with none set the vertex keeps
        // its default type.
        if (vertexFlags & kSplineFrameVertex)
            vertex->setVertexType(OdDb::k2dSplineCtlVertex);
        else if (vertexFlags & kSplineFitVertex)
            vertex->setVertexType(OdDb::k2dSplineFitVertex);
        else if (vertexFlags & kCurveFitVertex)
            vertex->setVertexType(OdDb::k2dCurveFitVertex);
        polyline->appendVertex(vertex);
    }
    return OdDbEntityPtr(polyline);
}

// Handles the flags as Read2dPolyline does, without elevation, widths or extrusion; each vertex's
// type comes from Vertex3dTypeOf.
OdDbEntityPtr Read3dPolyline(const EntityRecord& record, const FollowingRecords& vertices, ReadContext& in)
{
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    in.applyProperties(*polyline, record);
    const long long flags = record.integer(70, 0);
    if (flags & kSplineFit)
        polyline->setPolyType(record.integer(75, kCubic) == kQuadratic ? OdDb::k3dQuadSplinePoly
                                                                       : OdDb::k3dCubicSplinePoly);
    if (flags & kClosed)
        polyline->makeClosed();
    for (const EntityRecord& item : vertices)
    {
        OdDb3dPolylineVertexPtr vertex = NewVertex<OdDb3dPolylineVertex>(item, in);
        vertex->setPosition(item.point(10));
        vertex->setVertexType(Vertex3dTypeOf(item.integer(70, 0)));
        polyline->appendVertex(vertex);
    }
    return OdDbEntityPtr(polyline);
}

// Items are split by their flags: 128 without 64 makes a face record, and anything else makes a
// vertex, even a record with no flags. Corner numbers are stored as read, sign and zeros included,
// with no renumbering.
OdDbEntityPtr ReadPolyfaceMesh(const EntityRecord& record, const FollowingRecords& items, ReadContext& in)
{
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    in.applyProperties(*mesh, record);
    for (const EntityRecord& item : items)
    {
        const long long flags = item.integer(70, 0);
        if ((flags & kFaceRecord) && !(flags & kMeshVertex))
        {
            OdDbFaceRecordPtr face = NewVertex<OdDbFaceRecord>(item, in);
            for (OdUInt16 i = 0; i < 4; ++i)
            {
                const long long number = item.integer(71 + i, 0);
                // Out-of-range numbers, including -32768, throw rather than being cut to 16 bits.
                if (number < -32767 || number > 32767)
                    throw OdError(eInvalidInput, L"face record names a vertex beyond 32767");
                face->setVertexAt(i, static_cast<OdInt16>(number));
            }
            mesh->appendFaceRecord(face);
        }
        else
        {
            OdDbPolyFaceMeshVertexPtr vertex = NewVertex<OdDbPolyFaceMeshVertex>(item, in);
            vertex->setPosition(item.point(10));
            mesh->appendVertex(vertex);
        }
    }
    return OdDbEntityPtr(mesh);
}

OdDbEntityPtr ReadPolygonMesh(const EntityRecord& record, const FollowingRecords& vertices, ReadContext& in)
{
    OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
    in.applyProperties(*mesh, record);
    const long long flags = record.integer(70, 0);
    // Sizes must lie in 0 to 32767 so the casts to OdInt16 keep them; anything else throws.
    const long long m = record.integer(71, 0), n = record.integer(72, 0);
    if (m < 0 || m > 32767 || n < 0 || n > 32767)
        throw OdError(eInvalidInput, L"mesh size beyond 32767");
    mesh->setMSize(static_cast<OdInt16>(m));
    mesh->setNSize(static_cast<OdInt16>(n));
    if (flags & kClosed)
        mesh->makeMClosed();
    if (flags & kClosedN)
        mesh->makeNClosed();
    // Types 5, 6 and 8 map to quadratic, cubic and Bezier surfaces; any other value keeps the new
    // mesh's own type.
    switch (record.integer(75, kNoFit))
    {
    case kQuadratic:
        mesh->setPolyMeshType(OdDb::kQuadSurfaceMesh);
        break;
    case kCubic:
        mesh->setPolyMeshType(OdDb::kCubicSurfaceMesh);
        break;
    case kBezier:
        mesh->setPolyMeshType(OdDb::kBezierSurfaceMesh);
        break;
    default:
        break;
    }
    for (const EntityRecord& item : vertices)
    {
        OdDbPolygonMeshVertexPtr vertex = NewVertex<OdDbPolygonMeshVertex>(item, in);
        vertex->setPosition(item.point(10));
        vertex->setVertexType(Vertex3dTypeOf(item.integer(70, 0)));
        mesh->appendVertex(vertex);
    }
    return OdDbEntityPtr(mesh);
}

// Picks the reader from the header flags in a fixed order, so 70 = 80 (64 and 16) reads as a
// polyface mesh.
OdDbEntityPtr ReadPolyline(const EntityRecord& record, const FollowingRecords& vertices, ReadContext& in)
{
    const long long flags = record.integer(70, 0);
    if (flags & kPolyface)
        return ReadPolyfaceMesh(record, vertices, in);
    if (flags & kPolygonMesh)
        return ReadPolygonMesh(record, vertices, in);
    if (flags & k3dPolyline)
        return Read3dPolyline(record, vertices, in);
    return Read2dPolyline(record, vertices, in);
}

// All four classes write POLYLINE, but only the first entry carries a reader. ReadPolyline handles
// every POLYLINE record and chooses the kind from its flags.
const bool registered =
    RegisterEntityKind({"POLYLINE", L"AcDb2dPolyline", &Write2dPolyline, &ReadPolyline}) &&
    RegisterEntityKind({"POLYLINE", L"AcDb3dPolyline", &Write3dPolyline, nullptr}) &&
    RegisterEntityKind({"POLYLINE", L"AcDbPolyFaceMesh", &WritePolyfaceMesh, nullptr}) &&
    RegisterEntityKind({"POLYLINE", L"AcDbPolygonMesh", &WritePolygonMesh, nullptr});
} // namespace
} // namespace dxf::detail
