#pragma once
// The 3D polyline: vertex sub-entities in world coordinates. Its parameter counts vertices.
#include "drawing/DbCurve.h"
#include "drawing/DbObjectIterator.h"
#include "drawing/DbVertex.h"

namespace OdDb
{
enum Poly3dType
{
    k3dSimplePoly = 0,
    k3dQuadSplinePoly = 1,
    k3dCubicSplinePoly = 2
};
} // namespace OdDb

class DRAWING_API OdDb3dPolyline : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDb3dPolyline);

public:
    OdDb3dPolyline() = default;
    // Vertices are copied too.
    OdDb3dPolyline(const OdDb3dPolyline& other);

    // Takes a vertex that belongs to no database; gives its id once the polyline is in one.
    // Raises OdError: eNullEntityPointer, eAlreadyInDb.
    OdDbObjectId appendVertex(OdDb3dPolylineVertex* vertex);
    OdDbObjectIteratorPtr vertexIterator() const;
    int numVertices() const;

    OdDb::Poly3dType polyType() const { return m_type; }
    void setPolyType(OdDb::Poly3dType type);
    void makeClosed();
    void makeOpen();

    bool isClosed() const override { return m_closed; }
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    // One line per segment between vertices that are not erased.
    OdResult explode(OdRxObjectPtrArray& entitySet) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    const OdDbEntityPtrArray* subEntities() const override { return &m_vertices; }

private:
    OdDbEntityPtrArray m_vertices;
    OdDb::Poly3dType m_type = OdDb::k3dSimplePoly;
    bool m_closed = false;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
