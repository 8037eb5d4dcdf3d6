/*
 * Models a polyline of straight segments between owned 3D vertices in world coordinates, open or
 * closed back to its first vertex. Parameter i is vertex i, and fractions interpolate linearly
 * along the next segment. Queries see only live vertices. Transforming hands the whole vertex list
 * to transformSubEntities.
 */
#include "drawing/Db3dPolyline.h"

#include <algorithm>

#include "ExplodeSegments.h"
#include "IdListIterators.h"
#include "SubEntities.h"

ODRX_DEFINE_MEMBERS(OdDb3dPolyline, OdDbCurve, L"AcDb3dPolyline", L"POLYLINE")

OdDb3dPolyline::OdDb3dPolyline(const OdDb3dPolyline& other)
    : OdDbCurve(other), m_vertices(copySubEntities(other.m_vertices)), m_type(other.m_type),
      m_closed(other.m_closed)
{
}

OdDbObjectId OdDb3dPolyline::appendVertex(OdDb3dPolylineVertex* vertex)
{
    return insertSubEntity(*this, m_vertices, vertex, m_vertices.length());
}

OdDbObjectIteratorPtr OdDb3dPolyline::vertexIterator() const
{
    return OdDbObjectIteratorPtr(new SubEntityIterator(this, m_vertices, true, true));
}

int OdDb3dPolyline::numVertices() const
{
    return static_cast<int>(liveSubEntities<OdDb3dPolylineVertex>(m_vertices).size());
}

void OdDb3dPolyline::setPolyType(OdDb::Poly3dType type)
{
    assertWriteEnabled();
    m_type = type;
}

void OdDb3dPolyline::makeClosed()
{
    assertWriteEnabled();
    m_closed = true;
}

void OdDb3dPolyline::makeOpen()
{
    assertWriteEnabled();
    m_closed = false;
}

OdResult OdDb3dPolyline::getStartParam(double& param) const
{
    param = 0.0;
    return eOk;
}

OdResult OdDb3dPolyline::getEndParam(double& param) const
{
    const size_t count = liveSubEntities<OdDb3dPolylineVertex>(m_vertices).size();
    // n live vertices give n - 1 when open or n when closed; no vertices give 0.
    param = count == 0 ? 0.0 : static_cast<double>(m_closed ? count : count - 1);
    return eOk;
}

OdResult OdDb3dPolyline::getPointAtParam(double param, OdGePoint3d& point) const
{
    const auto vertices = liveSubEntities<OdDb3dPolylineVertex>(m_vertices);
    const unsigned int count = static_cast<unsigned int>(vertices.size());
    if (count == 0 || !paramInRange(param))
        return eInvalidInput;
    const unsigned int segments = m_closed ? count : count - 1;
    point = vertices[0]->position();
    if (segments > 0)
    {
        // The segment is clamped to the last one, so the end parameter yields the final vertex, or
        // vertex 0 again when closed. With three open vertices, param 1.25 lies a quarter of the
        // way from vertex 1 to vertex 2.
        const unsigned int segment =
            std::min(static_cast<unsigned int>(std::floor(std::max(param, 0.0))), segments - 1);
        const double fraction = std::clamp(param - segment, 0.0, 1.0);
        const OdGePoint3d from = vertices[segment]->position(),
                          to = vertices[(segment + 1) % count]->position();
        point = from + (to - from) * fraction;
    }
    return eOk;
}

OdResult OdDb3dPolyline::explode(OdRxObjectPtrArray& entitySet) const
{
    const auto vertices = liveSubEntities<OdDb3dPolylineVertex>(m_vertices);
    const size_t count = vertices.size();
    // Fewer than two vertices produce no pieces and still return eOk.
    const size_t segments = count < 2 ? 0 : (m_closed ? count : count - 1);
    for (size_t i = 0; i < segments; ++i)
        entitySet.append(OdRxObjectPtr(
            newLinePiece(*this, vertices[i]->position(), vertices[(i + 1) % count]->position())));
    return eOk;
}

OdResult OdDb3dPolyline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    return transformSubEntities(m_vertices, xform);
}

OdResult OdDb3dPolyline::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    // Segments are straight, so the vertices alone bound the shape. With none, the box stays
    // invalid and eInvalidInput is returned.
    for (const auto* vertex : liveSubEntities<OdDb3dPolylineVertex>(m_vertices))
        extents.addPoint(vertex->position());
    return extents.isValidExtents() ? eOk : eInvalidInput;
}
