#pragma once
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include "opennurbs.h"

namespace brelix
{
// Tessellates the shapes into a temporary STL file and reads it back as meshes appended to
// `meshes`. 1 on success; 0 with the writer's or reader's reason in the error text.
int ShapesToMeshes(Handle(TopTools_HSequenceOfShape) shapes, ON_ClassArray<ON_Mesh>& meshes);

// ShapesToMeshes for one solid, shell or face; any other shape type is refused with
// "Unable to create mesh from this shape type". On failure `meshes` is left as it was.
int ShapeToMeshes(const TopoDS_Shape& shape, ON_ClassArray<ON_Mesh>& meshes);
} // namespace brelix
