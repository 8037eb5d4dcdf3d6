#pragma once
// Triangles for the faces an STL write needs, made in the worker process. The model of the last
// read is meshed whole, in one run, the first time any of its faces is needed: each transfer root
// at the deflection of its own bounding box, so a part meshes the same however its file groups its
// faces, and later writes of the model's shapes find their faces meshed already.
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS_Shape.hxx>
#include <cstddef>
#include <memory>
#include <vector>

#include "WorkerProcess.h"
#include "framework/CString.h"

namespace exchange
{
// Remembers the transfer roots of a read as the model of the last read (one for the process, the
// only road from a read to the writes of its shapes), in place of the one before, with the worker
// that read them (it meshes them, if it is still there, when they are needed) and
// the size of the roots in binary BRep (the meshing's time limit grows with it).
void RememberReadModel(std::vector<TopoDS_Shape> roots, std::unique_ptr<WorkerSession> reader,
                       std::size_t modelBytes);

struct MeshingOutcome
{
    // The meshing of these shapes failed (the mesher crashed, ran out of time or memory, or could
    // not be started): the shapes cannot be written.
    CString failure;
    // The mesher raised an exception on some of the faces; the shapes can be written with what
    // was meshed, if anything.
    CString faceFailure;
};

// Gives every face of `shapes` a triangulation where it can. Faces that are not of the last read's
// model are meshed at the deflection of the bounding box of all such shapes of the call together.
// A face the mesher cannot handle is left without triangles.
MeshingOutcome TriangulateShapes(const TopTools_HSequenceOfShape& shapes);
} // namespace exchange
