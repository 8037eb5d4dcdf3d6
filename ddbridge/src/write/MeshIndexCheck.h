#pragma once
// Meshes whose faces name vertices they do not have are refused before anything is read
// through those indices: every operation that reads a mesh runs through GuardedMeshOperation.
#include "common/BridgeErrors.h"
#include "opennurbs.h"

namespace ddbridge
{
// Index of the first face with a vertex index outside 0 .. VertexCount()-1, or -1.
int FirstFaceOutsideVertices(const ON_Mesh& mesh);

// When the mesh has such a face: stores a reason as QVLDDOpenNURBS's error text and gives false.
bool CheckMeshIndices(const ON_Mesh& mesh);

// Runs an operation on the mesh under QVLDDOpenNURBS's guard, once its indices have passed the check.
template <class Body> int GuardedMeshOperation(const ON_Mesh& mesh, Body&& body)
{
    return GuardedOpenNURBS(
        [&]
        {
            if (!CheckMeshIndices(mesh))
                return 0;
            return body();
        });
}
} // namespace ddbridge
