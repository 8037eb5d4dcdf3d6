#pragma once
#include <string>

#include "WorkerChannel.h"

namespace exchange
{
// Takes the payload of a mesh job (kMeshJob) from the library, meshes every part at its deflection, parts and
// faces in parallel, and sends back the faces' triangulations (kTriangulations). A part whose
// mesher raised an exception sends the reason (kFailure) after them; the other parts still count.
void MeshShapesJob(WorkerChannel& channel, std::string request);
} // namespace exchange
