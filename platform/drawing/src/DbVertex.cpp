/*
 * Holds the vertex entities of old-style polylines and meshes. Each positioned kind stores a
 * position behind setters that call assertWriteEnabled, and the 3D kinds move that position in
 * transformBy. The face record stores no position; instead it holds four vertex numbers, one per
 * corner. The sign of each number marks whether the edge at that corner is shown: negative hides
 * it, and the make-visible and make-invisible calls just flip the sign.
 */
#include "drawing/DbVertex.h"

#include "GeometryChecks.h"

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbVertex, OdDbEntity, L"AcDbVertex")
ODRX_DEFINE_MEMBERS(OdDb2dVertex, OdDbVertex, L"AcDb2dVertex", L"VERTEX")
ODRX_DEFINE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex, L"AcDb3dPolylineVertex", L"VERTEX")
ODRX_DEFINE_MEMBERS(OdDbPolyFaceMeshVertex, OdDbVertex, L"AcDbPolyFaceMeshVertex", L"VERTEX")
ODRX_DEFINE_MEMBERS(OdDbPolygonMeshVertex, OdDbVertex, L"AcDbPolygonMeshVertex", L"VERTEX")
ODRX_DEFINE_MEMBERS(OdDbFaceRecord, OdDbVertex, L"AcDbFaceRecord", L"VERTEX")

void OdDb2dVertex::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDb2dVertex::setBulge(double bulge)
{
    assertWriteEnabled();
    m_bulge = bulge;
}

void OdDb2dVertex::setStartWidth(double width)
{
    assertWriteEnabled();
    // Widths go through checkedNonNegative, while the bulge is stored as given.
    m_startWidth = checkedNonNegative(width);
}

void OdDb2dVertex::setEndWidth(double width)
{
    assertWriteEnabled();
    m_endWidth = checkedNonNegative(width);
}

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type)
{
    assertWriteEnabled();
    m_type = type;
}

bool OdDb2dVertex::hasFiniteGeometry() const
{
    return isFinite(m_position) && std::isfinite(m_bulge);
}

void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDb3dPolylineVertex::setVertexType(OdDb::Vertex3dType type)
{
    assertWriteEnabled();
    m_type = type;
}

OdResult OdDb3dPolylineVertex::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return eOk;
}

bool OdDb3dPolylineVertex::hasFiniteGeometry() const
{
    return isFinite(m_position);
}

void OdDbPolyFaceMeshVertex::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

OdResult OdDbPolyFaceMeshVertex::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return eOk;
}

bool OdDbPolyFaceMeshVertex::hasFiniteGeometry() const
{
    return isFinite(m_position);
}

void OdDbPolygonMeshVertex::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDbPolygonMeshVertex::setVertexType(OdDb::Vertex3dType type)
{
    assertWriteEnabled();
    m_type = type;
}

OdResult OdDbPolygonMeshVertex::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return eOk;
}

bool OdDbPolygonMeshVertex::hasFiniteGeometry() const
{
    return isFinite(m_position);
}

OdInt16 OdDbFaceRecord::getVertexAt(OdUInt16 cornerIndex) const
{
    if (cornerIndex > 3)
        throw OdError_InvalidIndex();
    return m_vertices[cornerIndex];
}

void OdDbFaceRecord::setVertexAt(OdUInt16 cornerIndex, OdInt16 vertexNumber)
{
    assertWriteEnabled();
    if (cornerIndex > 3)
        throw OdError_InvalidIndex();
    m_vertices[cornerIndex] = vertexNumber;
}

bool OdDbFaceRecord::isEdgeVisibleAt(OdUInt16 cornerIndex) const
{
    // Zero counts as visible, and neither call below changes it, since only negative numbers are
    // made positive and only positive ones negative.
    return getVertexAt(cornerIndex) >= 0;
}

void OdDbFaceRecord::makeEdgeVisibleAt(OdUInt16 cornerIndex)
{
    // Both calls read through getVertexAt, so the corner bound is checked first. They write
    // through setVertexAt, so write access is asserted only when the sign actually changes. For
    // example, hiding vertex 5 stores -5, and showing it again stores 5.
    const OdInt16 number = getVertexAt(cornerIndex);
    if (number < 0)
        setVertexAt(cornerIndex, static_cast<OdInt16>(-number));
}

void OdDbFaceRecord::makeEdgeInvisibleAt(OdUInt16 cornerIndex)
{
    const OdInt16 number = getVertexAt(cornerIndex);
    if (number > 0)
        setVertexAt(cornerIndex, static_cast<OdInt16>(-number));
}

// A face record holds only vertex numbers, which a matrix does not affect, so the call reports
// success without changing anything.
OdResult OdDbFaceRecord::transformBy(const OdGeMatrix3d&)
{
    return eOk;
}
