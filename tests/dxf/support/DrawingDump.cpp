/*
 * Prints a drawing as lines of text, each a key followed by space-separated tokens, so that it can
 * be compared with ezdxf's dump of the same file. DumpDrawing writes INSUNITS, then layers sorted
 * by upper-cased name, then the entities of model space and paper space, then every other block
 * sorted the same way. For each entity, dumpCommon writes the properties every entity has and
 * dumpSpecific the fields of its concrete class. Reals are written as hexadecimal floats and
 * strings as hex UTF-8 bytes, so each value is exact and is one token.
 */
#include "DrawingDump.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "framework/TextEncoding.h"

namespace dxftest
{
namespace
{
// Builds the dump in a string stream. key starts a line, each value method appends one space-led
// token, and end closes the line; the methods return *this so calls chain on one line.
class Dump
{
public:
    std::string text() const { return m_out.str(); }

    Dump& key(const char* name)
    {
        m_out << name;
        return *this;
    }
    Dump& real(double value)
    {
        char text[64];
        // %a writes the exact binary value as a hexadecimal mantissa and binary exponent (1.5 has
        // mantissa 1.8, exponent 0), so strtod in the comparer reads back the same double bit for
        // bit.
        std::snprintf(text, sizeof text, " %a", value);
        m_out << text;
        return *this;
    }
    Dump& integer(long long value)
    {
        m_out << ' ' << value;
        return *this;
    }
    Dump& point(const OdGePoint3d& p) { return real(p.x).real(p.y).real(p.z); }
    Dump& vector(const OdGeVector3d& v) { return real(v.x).real(v.y).real(v.z); }
    Dump& text(const OdString& value)
    {
        // Each UTF-8 byte becomes two lowercase hex digits: U+00E9 is the bytes C3 A9 and prints
        // as "s:c3a9". An empty string prints a bare "s:", and texts holding spaces or line breaks
        // still make one token.
        const std::string utf8 = framework::ToUtf8(value.str());
        m_out << " s:";
        static const char digits[] = "0123456789abcdef";
        for (unsigned char c : utf8)
            m_out << digits[c >> 4] << digits[c & 15];
        return *this;
    }
    void end() { m_out << '\n'; }

private:
    std::ostringstream m_out;
};

// Only ASCII a to z are raised and other letters are left as they are, so the result does not
// depend on the locale; names and linetypes go through it so that case differences are not
// reported.
OdString upper(OdString text)
{
    for (int i = 0; i < text.getLength(); ++i)
        if (text[i] >= L'a' && text[i] <= L'z')
            text.setAt(i, static_cast<OdChar>(text[i] - L'a' + L'A'));
    return text;
}

// A null id gives the fallback; any other id must open as a symbol table record, through
// safeOpenObject.
OdString recordName(const OdDbObjectId& id, const OdChar* fallback)
{
    if (id.isNull())
        return fallback;
    OdDbSymbolTableRecordPtr record = id.safeOpenObject();
    return record->getName();
}

// Packs the colour as 0xRRGGBB: (12, 200, 99) gives 12*65536 + 200*256 + 99 = 837731.
long long rgbOf(const OdCmEntityColor& color)
{
    return static_cast<long long>(color.red()) << 16 | static_cast<long long>(color.green()) << 8 |
           color.blue();
}

const char* dxfTypeOf(const OdDbEntity& entity)
{
    // Several classes share one DXF name: the four polyline classes print POLYLINE, and surfaces
    // print BODY. A class not listed here prints "?".
    static const std::map<std::wstring, const char*> types = {{L"AcDbPoint", "POINT"},
                                                              {L"AcDbLine", "LINE"},
                                                              {L"AcDbRay", "RAY"},
                                                              {L"AcDbXline", "XLINE"},
                                                              {L"AcDbMline", "MLINE"},
                                                              {L"AcDbCircle", "CIRCLE"},
                                                              {L"AcDbArc", "ARC"},
                                                              {L"AcDbEllipse", "ELLIPSE"},
                                                              {L"AcDbSpline", "SPLINE"},
                                                              {L"AcDbPolyline", "LWPOLYLINE"},
                                                              {L"AcDb2dPolyline", "POLYLINE"},
                                                              {L"AcDb3dPolyline", "POLYLINE"},
                                                              {L"AcDbPolyFaceMesh", "POLYLINE"},
                                                              {L"AcDbPolygonMesh", "POLYLINE"},
                                                              {L"AcDbFace", "3DFACE"},
                                                              {L"AcDbSolid", "SOLID"},
                                                              {L"AcDbText", "TEXT"},
                                                              {L"AcDbMText", "MTEXT"},
                                                              {L"AcDbHatch", "HATCH"},
                                                              {L"AcDbBlockReference", "INSERT"},
                                                              {L"AcDb3dSolid", "3DSOLID"},
                                                              {L"AcDbBody", "BODY"},
                                                              {L"AcDbRegion", "REGION"},
                                                              {L"AcDbSurface", "BODY"}};
    auto found = types.find(entity.isA()->name().str());
    return found == types.end() ? "?" : found->second;
}

void dumpCommon(Dump& d, const OdDbEntity& e)
{
    d.key("layer").text(e.layer()).end();
    const OdCmEntityColor color = e.entityColor();
    // 256 stands for by layer and -1 for no true colour. By block gives 0, an index colour gives
    // its index, and a true colour gives whatever colorIndex reports for it together with the
    // packed RGB.
    long long index = 256, rgb = -1;
    if (color.isByBlock())
        index = 0;
    else if (color.isByACI())
        index = color.colorIndex();
    else if (color.isByColor())
    {
        index = color.colorIndex();
        rgb = rgbOf(color);
    }
    d.key("color").integer(index).end();
    d.key("truecolor").integer(rgb).end();
    // A null linetype id is dumped as BYLAYER.
    d.key("linetype").text(upper(e.linetypeId().isNull() ? OdString(L"BYLAYER") : e.linetype())).end();
    d.key("lineweight").integer(e.lineWeight()).end();
}

// Rewinds the iterator with start and then passes every entity it yields to visit, in order. The
// callers pass a fresh vertexIterator on each pass.
template <class Visit> void forEachSub(const OdDbObjectIteratorPtr& it, Visit visit)
{
    for (it->start(); !it->done(); it->step())
        visit(*it->entity());
}

// A planar polyline facing down is dumped facing up, the same points: object x, elevation,
// thickness and bulges change sign with the normal.
double turnOf(const OdGeVector3d& normal)
{
    // A normal of (0,0,-1) gives -1, so an elevation of -1.5 is dumped as 1.5; a normal with z
    // exactly 0 counts as facing up.
    return normal.z < 0.0 ? -1.0 : 1.0;
}

// A circle or an arc is the same set of points with its normal turned round: its axis is dumped
// pointing up (as dump.py does), the thickness as the vector it extrudes along.
template <class E> void dumpCircular(Dump& d, const E& e)
{
    // Because thickness is printed as normal times thickness, a downward circle of thickness 2 and
    // an upward one of thickness -2 give the same line, (0,0,-2). The axis is flipped only when
    // its z is negative.
    const OdGeVector3d normal = e.normal();
    d.key("radius").real(e.radius()).end();
    d.key("w:thickness").vector(normal * e.thickness()).end();
    d.key("w:axis").vector(normal.z < 0.0 ? -normal : normal).end();
    d.key("w:center").point(e.center()).end();
}

void dumpSpecific(Dump& d, const OdDbEntity& entity)
{
    if (auto* p = OdDbPoint::cast(&entity).get())
    {
        d.key("location").point(p->position()).end();
        d.key("thickness").real(p->thickness()).end();
        d.key("w:extrusion").vector(p->normal()).end();
    }
    else if (auto* l = OdDbLine::cast(&entity).get())
    {
        d.key("start").point(l->startPoint()).end();
        d.key("end").point(l->endPoint()).end();
        d.key("thickness").real(l->thickness()).end();
        d.key("w:extrusion").vector(l->normal()).end();
    }
    else if (auto* r = OdDbRay::cast(&entity).get())
    {
        d.key("start").point(r->basePoint()).end();
        d.key("direction").vector(r->unitDir()).end();
    }
    else if (auto* x = OdDbXline::cast(&entity).get())
    {
        d.key("start").point(x->basePoint()).end();
        d.key("direction").vector(x->unitDir()).end();
    }
    else if (auto* a = OdDbArc::cast(&entity).get())
    {
        dumpCircular(d, *a);
        // Seen about the upward axis, an arc facing down runs the other way, so its start and end
        // points are swapped. The point at the mean parameter is the same point either way and
        // shows which side of the circle the arc covers.
        OdGePoint3d start, end, mid;
        a->getStartPoint(start);
        a->getEndPoint(end);
        double startParam = 0.0, endParam = 0.0;
        a->getStartParam(startParam);
        a->getEndParam(endParam);
        a->getPointAtParam((startParam + endParam) / 2.0, mid);
        const bool turned = a->normal().z < 0.0;
        d.key("w:first_point").point(turned ? end : start).end();
        d.key("w:last_point").point(turned ? start : end).end();
        d.key("w:mid_point").point(mid).end();
    }
    else if (auto* c = OdDbCircle::cast(&entity).get())
        dumpCircular(d, *c);
    else if (auto* el = OdDbEllipse::cast(&entity).get())
    {
        d.key("center").point(el->center()).end();
        d.key("major_axis").vector(el->majorAxis()).end();
        // Facing up, the same points: its ends in the order it runs about the upward axis.
        const bool turned = el->normal().z < 0.0;
        d.key("w:extrusion").vector(el->normal() * turnOf(el->normal())).end();
        d.key("ratio").real(el->radiusRatio()).end();
        // Brings the sweep into (0, 2π]: start 0.5 and end 2.5 give 2.0, start 2.5 and end 0.5
        // give -2.0 + 2π, and an end equal to the start gives a full turn rather than zero.
        double sweep = std::fmod(el->endParam() - el->startParam(), Oda2PI);
        if (sweep <= 0.0)
            sweep += Oda2PI;
        OdGePoint3d start, mid, end;
        el->getPointAtParam(el->startParam(), start);
        el->getPointAtParam(el->startParam() + sweep / 2.0, mid);
        el->getPointAtParam(el->startParam() + sweep, end);
        d.key("w:first_point").point(turned ? end : start).end();
        d.key("w:last_point").point(turned ? start : end).end();
        d.key("w:mid_point").point(mid).end();
    }
    else if (auto* s = OdDbSpline::cast(&entity).get())
    {
        int degree = 0;
        bool rational = false, closed = false, periodic = false;
        OdGePoint3dArray points;
        OdGeDoubleArray knots, weights;
        double tol1 = 0.0, tol2 = 0.0;
        // Of the NURBS data only degree, closed flag, knots, weights and control points are
        // printed.
        s->getNurbsData(degree, rational, closed, periodic, points, knots, weights, tol1, tol2);
        d.key("degree").integer(degree).end();
        d.key("closed").integer(closed ? 1 : 0).end();
        d.key("knots");
        for (double k : knots)
            d.real(k);
        d.end();
        d.key("weights");
        // A non-rational spline prints the weights key with no values.
        if (rational)
            for (double w : weights)
                d.real(w);
        d.end();
        d.key("control_points");
        for (const OdGePoint3d& p : points)
            d.point(p);
        d.end();
    }
    else if (auto* pl = OdDbPolyline::cast(&entity).get())
    {
        // Facing up, the same points (as dump.py prints it).
        const double t = turnOf(pl->normal());
        d.key("closed").integer(pl->isClosed() ? 1 : 0).end();
        d.key("elevation").real(t * pl->elevation()).end();
        d.key("thickness").real(t * pl->thickness()).end();
        d.key("const_width").real(pl->hasWidth() ? pl->getConstantWidth() : 0.0).end();
        d.key("w:extrusion").vector(pl->normal() * t).end();
        d.key("points");
        for (unsigned int i = 0; i < pl->numVerts(); ++i)
        {
            OdGePoint2d p;
            double sw = 0.0, ew = 0.0;
            pl->getPointAt(i, p);
            pl->getWidthsAt(i, sw, ew);
            // Five reals per vertex, all on the one points line: x, y, start width, end width,
            // bulge.
            d.real(t * p.x).real(p.y).real(sw).real(ew).real(t * pl->getBulgeAt(i));
        }
        d.end();
    }
    else if (auto* p2 = OdDb2dPolyline::cast(&entity).get())
    {
        // Same turning rule as the lightweight polyline; here each vertex's z is flipped too.
        const double t = turnOf(p2->normal());
        d.key("mode").text(L"AcDb2dPolyline").end();
        d.key("flags").integer(p2->isClosed() ? 1 : 0).end();
        d.key("elevation").real(t * p2->elevation()).end();
        d.key("w:extrusion").vector(p2->normal() * t).end();
        d.key("thickness").real(t * p2->thickness()).end();
        d.key("vertices");
        forEachSub(p2->vertexIterator(),
                   [&](const OdDbEntity& v)
                   {
                       const auto& vertex = static_cast<const OdDb2dVertex&>(v);
                       const OdGePoint3d position = vertex.position();
                       d.point(OdGePoint3d(t * position.x, position.y, t * position.z))
                           .real(vertex.startWidth())
                           .real(vertex.endWidth())
                           .real(t * vertex.bulge());
                   });
        d.end();
        // A second pass writes one vertex_layer line per vertex after the vertices line, so that
        // each vertex's layer is also compared.
        forEachSub(p2->vertexIterator(),
                   [&](const OdDbEntity& v) { d.key("vertex_layer").text(v.layer()).end(); });
    }
    else if (auto* p3 = OdDb3dPolyline::cast(&entity).get())
    {
        d.key("mode").text(L"AcDb3dPolyline").end();
        d.key("flags").integer(p3->isClosed() ? 1 : 0).end();
        d.key("vertices");
        forEachSub(p3->vertexIterator(), [&](const OdDbEntity& v)
                   { d.point(static_cast<const OdDb3dPolylineVertex&>(v).position()); });
        d.end();
        forEachSub(p3->vertexIterator(),
                   [&](const OdDbEntity& v) { d.key("vertex_layer").text(v.layer()).end(); });
    }
    else if (auto* pf = OdDbPolyFaceMesh::cast(&entity).get())
    {
        d.key("mode").text(L"AcDbPolyFaceMesh").end();
        d.key("flags").integer(0).end();
        d.key("vertices");
        // The polyface iterator yields vertex and face records alike. This pass keeps only the
        // vertices, and the faces pass below keeps only the face records, four signed indices
        // each.
        forEachSub(pf->vertexIterator(),
                   [&](const OdDbEntity& v)
                   {
                       if (auto* vertex = OdDbPolyFaceMeshVertex::cast(&v).get())
                           d.point(vertex->position());
                   });
        d.end();
        d.key("faces");
        forEachSub(pf->vertexIterator(),
                   [&](const OdDbEntity& v)
                   {
                       if (auto* face = OdDbFaceRecord::cast(&v).get())
                           for (OdUInt16 i = 0; i < 4; ++i)
                               d.integer(face->getVertexAt(i));
                   });
        d.end();
        forEachSub(pf->vertexIterator(),
                   [&](const OdDbEntity& v) { d.key("vertex_layer").text(v.layer()).end(); });
    }
    else if (auto* pm = OdDbPolygonMesh::cast(&entity).get())
    {
        d.key("mode").text(L"AcDbPolygonMesh").end();
        // The flag bits of the DXF polyline: 1 for closed in M, 32 for closed in N. A mesh closed
        // in M only gives 1 and one closed both ways gives 33.
        d.key("flags").integer((pm->isMClosed() ? 1 : 0) | (pm->isNClosed() ? 32 : 0)).end();
        d.key("size").integer(pm->mSize()).integer(pm->nSize()).end();
        d.key("vertices");
        forEachSub(pm->vertexIterator(), [&](const OdDbEntity& v)
                   { d.point(static_cast<const OdDbPolygonMeshVertex&>(v).position()); });
        d.end();
        forEachSub(pm->vertexIterator(),
                   [&](const OdDbEntity& v) { d.key("vertex_layer").text(v.layer()).end(); });
    }
    else if (auto* f = OdDbFace::cast(&entity).get())
    {
        d.key("corners");
        // Bit i is set when edge i is hidden: hiding edges 1 and 3 gives 2 + 8 = 10.
        int invisible = 0;
        for (OdUInt16 i = 0; i < 4; ++i)
        {
            OdGePoint3d p;
            f->getVertexAt(i, p);
            d.point(p);
            if (!f->isEdgeVisibleAt(i))
                invisible |= 1 << i;
        }
        d.end();
        d.key("invisible").integer(invisible).end();
    }
    else if (auto* so = OdDbSolid::cast(&entity).get())
    {
        d.key("w:corners");
        for (OdUInt16 i = 0; i < 4; ++i)
        {
            OdGePoint3d p;
            so->getPointAt(i, p);
            d.point(p);
        }
        d.end();
        d.key("thickness").real(so->thickness()).end();
        d.key("w:extrusion").vector(so->normal()).end();
    }
    else if (auto* t = OdDbText::cast(&entity).get())
    {
        d.key("text").text(t->textString()).end();
        d.key("height").real(t->height()).end();
        d.key("width").real(t->widthFactor()).end();
        d.key("align").integer(t->horizontalMode()).integer(t->verticalMode()).end();
        // A text with a null style id is dumped as Standard.
        d.key("style").text(recordName(t->textStyle(), L"Standard")).end();
        d.key("w:extrusion").vector(t->normal()).end();
        d.key("w:insert").point(t->position()).end();
        d.key("w:align_point").point(t->alignmentPoint()).end();
        d.key("w:angles").real(t->rotation()).real(t->oblique()).end();
    }
    else if (auto* m = OdDbMText::cast(&entity).get())
    {
        d.key("text").text(m->contents()).end();
        d.key("insert").point(m->location()).end();
        d.key("char_height").real(m->textHeight()).end();
        d.key("width").real(m->width()).end();
        d.key("attachment").integer(m->attachment()).end();
        d.key("direction").vector(m->direction()).end();
        d.key("w:extrusion").vector(m->normal()).end();
        d.key("line_spacing").real(m->lineSpacingFactor()).end();
        d.key("style").text(recordName(m->textStyle(), L"Standard")).end();
    }
    else if (auto* h = OdDbHatch::cast(&entity).get())
    {
        d.key("pattern").text(h->patternName()).end();
        d.key("solid").integer(h->isSolidFill() ? 1 : 0).end();
        d.key("elevation").real(h->elevation()).end();
        d.key("w:extrusion").vector(h->normal()).end();
        d.key("style").integer(h->hatchStyle()).end();
        for (int i = 0; i < h->numLoops(); ++i)
        {
            OdInt32 type = 0;
            OdGePoint2dArray vertices;
            OdGeDoubleArray bulges;
            h->getLoopAt(i, type, vertices, bulges);
            // As files hold it: a loop of vertices is a polyline loop.
            d.key("loop").integer(type | OdDbHatch::kPolyline);
            for (unsigned int k = 0; k < vertices.length(); ++k)
                d.real(vertices[k].x).real(vertices[k].y).real(bulges.isEmpty() ? 0.0 : bulges[k]);
            d.end();
        }
        if (!h->isSolidFill())
        {
            d.key("pattern_type").integer(h->patternType()).end();
            // A user-defined pattern prints its line spacing in place of the scale.
            d.key("pattern_scale")
                .real(h->patternType() == OdDbHatch::kUserDefined ? h->patternSpace() : h->patternScale())
                .end();
            d.key("pattern_double").integer(h->patternDouble() ? 1 : 0).end();
            d.key("w:pattern_angle").real(h->patternAngle()).end();
            for (int i = 0; i < h->numPatternDefinitions(); ++i)
            {
                double angle = 0.0, bx = 0.0, by = 0.0, ox = 0.0, oy = 0.0;
                OdGeDoubleArray dashes;
                h->getPatternDefinitionAt(i, angle, bx, by, ox, oy, dashes);
                d.key("w:pattern_line").real(angle).real(bx).real(by).real(ox).real(oy);
                for (double dash : dashes)
                    d.real(dash);
                d.end();
            }
        }
    }
    else if (auto* b = OdDbBlockReference::cast(&entity).get())
    {
        // A reference with a null block id prints an empty name.
        d.key("name").text(recordName(b->blockTableRecord(), L"")).end();
        const OdGeScale3d scale = b->scaleFactors();
        d.key("scale").real(scale.sx).real(scale.sy).real(scale.sz).end();
        d.key("w:extrusion").vector(b->normal()).end();
        d.key("w:insert").point(b->position()).end();
        d.key("w:rotation").real(b->rotation()).end();
    }
    else if (auto* ml = OdDbMline::cast(&entity).get())
    {
        d.key("closed").integer(ml->closedMline() ? 1 : 0).end();
        d.key("scale").real(ml->scale()).end();
        d.key("justification").integer(ml->justification()).end();
        d.key("w:extrusion").vector(ml->normal()).end();
        d.key("vertices");
        for (int i = 0; i < ml->numVertices(); ++i)
            d.point(ml->vertexAt(i));
        d.end();
    }
    else if (auto* solid = OdDb3dSolid::cast(&entity).get())
        d.key("sat").text(solid->acisData().satText()).end();
    else if (auto* body = OdDbBody::cast(&entity).get())
        d.key("sat").text(body->acisData().satText()).end();
    else if (auto* region = OdDbRegion::cast(&entity).get())
        d.key("sat").text(region->acisData().satText()).end();
    else if (auto* surface = OdDbSurface::cast(&entity).get())
        d.key("sat").text(surface->acisData().satText()).end();
}

void dumpEntities(Dump& d, const OdDbObjectId& blockId)
{
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
    d.key("layout").text(block->getName()).end();
    for (const OdDbObjectId& id : block->entityIds())
    {
        // Erased entities are left out of the dump.
        if (id.isErased())
            continue;
        OdDbEntityPtr entity = id.safeOpenObject();
        d.key("entity ").key(dxfTypeOf(*entity)).end();
        dumpCommon(d, *entity);
        dumpSpecific(d, *entity);
    }
}

// Collects the records of the table that are not erased, opened as Record, and sorts them by
// upper-cased name. std::sort is not stable, so names that differ only in case come out in no set
// order.
template <class Record> std::vector<OdSmartPtr<Record>> sortedRecords(const OdDbObjectId& tableId)
{
    std::vector<OdSmartPtr<Record>> records;
    OdDbSymbolTablePtr table = tableId.safeOpenObject();
    for (const OdDbObjectId& id : table->recordIds())
        if (!id.isErased())
            records.push_back(OdSmartPtr<Record>(id.safeOpenObject()));
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return upper(a->getName()) < upper(b->getName()); });
    return records;
}
} // namespace

