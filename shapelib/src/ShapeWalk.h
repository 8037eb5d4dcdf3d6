#pragma once
#include <TopTools_HSequenceOfShape.hxx>

#include "opennurbs.h"

namespace brelix
{
// Converts the top-level shapes in sequence order: vertices into points, edges into curves,
// solids, shells, faces and wires by `surfaceType` (0 meshes, 1 the curves of their edges,
// other values nothing); compounds are not entered. A shape that fails is skipped with its
// reason in the error text.
void WalkShapes(const TopTools_HSequenceOfShape& shapes, ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
                ON_ClassArray<ON_Circle>& circles, ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves,
                ON_ClassArray<ON_Mesh>& meshes, int surfaceType);
} // namespace brelix
