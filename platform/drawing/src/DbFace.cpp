/*
 * Keeps the four corners of a face and a bit mask of hidden edges. Every index accessor throws
 * OdError_InvalidIndex for an index above 3.
 */
#include "drawing/DbFace.h"

#include "GeometryChecks.h"

ODRX_DEFINE_MEMBERS(OdDbFace, OdDbEntity, L"AcDbFace", L"3DFACE")

void OdDbFace::getVertexAt(OdUInt16 index, OdGePoint3d& point) const
{
    if (index > 3)
        throw OdError_InvalidIndex();
    point = m_corners[index];
}

void OdDbFace::setVertexAt(OdUInt16 index, const OdGePoint3d& point)
{
    assertWriteEnabled();
    if (index > 3)
        throw OdError_InvalidIndex();
    m_corners[index] = point;
}

bool OdDbFace::isEdgeVisibleAt(OdUInt16 index) const
{
    if (index > 3)
        throw OdError_InvalidIndex();
    // Bit i set means edge i is hidden; index 2 tests mask 4.
    return (m_invisibleEdges & (1u << index)) == 0;
}

void OdDbFace::makeEdgeVisibleAt(OdUInt16 index)
{
    assertWriteEnabled();
    if (index > 3)
        throw OdError_InvalidIndex();
    // Example: clearing bit 0 from mask 5 leaves 4.
    m_invisibleEdges &= static_cast<OdUInt8>(~(1u << index));
}

void OdDbFace::makeEdgeInvisibleAt(OdUInt16 index)
{
    assertWriteEnabled();
    if (index > 3)
        throw OdError_InvalidIndex();
    m_invisibleEdges |= static_cast<OdUInt8>(1u << index);
}

OdResult OdDbFace::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Any matrix is accepted, non-uniform scales included, since the corners are stored as plain
    // points.
    for (auto& corner : m_corners)
        corner.transformBy(xform);
    return eOk;
}

OdResult OdDbFace::getGeomExtents(OdGeExtents3d& extents) const
{
    // Starts from empty extents, so only the four corners count.
    extents = OdGeExtents3d();
    for (const auto& corner : m_corners)
        extents.addPoint(corner);
    return eOk;
}

bool OdDbFace::hasFiniteGeometry() const
{
    for (const auto& corner : m_corners)
        if (!isFinite(corner))
            return false;
    return true;
}
