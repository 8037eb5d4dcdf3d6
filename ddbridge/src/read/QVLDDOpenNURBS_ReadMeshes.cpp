// 3D faces, 2D solids, polyface meshes and polygon meshes as openNURBS meshes.
#include <algorithm>
#include <cstdlib>

#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"
#include "QVLDDOpenNURBS_ReadSupport.h"
#include "common/PointShorthands.h"

using namespace ddbridge_read;
using ddbridge::ToON;

namespace
{
const wchar_t* const kInvalidMesh = L"Invalid mesh";

// The face of four corners given in outline order; a triangle when the last two coincide.
// A face that the mesh building refuses (degenerate) gives no mesh: 0 with "Invalid mesh".
int CornersToMesh(const OdGePoint3d (&c)[4], ON_Mesh& mesh)
{
    ON_Mesh local;
    const int added = c[2].isEqualTo(c[3], OdGeContext::gTol)
                          ? QVLDDOpenNURBS::AddTriangle(local, ToON(c[0]), ToON(c[1]), ToON(c[2]))
                          : QVLDDOpenNURBS::AddQuad(local, ToON(c[0]), ToON(c[1]), ToON(c[2]), ToON(c[3]));
    if (!added)
    {
        StoreError(kInvalidMesh);
        return 0;
    }
    mesh = local;
    return 1;
}

// Tidies a mesh read from an entity and hands it out when openNURBS accepts it.
int FinishMesh(ON_Mesh& local, ON_Mesh& mesh)
{
    local.CullUnusedVertices();
    local.CullDegenerateFaces();
    local.Compact();
    if (!local.IsValid())
    {
        StoreError(kInvalidMesh);
        return 0;
    }
    mesh = std::move(local);
    return 1;
}

// Vertex number of a face record (counted from 1, negative for a hidden edge) as a mesh index.
int VertexIndex(OdInt16 number)
{
    return std::abs(static_cast<int>(number)) - 1;
}
} // namespace

