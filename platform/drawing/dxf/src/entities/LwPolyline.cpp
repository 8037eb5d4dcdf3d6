// LWPOLYLINE: 2D vertices with widths and bulges in the object coordinate system, at an
// elevation.
#include "drawing/DbPolyline.h"
#include "entities/EntityKinds.h"
#include "entities/Ocs.h"

namespace dxf::detail
{
namespace
{
// Writes the record header, then one 10 point per vertex followed by its optional 40 and 41 widths
// and 42 bulge, then the extrusion. Widths go either as one constant 43 or per vertex, never both.
// With hasWidth true and a constant width of 0.5, only 43 = 0.5 is written. With a constant width
// of 0, each vertex gets its own 40 and 41.
void WriteLwPolyline(const OdDbEntity& entity, EntityWriter& out)
{
    const auto& polyline = static_cast<const OdDbPolyline&>(entity);
    TagSink& sink = out.sink();
    const unsigned int count = polyline.numVerts();
    const bool hasWidth = polyline.hasWidth();
    const double constantWidth = hasWidth ? polyline.getConstantWidth() : 0.0;
    const bool widthPerVertex = hasWidth && constantWidth == 0.0;

    // Facing down it is written facing up, the same points (FacesDown).
    const double turn = FacesDown(polyline.normal()) ? -1.0 : 1.0;

    out.beginEntity("LWPOLYLINE", polyline);
    out.subclass("AcDbPolyline");
    sink.integer(90, count);
    sink.integer(70, polyline.isClosed() ? 1 : 0);
    if (constantWidth != 0.0)
        sink.real(43, constantWidth);
    // Elevation, thickness and bulge are omitted when zero and multiplied by turn. So a polyline
    // with normal (0, 0, -1) and elevation 5 is written with 38 = -5 and extrusion (0, 0, 1).
    if (polyline.elevation() != 0.0)
        sink.real(38, turn * polyline.elevation());
    if (polyline.thickness() != 0.0)
        sink.real(39, turn * polyline.thickness());
    for (unsigned int i = 0; i < count; ++i)
    {
        OdGePoint2d point;
        polyline.getPointAt(i, point);
        // Only x changes sign: the vertex (2, 3) of a down-facing polyline is written as (-2, 3).
        sink.point2d(10, turn * point.x, point.y);
        if (widthPerVertex)
        {
            double start = 0.0, end = 0.0;
            polyline.getWidthsAt(i, start, end);
            sink.real(40, start);
            sink.real(41, end);
        }
        const double bulge = polyline.getBulgeAt(i);
        if (bulge != 0.0)
            sink.real(42, turn * bulge);
    }
    out.extrusion(turn * polyline.normal());
}

// Each 10 tag starts a new vertex, and the 20, 40, 41 and 42 tags after it fill that vertex, so
// the file's tag order decides which vertex gets which value. A vertex with no 40 or 41 passes
// -1.0 for that width to addVertexAt. Header groups are looked up by code afterwards, so their
// position in the record does not matter.
OdDbEntityPtr ReadLwPolyline(const EntityRecord& record, const FollowingRecords&, ReadContext& in)
{
    struct Vertex
    {
        OdGePoint2d point;
        double bulge = 0.0;
        double startWidth = -1.0;
        double endWidth = -1.0;
    };
    std::vector<Vertex> vertices;
    record.askAll();
    for (const Tag& tag : record.tags)
    {
        if (tag.code == 10)
        {
            vertices.emplace_back();
            vertices.back().point.x = RealOf(tag);
            continue;
        }
        if (vertices.empty())
            continue;
        switch (tag.code)
        {
        case 20:
            vertices.back().point.y = RealOf(tag);
            break;
        case 40:
            vertices.back().startWidth = RealOf(tag);
            break;
        case 41:
            vertices.back().endWidth = RealOf(tag);
            break;
        case 42:
            vertices.back().bulge = RealOf(tag);
            break;
        default:
            break;
        }
    }
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    in.applyProperties(*polyline, record);
    for (const Vertex& vertex : vertices)
        polyline->addVertexAt(polyline->numVerts(), vertex.point, vertex.bulge, vertex.startWidth,
                              vertex.endWidth);
    if (const Tag* width = record.find(43))
        if (const double value = RealOf(*width); value != 0.0)
            polyline->setConstantWidth(value);
    polyline->setClosed((record.integer(70, 0) & 1) != 0);
    polyline->setElevation(record.real(38, 0.0));
    polyline->setThickness(record.real(39, 0.0));
    polyline->setNormal(record.extrusion());
    return OdDbEntityPtr(polyline);
}

const bool registered =
    RegisterEntityKind({"LWPOLYLINE", L"AcDbPolyline", &WriteLwPolyline, &ReadLwPolyline});
} // namespace
} // namespace dxf::detail
