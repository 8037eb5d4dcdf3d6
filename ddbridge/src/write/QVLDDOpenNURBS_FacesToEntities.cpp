// Filling polyface mesh, 3D face and 2D solid entities from openNURBS meshes and corner points.
#include "DrawingSdk.h"
#include "common/BridgeErrors.h"
#include "MeshIndexCheck.h"
#include "QVLDD.h"
#include "QVLDDOpenNURBS.h"
#include "common/PointShorthands.h"

using ddbridge::Widened;

int QVLDDOpenNURBS::ON_Mesh_To_OdDbPolyFaceMesh(const ON_Mesh& mesh, OdSmartPtr<OdDbPolyFaceMesh> entity)
{
    return ddbridge::GuardedMeshOperation(
        mesh,
        [&]
        {
            for (int v = 0; v < mesh.VertexCount(); ++v)
                if (!QVLDD::AddPolyFaceMeshVertex(entity, Widened(mesh.m_V[v])))
                    return ddbridge::TakeOverQVLDDError();
            // Face records number the vertices from 1; 0 marks the missing fourth corner of a triangle.
            for (int f = 0; f < mesh.FaceCount(); ++f)
            {
                const int* vi = mesh.m_F[f].vi;
                const int fourth = vi[2] == vi[3] ? 0 : vi[3] + 1;
                if (!QVLDD::AddPolyFaceMeshFace(entity, vi[0] + 1, vi[1] + 1, vi[2] + 1, fourth))
                    return ddbridge::TakeOverQVLDDError();
            }
            return 1;
        });
}

int QVLDDOpenNURBS::Points_To_OdDbFace(const ON_3dPointArray& points, OdSmartPtr<OdDbFace> entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            if (points.Count() < 3)
                return ddbridge::StoreOpenNURBSError(L"Face needs three or more points");
            entity->setVertexAt(0, GetOdGePoint3d(points[0]));
            entity->setVertexAt(1, GetOdGePoint3d(points[1]));
            entity->setVertexAt(2, GetOdGePoint3d(points[2]));
            entity->setVertexAt(3, GetOdGePoint3d(points[points.Count() > 3 ? 3 : 2]));
            return 1;
        });
}

int QVLDDOpenNURBS::Points_To_OdDbSolid(const ON_3dPointArray& points, OdSmartPtr<OdDbSolid> entity)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            if (points.Count() < 3)
                return ddbridge::StoreOpenNURBSError(L"Solid needs three or more points");
            // A solid's points run in zig-zag order: its third and fourth are the outline's fourth and third.
            const bool quad = points.Count() > 3;
            entity->setPointAt(0, GetOdGePoint3d(points[0]));
            entity->setPointAt(1, GetOdGePoint3d(points[1]));
            entity->setPointAt(2, GetOdGePoint3d(points[quad ? 3 : 2]));
            entity->setPointAt(3, GetOdGePoint3d(points[2]));
            return 1;
        });
}