int QVLDDOpenNURBS::OdDbFace_To_ON_Mesh(OdSmartPtr<OdDbFace> entity, ON_Mesh& mesh,
                                        ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            OdGePoint3d corners[4];
            for (OdUInt16 i = 0; i < 4; ++i)
                entity->getVertexAt(i, corners[i]);
            if (!CornersToMesh(corners, mesh))
                return 0;
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbSolid_To_ON_Mesh(OdSmartPtr<OdDbSolid> entity, ON_Mesh& mesh,
                                         ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            OdGePoint3d points[4];
            for (OdUInt16 i = 0; i < 4; ++i)
                entity->getPointAt(i, points[i]);
            // The solid's points run in zig-zag order: its outline is 0, 1, 3, 2.
            const OdGePoint3d outline[4] = {points[0], points[1], points[3], points[2]};
            if (points[2].isEqualTo(points[3], OdGeContext::gTol))
            {
                const OdGePoint3d triangle[4] = {points[0], points[1], points[2], points[2]};
                if (!CornersToMesh(triangle, mesh))
                    return 0;
            }
            else if (!CornersToMesh(outline, mesh))
            {
                return 0;
            }
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbPolyFaceMesh_To_ON_Mesh(OdSmartPtr<OdDbPolyFaceMesh> entity, ON_Mesh& mesh,
                                                ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            const int faceCount = std::max(0, static_cast<int>(entity->numFaces()));
            const int vertexCount = std::max(0, static_cast<int>(entity->numVertices()));
            ON_Mesh local(faceCount, vertexCount, false, false);

            // The sub-entities hold the vertices first, then the face records; one of the wrong
            // class at either place raises the wrong-class error.
            int index = 0;
            int faceIndex = 0;
            for (OdDbObjectIteratorPtr it = entity->vertexIterator(); !it->done(); it->step(), ++index)
            {
                if (index < vertexCount)
                {
                    OdSmartPtr<OdDbPolyFaceMeshVertex> vertex = it->entity(OdDb::kForRead);
                    local.SetVertex(index, ToON(vertex->position()));
                    continue;
                }
                OdSmartPtr<OdDbFaceRecord> record = it->entity(OdDb::kForRead);
                const int a = VertexIndex(record->getVertexAt(0));
                const int b = VertexIndex(record->getVertexAt(1));
                const int c = VertexIndex(record->getVertexAt(2));
                const OdInt16 d = record->getVertexAt(3);
                // Indices outside the vertex list are kept: the clean-up repairs or removes the face.
                if (d == 0)
                    local.SetTriangle(faceIndex++, a, b, c);
                else
                    local.SetQuad(faceIndex++, a, b, c, VertexIndex(d));
            }
            if (!FinishMesh(local, mesh))
                return 0;
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbPolygonMesh_To_ON_Mesh(OdSmartPtr<OdDbPolygonMesh> entity, ON_Mesh& mesh,
                                               ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            const int m = entity->mSize();
            const int n = entity->nSize();
            const bool mClosed = entity->isMClosed();
            const bool nClosed = entity->isNClosed();
            const long long gridSize = (m > 0 && n > 0) ? static_cast<long long>(m) * n : 0;

            // The grid P of M x N points in row order. A mesh that delivers more or fewer vertices
            // than its grid has no faces to speak of: it is refused before any face is built.
            ON_3dPointArray grid;
            for (OdDbObjectIteratorPtr it = entity->vertexIterator(); !it->done(); it->step())
            {
                if (grid.Count() >= gridSize)
                {
                    StoreError(kInvalidMesh);
                    return 0;
                }
                OdSmartPtr<OdDbPolygonMeshVertex> vertex = it->entity(OdDb::kForRead);
                grid.Append(ToON(vertex->position()));
            }
            if (gridSize == 0 || grid.Count() != gridSize)
            {
                StoreError(kInvalidMesh);
                return 0;
            }

            const ON_3dPoint* P = grid.Array();
            const int count = static_cast<int>(gridSize);
            ON_Mesh local;
            for (int k = 0; k < count; ++k)
            {
                const int row = k / n;
                const int column = k % n;
                if (column != n - 1 && row < m - 1)
                    QVLDDOpenNURBS::AddQuad(local, P[k], P[k + 1], P[k + n + 1], P[k + n]);
                if (column == n - 1 && nClosed && row < m - 1)
                    QVLDDOpenNURBS::AddQuad(local, P[k], P[k - n + 1], P[k + 1], P[k + n]);
                if (row == m - 1 && mClosed && k != count - 1)
                    QVLDDOpenNURBS::AddQuad(local, P[k], P[k + 1], P[k - (m - 1) * n + 1],
                                            P[k - (m - 1) * n]);
            }
            if (mClosed && nClosed)
                QVLDDOpenNURBS::AddQuad(local, P[n - 1], P[count - 1], P[(m - 1) * n], P[0]);
            grid.Destroy();

            if (!FinishMesh(local, mesh))
                return 0;
            FillAttributes(entity, attributes);
            return 1;
        });
}

int QVLDDOpenNURBS::OdDbEntity_To_ON_Mesh(OdSmartPtr<OdDbEntity> entity, ON_Mesh& mesh,
                                          ON_3dmObjectAttributes* attributes)
{
    return ddbridge::GuardedOpenNURBS(
        [&]
        {
            if (IsClass(entity, L"AcDbFace"))
                return OdDbFace_To_ON_Mesh(entity, mesh, attributes);
            if (IsClass(entity, L"AcDbSolid"))
                return OdDbSolid_To_ON_Mesh(entity, mesh, attributes);
            if (IsClass(entity, L"AcDbPolyFaceMesh"))
                return OdDbPolyFaceMesh_To_ON_Mesh(entity, mesh, attributes);
            if (IsClass(entity, L"AcDbPolygonMesh"))
                return OdDbPolygonMesh_To_ON_Mesh(entity, mesh, attributes);
            StoreError(L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh");
            return 0;
        });
}
