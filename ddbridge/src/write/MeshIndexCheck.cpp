/*
 * Refuses meshes whose faces refer to vertices they do not have: FirstFaceOutsideVertices scans
 * the faces in order, and CheckMeshIndices reports the first such face.
 */
#include "DrawingSdk.h"
#include "MeshIndexCheck.h"

#include "QVLDDOpenNURBS.h"
#include "framework/WideFormat.h"

namespace ddbridge
{
int FirstFaceOutsideVertices(const ON_Mesh& mesh)
{
    const int vertexCount = mesh.VertexCount();
    // All four indices count; with 3 vertices, an index of 3 or -1 fails.
    for (int f = 0; f < mesh.FaceCount(); ++f)
        for (int vi : mesh.m_F[f].vi)
            if (vi < 0 || vi >= vertexCount)
                return f;
    return -1;
}

bool CheckMeshIndices(const ON_Mesh& mesh)
{
    const int face = FirstFaceOutsideVertices(mesh);
    if (face < 0)
        return true;
    QVLDDOpenNURBS::SetError(CString(framework::FormatWide(
        L"Invalid mesh: face %d refers to a vertex outside its %d vertices", face, mesh.VertexCount())));
    return false;
}
} // namespace ddbridge
