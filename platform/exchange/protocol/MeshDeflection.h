#pragma once
#include <TopoDS_Shape.hxx>

namespace exchange
{
// Tessellation tolerances: the chordal deflection is this fraction of the diagonal of the
// bounding box of the model a shape belongs to, so small and large models come out equally fine
// and a part meshes the same however its file groups its faces.
constexpr double kRelativeDeflection = 0.001;
constexpr double kAngularDeflection = 0.5; // radians

// The chordal deflection for meshing `model` (or any part of it): kRelativeDeflection times the
// diagonal of its bounding box.
double DeflectionFor(const TopoDS_Shape& model);
} // namespace exchange
