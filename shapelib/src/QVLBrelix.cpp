/*
 * Library entry points: each import reads the file into a shape sequence, choosing the reader by
 * the file's extension, then either walks the shapes into the caller's geometry containers or
 * tessellates them into meshes. Failures give 0, with the reason in the one error text that every
 * part of the library sets and GetError returns.
 */
#include "QVLBrelix.h"

#include <TopTools_HSequenceOfShape.hxx>

#include "MeshRoute.h"
#include "ReaderChoice.h"
#include "ShapeWalk.h"

namespace
{
// The library's one error text: replaced by each failure, never cleared.
CString g_strQVLBrelixError;
} // namespace

QVLBrelix::QVLBrelix() = default;
QVLBrelix::~QVLBrelix() = default;

QVLBrelix& QVLBrelix::operator=(const QVLBrelix&)
{
    return *this;
}

CString QVLBrelix::GetError()
{
    return g_strQVLBrelixError;
}

void QVLBrelix::SetError(const CString& text)
{
    g_strQVLBrelixError = text;
}

// The containers are emptied only after the read succeeded, and only when clearFirst is exactly 1,
// so a failed read leaves them as they were. Shapes that fail during the walk do not change the 1.
// An unknown extension reads nothing, so the result is 1 with nothing appended.
int QVLBrelix::FileToGeometry(CString path, ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
                              ON_ClassArray<ON_Polyline>& polylines, ON_ClassArray<ON_Circle>& circles,
                              ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves,
                              ON_ClassArray<ON_Mesh>& meshes, int surfaceType, int clearFirst)
{
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    if (!brelix::FileToShapes(path, shapes))
        return 0;
    brelix::GeometrySet geometry{points, lines, polylines, circles, arcs, curves, meshes};
    if (clearFirst == 1)
        geometry.Destroy();
    brelix::WalkShapes(*shapes, geometry, surfaceType);
    return 1;
}

int QVLBrelix::FileToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes)
{
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    if (!brelix::FileToShapes(path, shapes))
        return 0;
    return brelix::ShapesToMeshes(shapes, meshes);
}

// `mesh` is replaced only after every mesh was read; it then holds all the read meshes appended in
// turn, and it is left empty with 1 when none were read.
int QVLBrelix::FileToMesh(CString path, ON_Mesh& mesh)
{
    ON_ClassArray<ON_Mesh> meshes;
    if (!FileToMesh(path, meshes))
        return 0;
    mesh.Destroy();
    for (int i = 0; i < meshes.Count(); ++i)
        mesh.Append(meshes[i]);
    return 1;
}
