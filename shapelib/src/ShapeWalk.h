#pragma once
#include <TopTools_HSequenceOfShape.hxx>

#include "brelix/GeometrySet.h"

namespace brelix
{
// Converts the top-level shapes in sequence order: vertices into points, edges into curves,
// solids, shells, faces and wires by `surfaceType` (meshes, the curves of their edges, or nothing
// for other values); compounds are not entered. A shape that fails is skipped with its reason in
// the error text.
void WalkShapes(const TopTools_HSequenceOfShape& shapes, GeometrySet& geometry, int surfaceType);
} // namespace brelix
