#pragma once
// STL files from the triangulations of a shape's faces.
#include <TopoDS_Shape.hxx>
#include <string>

namespace exchange
{
// Writes the triangles of every face of `shape` that has a triangulation, face by face in the
// order of a face explorer, as one STL solid at `file` (created, or replaced). Each triangle is
// placed by its face's location, wound the other way round on a reversed face, and given the
// unit normal of its corners (zero when they span no area). `binary` writes the 80-byte header,
// the triangle count and 50 bytes a triangle; otherwise ASCII STL. False when the file cannot be
// created or written completely (missing folder, no permission, full disk). Throws
// Standard_OutOfRange for a triangulation whose triangles name nodes it does not have.
bool WriteStlFile(const std::string& file, const TopoDS_Shape& shape, bool binary);
} // namespace exchange