std::string DumpDrawing(const OdDbDatabase& database)
{
    Dump d;
    d.key("insunits").integer(database.getSysVar(L"INSUNITS")->getInt32()).end();
    for (const auto& layer : sortedRecords<OdDbLayerTableRecord>(database.getLayerTableId()))
    {
        // The DEFPOINTS layer is left out in any case of its name.
        if (upper(layer->getName()) == L"DEFPOINTS")
            continue;
        const OdCmEntityColor color = layer->color().entityColor();
        long long index = color.colorIndex();
        // An index outside 1 to 255, such as by layer or by block, is dumped as 7.
        if (index < 1 || index > 255)
            index = 7;
        d.key("layer_record").text(layer->getName()).end();
        d.key("color").integer(index).end();
        d.key("off").integer(layer->isOff() ? 1 : 0).end();
        d.key("truecolor").integer(color.isByColor() ? rgbOf(color) : -1).end();
        d.key("frozen").integer(layer->isFrozen() ? 1 : 0).end();
        d.key("locked").integer(layer->isLocked() ? 1 : 0).end();
        d.key("plot").integer(layer->isPlottable() ? 1 : 0).end();
        d.key("lineweight").integer(layer->lineWeight()).end();
        // A null linetype id prints CONTINUOUS, the fallback after upper-casing.
        d.key("linetype").text(upper(recordName(layer->linetypeObjectId(), L"Continuous"))).end();
    }
    dumpEntities(d, database.getModelSpaceId());
    dumpEntities(d, database.getPaperSpaceId());
    for (const auto& block : sortedRecords<OdDbBlockTableRecord>(database.getBlockTableId()))
    {
        const OdString name = upper(block->getName());
        // Model space and every block whose name starts with *PAPER_SPACE are skipped. Only the
        // paper space given by getPaperSpaceId was dumped above, so any other layout block is not
        // dumped at all.
        if (name == L"*MODEL_SPACE" || name.left(12) == L"*PAPER_SPACE")
            continue;
        d.key("block").text(block->getName()).end();
        d.key("base").point(block->origin()).end();
        dumpEntities(d, block->objectId());
    }
    return d.text();
}
} // namespace dxftest
