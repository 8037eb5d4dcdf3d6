/*
 * Models a planar polyline whose vertices are owned sub-entities. Each segment runs from one live
 * vertex to the next, and back from the last to the first when closed; it is straight or a
 * circular arc set by the starting vertex's bulge. Vertex x and y lie in the plane of m_normal at
 * m_elevation, and each query maps them to the world with planeToWorld. Parameter i is vertex i,
 * and a fraction picks a point along the following segment. Transforming rewrites vertices, normal
 * and elevation together, so the shape keeps its place in the world.
 */
#include "drawing/Db2dPolyline.h"

#include <algorithm>

#include "BulgeSegment.h"
#include "ExplodeSegments.h"
#include "ArcExtents.h"
#include "GeometryChecks.h"
#include "IdListIterators.h"
#include "SubEntities.h"

ODRX_DEFINE_MEMBERS(OdDb2dPolyline, OdDbCurve, L"AcDb2dPolyline", L"POLYLINE")

OdDb2dPolyline::OdDb2dPolyline(const OdDb2dPolyline& other)
    : OdDbCurve(other), m_vertices(copySubEntities(other.m_vertices)), m_normal(other.m_normal),
      m_elevation(other.m_elevation), m_thickness(other.m_thickness),
      m_defaultStartWidth(other.m_defaultStartWidth), m_defaultEndWidth(other.m_defaultEndWidth),
      m_type(other.m_type), m_closed(other.m_closed)
{
}

OdDbObjectId OdDb2dPolyline::appendVertex(OdDb2dVertex* vertex)
{
    return insertSubEntity(*this, m_vertices, vertex, m_vertices.length());
}

OdDbObjectIteratorPtr OdDb2dPolyline::vertexIterator() const
{
    return OdDbObjectIteratorPtr(new SubEntityIterator(this, m_vertices, true, true));
}

int OdDb2dPolyline::numVertices() const
{
    return static_cast<int>(liveSubEntities<OdDb2dVertex>(m_vertices).size());
}

void OdDb2dPolyline::setPolyType(OdDb::Poly2dType type)
{
    assertWriteEnabled();
    m_type = type;
}

void OdDb2dPolyline::makeClosed()
{
    assertWriteEnabled();
    m_closed = true;
}

void OdDb2dPolyline::makeOpen()
{
    assertWriteEnabled();
    m_closed = false;
}

void OdDb2dPolyline::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

void OdDb2dPolyline::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

void OdDb2dPolyline::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

void OdDb2dPolyline::setDefaultStartWidth(double width)
{
    assertWriteEnabled();
    m_defaultStartWidth = checkedNonNegative(width);
}

void OdDb2dPolyline::setDefaultEndWidth(double width)
{
    assertWriteEnabled();
    m_defaultEndWidth = checkedNonNegative(width);
}

OdResult OdDb2dPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDb2dPolyline::getEndParam(double& param) const
{
    const size_t count = liveSubEntities<OdDb2dVertex>(m_vertices).size();
    // An open polyline ends at its last vertex and a closed one goes back to the first. Four
    // vertices give 3 when open and 4 when closed; an empty polyline gives 0.
    param = count == 0 ? 0.0 : static_cast<double>(m_closed ? count : count - 1);
    return eOk;
}

OdResult OdDb2dPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
    const auto vertices = liveSubEntities<OdDb2dVertex>(m_vertices);
    const unsigned int count = static_cast<unsigned int>(vertices.size());
    if (count == 0 || !paramInRange(param))
        return eInvalidInput;
    const unsigned int segments = m_closed ? count : count - 1;
    auto plane = [](const OdDb2dVertex* v) { return OdGePoint2d(v->position().x, v->position().y); };
    OdGePoint2d p = plane(vertices[0]);
    if (segments > 0)
    {
        // The whole part picks the segment, clamped to the last one so that the end parameter
        // lands on the end of the final segment. With four open vertices, param 2.5 is halfway
        // along segment 2, and param 3 is segment 2 at fraction 1.
        const unsigned int segment =
            std::min(static_cast<unsigned int>(std::floor(std::max(param, 0.0))), segments - 1);
        const double fraction = std::clamp(param - segment, 0.0, 1.0);
        // The bulge of the segment's first vertex shapes the segment. On a closed polyline the
        // last segment wraps around to vertex 0.
        p = pointOnBulge(plane(vertices[segment]), plane(vertices[(segment + 1) % count]),
                         vertices[segment]->bulge(), fraction);
    }
    // Each vertex's own z is ignored: the point sits at the polyline's elevation in its plane.
    point = OdGePoint3d(p.x, p.y, m_elevation).transformBy(OdGeMatrix3d::planeToWorld(m_normal));
    return eOk;
}

