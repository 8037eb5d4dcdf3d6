/*
 * Implements the multiline entity as an ordered vertex list with a closed flag, justification,
 * scale and normal. explode turns each consecutive vertex pair into a line piece built by
 * newLinePiece from this entity, adding a closing piece from the last vertex back to the first
 * when the multiline is closed. transformBy moves every vertex and re-normalizes the normal.
 * getGeomExtents boxes the vertices.
 */
#include "drawing/DbMline.h"

#include "ExplodeSegments.h"
#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbMline, OdDbEntity, L"AcDbMline", L"MLINE")

void OdDbMline::appendSeg(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_vertices.append(point);
}

void OdDbMline::removeLastSeg(OdGePoint3d& lastPoint)
{
    assertWriteEnabled();
    // The caller must ensure there is at least one vertex.
    lastPoint = m_vertices.last();
    m_vertices.removeLast();
}

void OdDbMline::moveVertexAt(int index, const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_vertices.setAt(static_cast<unsigned int>(index), point);
}

void OdDbMline::setClosedMline(bool closed)
{
    assertWriteEnabled();
    m_closed = closed;
}

void OdDbMline::setJustification(Mline::MlineJustification justification)
{
    assertWriteEnabled();
    m_justification = justification;
}

void OdDbMline::setScale(double scale)
{
    assertWriteEnabled();
    m_scale = scale;
}

void OdDbMline::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = checkedUnitNormal(normal);
}

OdResult OdDbMline::explode(OdRxObjectPtrArray& entitySet) const
{
    const unsigned int count = m_vertices.length();
    for (unsigned int i = 0; i + 1 < count; ++i)
        entitySet.append(OdRxObjectPtr(newLinePiece(*this, m_vertices[i], m_vertices[i + 1])));
    // A closing piece needs at least three vertices; with two, it would duplicate the only
    // segment.
    if (m_closed && count > 2)
        entitySet.append(OdRxObjectPtr(newLinePiece(*this, m_vertices[count - 1], m_vertices[0])));
    return eOk;
}

OdResult OdDbMline::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (auto& vertex : m_vertices)
        vertex.transformBy(xform);
    OdGeVector3d normal = m_normal;
    normal.transformBy(xform);
    // A transform that collapses the normal to zero keeps the old normal.
    if (!normal.isZeroLength())
        m_normal = normal.normal();
    return eOk;
}

OdResult OdDbMline::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    for (const auto& vertex : m_vertices)
        extents.addPoint(vertex);
    // With no vertices the extents stay invalid and eInvalidInput is returned.
    return extents.isValidExtents() ? eOk : eInvalidInput;
}

bool OdDbMline::hasFiniteGeometry() const
{
    for (const auto& vertex : m_vertices)
        if (!isFinite(vertex))
            return false;
    return true;
}
