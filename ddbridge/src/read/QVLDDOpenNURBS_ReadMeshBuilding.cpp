// Meshes built face by face: each face brings its own corner vertices and joins the target only
// when it survives the mesh clean-up.
#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"

namespace
{
// Appends the one-face mesh to target when the clean-up leaves it a face with valid topology.
// Corners that are not finite (or too large for a single-precision vertex) make no face either.
int AppendWhenValid(ON_Mesh& target, ON_Mesh& face)
{
    QVLDDOpenNURBS::Clean(face);
    if (!face.IsValid() || !face.Topology().IsValid())
        return 0;
    target.Append(face);
    return 1;
}
} // namespace

void QVLDDOpenNURBS::Clean(ON_Mesh& mesh)
{
    mesh.DestroyTopology();
    mesh.DestroyPartition();
    mesh.DestroyRuntimeCache(true);
    mesh.InvalidateBoundingBoxes();
    mesh.Compact();
}

int QVLDDOpenNURBS::AddTriangle(ON_Mesh& target, const ON_3dPoint& p0, const ON_3dPoint& p1,
                                const ON_3dPoint& p2)
{
    ON_Mesh face(1, 3, false, false);
    face.SetVertex(0, p0);
    face.SetVertex(1, p1);
    face.SetVertex(2, p2);
    face.SetTriangle(0, 0, 1, 2);
    return AppendWhenValid(target, face);
}

int QVLDDOpenNURBS::AddQuad(ON_Mesh& target, const ON_3dPoint& p0, const ON_3dPoint& p1, const ON_3dPoint& p2,
                            const ON_3dPoint& p3)
{
    ON_Mesh face(1, 4, false, false);
    face.SetVertex(0, p0);
    face.SetVertex(1, p1);
    face.SetVertex(2, p2);
    face.SetVertex(3, p3);
    face.SetQuad(0, 0, 1, 2, 3);
    return AppendWhenValid(target, face);
}

int QVLDDOpenNURBS::AddFace(ON_Mesh& target, const ON_3dPoint& p0, const ON_3dPoint& p1, const ON_3dPoint& p2,
                            const ON_3dPoint& p3)
{
    if (p3.IsValid())
        return AddQuad(target, p0, p1, p2, p3);
    return AddTriangle(target, p0, p1, p2);
}
