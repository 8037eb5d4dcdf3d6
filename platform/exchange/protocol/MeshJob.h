#pragma once
// A request to mesh shapes, as the library sends it to the worker process: each part of the job
// is one model (a transfer root of a read, or shapes built in the caller's process) with the
// deflection to mesh it at.
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <string>
#include <string_view>
#include <vector>

namespace exchange
{
struct MeshPart
{
    TopoDS_Shape shape;
    // The model whose bounding box gives the chordal deflection (DeflectionFor), worked out by the
    // worker; null for the part itself.
    TopoDS_Shape extent;
};

// The parts gathered in one compound, in order: the shape both processes number the faces of.
TopoDS_Compound PartsCompound(const std::vector<MeshPart>& parts);

// The payload of a kMeshJob frame. Null shapes must have been left out.
std::string MeshJobToBytes(const std::vector<MeshPart>& parts);
// The parts of a kMeshJob payload; false when it is malformed.
bool MeshJobFromBytes(std::string_view bytes, std::vector<MeshPart>& parts);
} // namespace exchange
