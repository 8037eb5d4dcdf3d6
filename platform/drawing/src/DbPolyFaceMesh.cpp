/*
 * Implements the polyface mesh as one sub-entity array. The first m_numVertices entries are
 * vertices and the rest are face records. appendVertex inserts at that boundary, and
 * appendFaceRecord inserts at the end. Face records name corners by 1-based number among the
 * non-erased vertices, and a negative number hides the edge starting at that corner. explode and
 * getGeomExtents skip erased entries, while audit checks every face record against the live vertex
 * count.
 */
#include "drawing/DbPolyFaceMesh.h"

#include <cstdlib>

#include "ExplodeSegments.h"
#include "IdListIterators.h"
#include "SubEntities.h"
#include "drawing/DbAuditInfo.h"
#include "drawing/DbFace.h"

ODRX_DEFINE_MEMBERS(OdDbPolyFaceMesh, OdDbEntity, L"AcDbPolyFaceMesh", L"POLYLINE")

namespace
{
// Face records hold 16-bit vertex numbers, and drawing files 16-bit counts.
constexpr unsigned int kMaxCount = 32767;
} // namespace

OdDbPolyFaceMesh::OdDbPolyFaceMesh(const OdDbPolyFaceMesh& other)
    : OdDbEntity(other), m_subEntities(copySubEntities(other.m_subEntities)),
      m_numVertices(other.m_numVertices)
{
}

OdDbObjectId OdDbPolyFaceMesh::appendVertex(OdDbPolyFaceMeshVertex* vertex)
{
    // The limit counts erased vertices too, and is checked before inserting so numVertices always
    // fits an OdInt16.
    if (m_numVertices >= kMaxCount)
        throw OdError(eInvalidInput, L"A polyface mesh holds at most 32767 vertices");
    // Vertices stay ahead of the face records.
    const OdDbObjectId id = insertSubEntity(*this, m_subEntities, vertex, m_numVertices);
    ++m_numVertices;
    return id;
}

OdDbObjectId OdDbPolyFaceMesh::appendFaceRecord(OdDbFaceRecord* faceRecord)
{
    // Erased face records also count toward the face limit.
    if (m_subEntities.length() - m_numVertices >= kMaxCount)
        throw OdError(eInvalidInput, L"A polyface mesh holds at most 32767 faces");
    return insertSubEntity(*this, m_subEntities, faceRecord, m_subEntities.length());
}

OdDbObjectIteratorPtr OdDbPolyFaceMesh::vertexIterator() const
{
    return OdDbObjectIteratorPtr(new SubEntityIterator(this, m_subEntities, true, true));
}

OdInt16 OdDbPolyFaceMesh::numVertices() const
{
    OdInt16 count = 0;
    // Counts only live vertices, which is the numbering face records use.
    for (unsigned int i = 0; i < m_numVertices; ++i)
        if (!m_subEntities[i]->isErased())
            ++count;
    return count;
}

OdInt16 OdDbPolyFaceMesh::numFaces() const
{
    OdInt16 count = 0;
    for (unsigned int i = m_numVertices; i < m_subEntities.length(); ++i)
        if (!m_subEntities[i]->isErased())
            ++count;
    return count;
}

OdResult OdDbPolyFaceMesh::explode(OdRxObjectPtrArray& entitySet) const
{
    std::vector<OdGePoint3d> positions;
    for (unsigned int i = 0; i < m_numVertices; ++i)
        if (!m_subEntities[i]->isErased())
            positions.push_back(
                static_cast<const OdDbPolyFaceMeshVertex*>(m_subEntities[i].get())->position());
    for (unsigned int i = m_numVertices; i < m_subEntities.length(); ++i)
    {
        if (m_subEntities[i]->isErased())
            continue;
        const auto* record = static_cast<const OdDbFaceRecord*>(m_subEntities[i].get());
        OdInt16 numbers[4];
        bool valid = true;
        // All four numbers are checked before a face is created, so a bad record yields no face.
        // The first three must be nonzero, and the fourth may be 0. With 5 live vertices,
        // {1,-2,3,0} passes: corner 4 repeats vertex 3, and the edge from corner 2 is hidden.
        for (OdUInt16 k = 0; k < 4; ++k)
        {
            numbers[k] = record->getVertexAt(k);
            const int index = std::abs(numbers[k]);
            if ((index == 0 && k < 3) || index > static_cast<int>(positions.size()))
                valid = false;
        }
        if (!valid)
            continue;
        OdDbFacePtr face = newPieceOf<OdDbFace>(*this);
        for (OdUInt16 k = 0; k < 4; ++k)
        {
            // A missing fourth corner repeats the third.
            const int index = std::abs(numbers[k] != 0 ? numbers[k] : numbers[2]);
            face->setVertexAt(k, positions[static_cast<size_t>(index - 1)]);
            if (numbers[k] < 0)
                face->makeEdgeInvisibleAt(k);
        }
        entitySet.append(OdRxObjectPtr(face));
    }
    return eOk;
}

OdResult OdDbPolyFaceMesh::transformBy(const OdGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Face records are passed through the transform along with the vertices.
    return transformSubEntities(m_subEntities, xform);
}

OdResult OdDbPolyFaceMesh::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = OdGeExtents3d();
    for (unsigned int i = 0; i < m_numVertices; ++i)
        if (!m_subEntities[i]->isErased())
            extents.addPoint(static_cast<const OdDbPolyFaceMeshVertex*>(m_subEntities[i].get())->position());
    // With no live vertex the extents stay invalid and eInvalidInput is returned.
    return extents.isValidExtents() ? eOk : eInvalidInput;
}

void OdDbPolyFaceMesh::audit(OdDbAuditInfo* auditInfo)
{
    OdDbEntity::audit(auditInfo);
    // Numbers are checked against live vertices, matching explode's numbering.
    const int vertexCount = numVertices();
    for (unsigned int i = m_numVertices; i < m_subEntities.length(); ++i)
    {
        const auto* record = static_cast<const OdDbFaceRecord*>(m_subEntities[i].get());
        for (OdUInt16 k = 0; k < 4; ++k)
        {
            const int index = std::abs(record->getVertexAt(k));
            if (index > vertexCount || (index == 0 && k < 3))
            {
                auditInfo->errorsFound(1);
                auditInfo->printError(L"AcDbFaceRecord " + record->getDbHandle().ascii(), L"vertex number",
                                      L"outside the mesh", L"");
                // At most one error is reported per face record.
                break;
            }
        }
    }
}
