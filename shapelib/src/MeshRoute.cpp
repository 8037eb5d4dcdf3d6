#include "MeshRoute.h"

#include "QVLBrelix.h"
#include "TemporaryStlFile.h"
#include "exchange/QVLSTL.h"
#include "exchange/QVLSTL2.h"

namespace brelix
{
namespace
{
constexpr int kBinaryStl = 1;
} // namespace

int ShapesToMeshes(Handle(TopTools_HSequenceOfShape) shapes, ON_ClassArray<ON_Mesh>& meshes)
{
    const TemporaryStlFile file;
    if (!file.Reserved())
    {
        QVLBrelix::SetError(file.Error());
        return 0;
    }
    if (!QVLSTL2::Write(file.Path(), shapes, kBinaryStl))
    {
        QVLBrelix::SetError(QVLSTL2::GetError());
        return 0;
    }
    if (!QVLSTL::STLToMesh(file.Path(), meshes))
    {
        QVLBrelix::SetError(QVLSTL::GetError());
        return 0;
    }
    return 1;
}

int ShapeToMeshes(const TopoDS_Shape& shape, ON_ClassArray<ON_Mesh>& meshes)
{
    const TopAbs_ShapeEnum type = shape.ShapeType();
    if (type != TopAbs_SOLID && type != TopAbs_SHELL && type != TopAbs_FACE)
    {
        QVLBrelix::SetError(CString(L"Unable to create mesh from this shape type"));
        return 0;
    }
    Handle(TopTools_HSequenceOfShape) single = new TopTools_HSequenceOfShape();
    single->Append(shape);
    // The STL reader appends only once the whole file is read: nothing on failure, and the
    // meshes are moved into place, never copied.
    return ShapesToMeshes(single, meshes);
}
} // namespace brelix
