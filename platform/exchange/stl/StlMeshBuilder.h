#pragma once
#include <Message_ProgressRange.hxx>
#include <Message_ProgressScope.hxx>
#include <RWStl_Reader.hxx>
#include <istream>
#include <string>

#include "opennurbs.h"

namespace exchange
{
// Reads an STL file into openNURBS meshes, one per solid of the file. OpenCASCADE's reader
// parses the file and merges corners at identical positions; this class only starts a new
// mesh at each solid and stores what the reader hands over.
class StlMeshBuilder : public RWStl_Reader
{
public:
    // False when the file is not valid STL (nothing is kept then).
    bool ReadFile(const std::string& file, const Message_ProgressRange& progress);
    // The meshes read, solids without triangles left out.
    ON_ClassArray<ON_Mesh>& Meshes() { return m_meshes; }

    Standard_Integer AddNode(const gp_XYZ& point) override;
    void AddTriangle(Standard_Integer n1, Standard_Integer n2, Standard_Integer n3) override;

    DEFINE_STANDARD_RTTI_INLINE(StlMeshBuilder, RWStl_Reader)

private:
    // Every solid of an ASCII STL text, each read on its own.
    bool ReadAsciiSolids(std::istream& in, Message_ProgressScope& scope);
    void StartSolid();
    void FinishSolid();

    ON_ClassArray<ON_Mesh> m_meshes;
    ON_Mesh m_current;
};
} // namespace exchange
