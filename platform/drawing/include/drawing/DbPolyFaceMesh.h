#pragma once
// The polyface mesh: vertex sub-entities followed by face records that number them from 1.
// Vertex and face counts are 16-bit, so each is limited to 32767.
#include "drawing/DbEntity.h"
#include "drawing/DbObjectIterator.h"
#include "drawing/DbVertex.h"

class DRAWING_API OdDbPolyFaceMesh : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbPolyFaceMesh);

public:
    OdDbPolyFaceMesh() = default;
    // Vertices and face records are copied too.
    OdDbPolyFaceMesh(const OdDbPolyFaceMesh& other);

    // Each takes a sub-entity that belongs to no database and gives its id once the mesh is in
    // one. Raise OdError: eNullEntityPointer, eAlreadyInDb, eInvalidInput past 32767.
    OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* vertex);
    OdDbObjectId appendFaceRecord(OdDbFaceRecord* faceRecord);
    // Vertices first, then face records.
    OdDbObjectIteratorPtr vertexIterator() const;
    OdInt16 numVertices() const;
    OdInt16 numFaces() const;

    // One 3D face per face record; a face naming a vertex the mesh lacks is left out.
    OdResult explode(OdRxObjectPtrArray& entitySet) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    void audit(OdDbAuditInfo* auditInfo) override;

protected:
    const OdDbEntityPtrArray* subEntities() const override { return &m_subEntities; }

private:
    OdDbEntityPtrArray m_subEntities;
    unsigned int m_numVertices = 0;
};
typedef OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMeshPtr;
