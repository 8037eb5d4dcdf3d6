#pragma once
// The 2D polyline: vertex sub-entities in its object coordinate system, at an elevation.
// Its parameter counts vertices.
#include "drawing/DbCurve.h"
#include "drawing/DbObjectIterator.h"
#include "drawing/DbVertex.h"

namespace OdDb
{
enum Poly2dType
{
    k2dSimplePoly = 0,
    k2dFitCurvePoly = 1,
    k2dQuadSplinePoly = 2,
    k2dCubicSplinePoly = 3
};
} // namespace OdDb

class DRAWING_API OdDb2dPolyline : public OdDbCurve
{
    ODRX_DECLARE_MEMBERS(OdDb2dPolyline);

public:
    OdDb2dPolyline() = default;
    // Vertices are copied too.
    OdDb2dPolyline(const OdDb2dPolyline& other);

    // Takes a vertex that belongs to no database; gives its id once the polyline is in one.
    // Raises OdError: eNullEntityPointer, eAlreadyInDb.
    OdDbObjectId appendVertex(OdDb2dVertex* vertex);
    OdDbObjectIteratorPtr vertexIterator() const;
    int numVertices() const;

    OdDb::Poly2dType polyType() const { return m_type; }
    void setPolyType(OdDb::Poly2dType type);
    void makeClosed();
    void makeOpen();
    double elevation() const { return m_elevation; }
    void setElevation(double elevation);
    OdGeVector3d normal() const { return m_normal; }
    // Stored normalised; a zero vector raises OdError(eInvalidInput).
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    double defaultStartWidth() const { return m_defaultStartWidth; }
    void setDefaultStartWidth(double width);
    double defaultEndWidth() const { return m_defaultEndWidth; }
    void setDefaultEndWidth(double width);

    bool isClosed() const override { return m_closed; }
    OdResult getStartParam(double& param) const override;
    OdResult getEndParam(double& param) const override;
    OdResult getPointAtParam(double param, OdGePoint3d& point) const override;
    // Lines and arcs, one per segment between vertices that are not erased.
    OdResult explode(OdRxObjectPtrArray& entitySet) const override;
    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;

protected:
    const OdDbEntityPtrArray* subEntities() const override { return &m_vertices; }

private:
    OdDbEntityPtrArray m_vertices;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_defaultStartWidth = 0.0;
    double m_defaultEndWidth = 0.0;
    OdDb::Poly2dType m_type = OdDb::k2dSimplePoly;
    bool m_closed = false;
};
typedef OdSmartPtr<OdDb2dPolyline> OdDb2dPolylinePtr;
