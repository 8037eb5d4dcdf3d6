#pragma once
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS_Shape.hxx>

namespace exchange
{
// Appends `shape` to `out`, skipping null shapes. With `open` a compound or compsolid is
// replaced by its sub-shapes, recursively and in order, each carrying the location and
// orientation it has inside the compound.
void AppendShape(const TopoDS_Shape& shape, bool open, TopTools_HSequenceOfShape& out);
} // namespace exchange
