#pragma once
// The triangulations of a shape's faces as compact bytes: what the worker process sends back after
// meshing, to be attached to the same faces in the library's own copy of the shape.
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <string>
#include <string_view>

namespace exchange
{
// The faces of `shape`, each once (a face placed twice shares one triangulation), in an order that
// depends only on the shape's structure: both processes number the faces of one shape alike after
// it crossed between them as binary BRep.
void MapFaces(const TopoDS_Shape& shape, TopTools_IndexedMapOfShape& faces);

// Nodes and triangles of every triangulated face of `faces`, keyed by the face's index, with what
// the receiving side checks its own numbering against: the number of faces, and each face's
// number of edges.
std::string TriangulationsToBytes(const TopTools_IndexedMapOfShape& faces);

// Attaches the triangulations in `bytes` to the faces of `faces` they name: all of them, or none
// when the bytes are malformed or were made for faces numbered otherwise (a model that did not
// cross whole): a mesh on the wrong face is worse than none.
bool AttachTriangulations(std::string_view bytes, const TopTools_IndexedMapOfShape& faces);
} // namespace exchange
