#pragma once
// Vertices and face records: the sub-entities of 2D and 3D polylines and of meshes.
#include "drawing/DbEntity.h"

namespace OdDb
{
enum Vertex2dType
{
    k2dVertex = 0,
    k2dSplineCtlVertex = 1,
    k2dSplineFitVertex = 2,
    k2dCurveFitVertex = 3
};
enum Vertex3dType
{
    k3dSimpleVertex = 0,
    k3dControlVertex = 1,
    k3dFitVertex = 2
};
} // namespace OdDb

class DRAWING_API OdDbVertex : public OdDbEntity
{
    ODRX_DECLARE_MEMBERS(OdDbVertex);
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;

// A vertex of a 2D polyline, in the polyline's object coordinate system.
class DRAWING_API OdDb2dVertex : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDb2dVertex);

public:
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    double bulge() const { return m_bulge; }
    void setBulge(double bulge);
    double startWidth() const { return m_startWidth; }
    void setStartWidth(double width);
    double endWidth() const { return m_endWidth; }
    void setEndWidth(double width);
    OdDb::Vertex2dType vertexType() const { return m_type; }
    void setVertexType(OdDb::Vertex2dType type);

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_position;
    double m_bulge = 0.0;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    OdDb::Vertex2dType m_type = OdDb::k2dVertex;
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;

// A vertex of a 3D polyline, in world coordinates.
class DRAWING_API OdDb3dPolylineVertex : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex);

public:
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdDb::Vertex3dType vertexType() const { return m_type; }
    void setVertexType(OdDb::Vertex3dType type);
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_position;
    OdDb::Vertex3dType m_type = OdDb::k3dSimpleVertex;
};
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;

// A vertex of a polyface mesh, in world coordinates.
class DRAWING_API OdDbPolyFaceMeshVertex : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex);

public:
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_position;
};
typedef OdSmartPtr<OdDbPolyFaceMeshVertex> OdDbPolyFaceMeshVertexPtr;

// A vertex of a polygon mesh, in world coordinates.
class DRAWING_API OdDbPolygonMeshVertex : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDbPolygonMeshVertex);

public:
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdDb::Vertex3dType vertexType() const { return m_type; }
    void setVertexType(OdDb::Vertex3dType type);
    OdResult transformBy(const OdGeMatrix3d& xform) override;

protected:
    bool hasFiniteGeometry() const override;

private:
    OdGePoint3d m_position;
    OdDb::Vertex3dType m_type = OdDb::k3dSimpleVertex;
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;

// A face of a polyface mesh: four vertex numbers counted from 1; a negative number hides the
// edge that starts at that corner, 0 leaves the corner unused.
class DRAWING_API OdDbFaceRecord : public OdDbVertex
{
    ODRX_DECLARE_MEMBERS(OdDbFaceRecord);

public:
    // Corner indexes above 3 raise OdError_InvalidIndex.
    OdInt16 getVertexAt(OdUInt16 cornerIndex) const;
    void setVertexAt(OdUInt16 cornerIndex, OdInt16 vertexNumber);
    bool isEdgeVisibleAt(OdUInt16 cornerIndex) const;
    void makeEdgeVisibleAt(OdUInt16 cornerIndex);
    void makeEdgeInvisibleAt(OdUInt16 cornerIndex);
    OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
    OdInt16 m_vertices[4] = {0, 0, 0, 0};
};
typedef OdSmartPtr<OdDbFaceRecord> OdDbFaceRecordPtr;
