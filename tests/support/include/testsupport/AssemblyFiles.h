#pragma once
// Assemblies as users' files hold them: one part placed many times, sub-assemblies with
// placements of their own, a mirrored placement, parts that several roots share. Built with
// OpenCASCADE and written as STEP assemblies (a part placed again is one product, instanced), so
// that reading them back gives located instances of shared shapes.
#include <TopoDS_Shape.hxx>
#include <filesystem>
#include <vector>

namespace testsupport
{
// A solid with plane and curved faces: a cylinder of radius 2 and height 5 with its axis on Z.
TopoDS_Shape AssemblyPart();
// `count` placements of `part` in a square grid (spacing 10), each with a turn of its own: one
// compound of located instances of the very same shape.
TopoDS_Shape PlacedInstances(const TopoDS_Shape& part, int count);
// Sub-assemblies three levels deep, each level placing the one below several times with a turn.
TopoDS_Shape NestedAssembly(const TopoDS_Shape& part);
// The part, and the part mirrored in the plane x = 20.
TopoDS_Shape MirroredPair(const TopoDS_Shape& part);
// Two boxes that overlap, split where they meet: three solids, neighbours sharing the faces
// between them.
TopoDS_Shape SolidsSharingFaces();
// `count` different solids (boxes of their own size) in one compound.
TopoDS_Shape ManyDistinctSolids(int count);

// Each of `roots` as a root of its own in one STEP file, written as assemblies: a shape placed
// again, within a root or in another, is one product instanced where it is placed.
void WriteStepAssembly(const std::vector<TopoDS_Shape>& roots, const std::filesystem::path& file);
} // namespace testsupport
