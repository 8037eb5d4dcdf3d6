#pragma once
// The polygon mesh: a grid of M x N vertex sub-entities in row order, open or closed in
// either direction.
#include "drawing/DbEntity.h"
#include "drawing/DbObjectIterator.h"
#include "drawing/DbVertex.h"

namespace OdDb
{
enum PolyMeshType
{
    kSimpleMesh = 0,
    kQuadSurfaceMesh = 5,
    kCubicSurfaceMesh = 6,
    kBezierSurfaceMesh = 8
};
} // namespace OdDb

class DRAWING_API OdDbPolygonMesh : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbPolygonMesh);

public:
    OdDbPolygonMesh() = default;
    // Vertices are copied too.
    OdDbPolygonMesh(const OdDbPolygonMesh& other);

    OdInt16 mSize() const { return m_mSize; }
    OdInt16 nSize() const { return m_nSize; }
    // Negative sizes raise OdError(eInvalidInput).
    void setMSize(OdInt16 size);
    void setNSize(OdInt16 size);
    bool isMClosed() const { return m_mClosed; }
    bool isNClosed() const { return m_nClosed; }
    void makeMClosed();
    void makeMOpen();
    void makeNClosed();
    void makeNOpen();
    OdDb::PolyMeshType polyMeshType() const { return m_type; }
    void setPolyMeshType(OdDb::PolyMeshType type);

    // Takes a vertex that belongs to no database; gives its id once the mesh is in one.
    // Raises OdError: eNullEntityPointer, eAlreadyInDb.
    OdDbObjectId appendVertex(OdDbPolygonMeshVertex* vertex);
    OdDbObjectIteratorPtr vertexIterator() const;
    int numVertices() const;

    // One 3D face per grid cell, closing rows and columns as the flags say; eInvalidInput when
    // the mesh does not hold exactly M x N vertices.
    OdResult explode(OdRxObjectPtrArray& entitySet) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    void audit(OdDbAuditInfo* auditInfo) override;

protected:
    const OdDbEntityPtrArray* subEntities() const override { return &m_vertices; }

private:
    OdDbEntityPtrArray m_vertices;
    OdInt16 m_mSize = 0;
    OdInt16 m_nSize = 0;
    bool m_mClosed = false;
    bool m_nClosed = false;
    OdDb::PolyMeshType m_type = OdDb::kSimpleMesh;
};
typedef OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMeshPtr;
