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
// The shape written by ShapeToBytes; a null shape when the bytes do not hold one (geometry that
// OpenCASCADE refuses to build, such as coordinates beyond any model, included), with the reason in
// `failure` when given. Never throws.
TopoDS_Shape ShapeFromBytes(std::string_view bytes, std::string* failure = nullptr);
} // namespace exchange
