/*
 * Implements the polygon mesh as a sub-entity vertex list read row-major as an M by N grid, with a
 * closed flag for each direction. Sizes and vertices are set independently. explode and audit
 * check that the live vertex count equals M times N. explode builds one four-sided face per grid
 * cell, wrapping to the first row or column in a closed direction.
 */
#include "drawing/DbPolygonMesh.h"

#include "ExplodeSegments.h"
#include "IdListIterators.h"
#include "SubEntities.h"
#include "drawing/DbAuditInfo.h"
#include "drawing/DbFace.h"

ODRX_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity, L"AcDbPolygonMesh", L"POLYLINE")

OdDbPolygonMesh::OdDbPolygonMesh(const OdDbPolygonMesh& other)
    : OdDbEntity(other), m_vertices(copySubEntities(other.m_vertices)), m_mSize(other.m_mSize),
      m_nSize(other.m_nSize), m_mClosed(other.m_mClosed), m_nClosed(other.m_nClosed), m_type(other.m_type)
{
}

void OdDbPolygonMesh::setMSize(OdInt16 size)
{
    assertWriteEnabled();
    // Zero is allowed; only negative sizes are rejected.
    if (size < 0)
        throw OdError(eInvalidInput);
    m_mSize = size;
}

void OdDbPolygonMesh::setNSize(OdInt16 size)
{
    assertWriteEnabled();
    if (size < 0)
        throw OdError(eInvalidInput);
    m_nSize = size;
}

void OdDbPolygonMesh::makeMClosed()
{
    assertWriteEnabled();
    m_mClosed = true;
}

void OdDbPolygonMesh::makeMOpen()
{
    assertWriteEnabled();
    m_mClosed = false;
}

void OdDbPolygonMesh::makeNClosed()
{
    assertWriteEnabled();
    m_nClosed = true;
}

void OdDbPolygonMesh::makeNOpen()
{
    assertWriteEnabled();
    m_nClosed = false;
}

void OdDbPolygonMesh::setPolyMeshType(OdDb::PolyMeshType type)
{
    assertWriteEnabled();
    m_type = type;
}

OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* vertex)
{
    // No size check is made here, so the grid can disagree with M and N until explode or audit
    // looks.
    return insertSubEntity(*this, m_vertices, vertex, m_vertices.length());
}

OdDbObjectIteratorPtr OdDbPolygonMesh::vertexIterator() const
{
    return OdDbObjectIteratorPtr(new SubEntityIterator(this, m_vertices, true, true));
}

int OdDbPolygonMesh::numVertices() const
{
    return static_cast<int>(liveSubEntities<OdDbPolygonMeshVertex>(m_vertices).size());
}

OdResult OdDbPolygonMesh::explode(OdRxObjectPtrArray& entitySet) const
{
    const auto vertices = liveSubEntities<OdDbPolygonMeshVertex>(m_vertices);
    const int m = m_mSize, n = m_nSize;
    // A mismatch returns eInvalidInput without producing any face.
    if (static_cast<long>(vertices.size()) != static_cast<long>(m) * n)
        return eInvalidInput;
    auto at = [&](int row, int column)
    { return vertices[static_cast<size_t>((row % m) * n + column % n)]->position(); };
    // An open 3 by 4 mesh gives 2 * 3 = 6 faces. Closing both directions gives 3 * 4 = 12.
    const int rows = m_mClosed ? m : m - 1;
    const int columns = m_nClosed ? n : n - 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            OdDbFacePtr face = newPieceOf<OdDbFace>(*this);
            // The corners go round the cell in order: (r,c), (r,c+1), (r+1,c+1), (r+1,c).
            face->setVertexAt(0, at(row, column));
            face->setVertexAt(1, at(row, column + 1));
            face->setVertexAt(2, at(row + 1, column + 1));
            face->setVertexAt(3, at(row + 1, column));
            entitySet.append(OdRxObjectPtr(face));
        }
    return eOk;
}

OdResult OdDbPolygonMesh::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    return transformSubEntities(m_vertices, xform);
}

OdResult OdDbPolygonMesh::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    for (const auto* vertex : liveSubEntities<OdDbPolygonMeshVertex>(m_vertices))
        extents.addPoint(vertex->position());
    return extents.isValidExtents() ? eOk : eInvalidInput;
}

void OdDbPolygonMesh::audit(OdDbAuditInfo* auditInfo)
{
    OdDbEntity::audit(auditInfo);
    // The mismatch is only reported, not repaired.
    if (numVertices() != static_cast<int>(m_mSize) * m_nSize)
    {
        auditInfo->errorsFound(1);
        auditInfo->printError(L"AcDbPolygonMesh " + getDbHandle().ascii(), L"vertex count", L"not M x N",
                              L"");
    }
}