OdResult OdDb2dPolyline::explode(OdRxObjectPtrArray& entitySet) const
{
    const auto vertices = liveSubEntities<OdDb2dVertex>(m_vertices);
    const size_t count = vertices.size();
    // Fewer than two vertices leave entitySet as it was and still report eOk.
    const size_t segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    for (size_t i = 0; i < segments; ++i)
    {
        const OdGePoint3d from = vertices[i]->position(), to = vertices[(i + 1) % count]->position();
        entitySet.append(
            OdRxObjectPtr(newBulgeSegmentPiece(*this, OdGePoint2d(from.x, from.y), OdGePoint2d(to.x, to.y),
                                               vertices[i]->bulge(), m_normal, m_elevation)));
    }
    return eOk;
}

OdResult OdDb2dPolyline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (!scalesUniformly(xform))
        return eCannotScaleNonUniformly;
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    normal.normalize();
    // A negative determinant mirrors the plane, so arcs turn the other way and each bulge changes
    // sign.
    const bool mirrored = xform.det() < 0.0;
    // This is built from the old normal, while m_normal still holds it. The new normal and
    // elevation are stored only after every vertex has been mapped.
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    OdGePoint3d origin(0.0, 0.0, m_elevation);
    // The new elevation is the plane's old origin, carried into the world, transformed, and
    // measured along the new normal.
    const double elevation = origin.transformBy(toWorld).transformBy(xform).transformBy(toPlane).z;
    const double scale = xform.scale();
    for (const auto& sub : m_vertices)
    {
        OdDb2dVertex* vertex = static_cast<OdDb2dVertex*>(sub.get());
        if (!vertex->isKindOf(OdDb2dVertex::rxClassObject()))
            continue;
        // Vertices lie at the polyline's elevation, whatever z they hold.
        OdGePoint3d p = vertex->position();
        p.z = m_elevation;
        // The point goes from the old plane to the world, through the transformation, then into
        // the new plane. Because the scale is uniform, the z it ends with equals the new
        // elevation.
        vertex->setPosition(p.transformBy(toWorld).transformBy(xform).transformBy(toPlane));
        if (mirrored)
            vertex->setBulge(-vertex->bulge());
        // Widths scale by the transformation's uniform factor, like the thickness and default
        // widths below.
        vertex->setStartWidth(vertex->startWidth() * scale);
        vertex->setEndWidth(vertex->endWidth() * scale);
    }
    m_normal = normal;
    m_elevation = elevation;
    m_thickness *= scale;
    m_defaultStartWidth *= scale;
    m_defaultEndWidth *= scale;
    return eOk;
}

OdResult OdDb2dPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    const auto vertices = liveSubEntities<OdDb2dVertex>(m_vertices);
    const size_t count = vertices.size();
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    auto plane = [](const OdDb2dVertex* v) { return OdGePoint2d(v->position().x, v->position().y); };
    // A single vertex still has extents: its one point.
    if (count == 1)
        extents.addPoint(
            OdGePoint3d(plane(vertices[0]).x, plane(vertices[0]).y, m_elevation).transformBy(toWorld));
    const size_t segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    for (size_t i = 0; i < segments; ++i)
        addBulgeExtents(extents, plane(vertices[i]), plane(vertices[(i + 1) % count]), vertices[i]->bulge(),
                        m_elevation, toWorld);
    // With no vertices nothing was added, so the box stays invalid and eInvalidInput is returned.
    return extents.isValidExtents() ? eOk : eInvalidInput;
}
