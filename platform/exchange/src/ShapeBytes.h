#pragma once
// Shapes as OpenCASCADE's binary BRep, the form in which they cross between the library and its
// worker process: exact doubles, shared sub-shapes kept shared, sub-shapes in their order.
#include <TopoDS_Shape.hxx>
#include <string>
#include <string_view>

namespace exchange
{
// Without triangulations: the geometry and topology only.
std::string ShapeToBytes(const TopoDS_Shape& shape);
// The shape written by ShapeToBytes; a null shape when the bytes do not hold one. Never throws.
TopoDS_Shape ShapeFromBytes(std::string_view bytes);
} // namespace exchange
