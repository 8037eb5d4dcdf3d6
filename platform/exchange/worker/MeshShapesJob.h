#pragma once
#include <TopoDS_Shape.hxx>
#include <string>

#include "WorkerChannel.h"

namespace exchange
{
// Takes the payload of a mesh job (kMeshJob) from the library and meshes its parts (MeshParts).
void MeshShapesJob(WorkerChannel& channel, std::string request);

// Meshes the transfer roots of this worker's read (kMeshReadJob), each at the deflection of its
// own bounding box (MeshParts).
void MeshReadRoots(WorkerChannel& channel, const TopoDS_Shape& roots);
} // namespace exchange
