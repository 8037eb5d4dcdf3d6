#pragma once
#include <Message_ProgressRange.hxx>
#include <cstdint>
#include <string>
#include <vector>

#include "StlFileReader.h"
#include "opennurbs.h"

namespace exchange
{
// Reads an STL file into openNURBS meshes, one per solid of the file. Within a solid, corners at
// one position share a vertex: positions are compared as the single-precision numbers the mesh
// keeps, bit for bit (so 0 and -0 stay apart, and a corner with a NaN never shares). A triangle
// whose corners are not three vertices is left out; its vertices stay.
class StlMeshBuilder final : public StlSink
{
public:
    // False when the file is not valid STL (nothing is kept then).
    bool ReadFile(const std::string& file, const Message_ProgressRange& progress);
    // The meshes read, solids without triangles left out.
    ON_ClassArray<ON_Mesh>& Meshes() { return m_meshes; }

    void StartSolid(std::uint32_t triangles) override;
    void AddTriangle(const StlCorner (&corners)[3]) override;
    void EndSolid() override;

private:
    // The vertex at the corner's position, added when the solid has none there yet.
    int VertexAt(const StlCorner& corner);
    void Rehash(std::size_t slots);

    ON_ClassArray<ON_Mesh> m_meshes;
    ON_Mesh m_current;
    // Open addressing over the current mesh's vertices: a vertex index, or -1 for a free slot.
    std::vector<std::int32_t> m_slots;
    std::size_t m_used = 0;
};
} // namespace exchange
