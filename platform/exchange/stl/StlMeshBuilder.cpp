#include "StlMeshBuilder.h"

#include <Message_ProgressScope.hxx>
#include <Standard_ReadLineBuffer.hxx>
#include <fstream>
#include <sstream>
#include <cstdint>
#include <cstring>
#include <istream>
#include <string>
#include <vector>

namespace exchange
{
namespace
{
constexpr std::streamoff kBinaryHeaderSize = 84; // 80-byte header and the triangle count
constexpr std::uint64_t kBinaryTriangleSize = 50;

// Whether the triangle count of the binary part at the stream's position fits in what is left of
// the file. OpenCASCADE's reader sizes its tables by the count before it meets the end, so a
// damaged count would ask for gigabytes; such a part is as damaged as a cut-off one.
bool BinaryCountFits(std::istream& in, std::streampos end)
{
    const std::streampos start = in.tellg();
    unsigned char bytes[4] = {};
    in.seekg(start + std::streamoff(80));
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    const bool read = in.gcount() == sizeof bytes;
    in.clear();
    in.seekg(start);
    if (!read)
        return false;
    const std::uint64_t triangles = std::uint64_t(bytes[0]) | std::uint64_t(bytes[1]) << 8 |
                                    std::uint64_t(bytes[2]) << 16 | std::uint64_t(bytes[3]) << 24;
    return triangles * kBinaryTriangleSize <= static_cast<std::uint64_t>(end - start - kBinaryHeaderSize);
}

bool StartsWithWord(const std::string& line, const char* word)
{
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.compare(first, std::strlen(word), word) == 0;
}

// Where each solid of an ASCII STL file ends: just after its "endsolid" line, and the file's
// end for a last solid without one (the reader then says whether it is complete).
std::vector<std::streampos> AsciiSolidEnds(std::istream& in)
{
    std::vector<std::streampos> ends;
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streampos fileEnd = in.tellg();
    in.seekg(0);
    std::string line;
    bool open = false;
    while (std::getline(in, line))
    {
        if (StartsWithWord(line, "endsolid"))
        {
            // The last line may lack its line break, and the stream is then at its end.
            ends.push_back(in.eof() ? fileEnd : in.tellg());
            open = false;
        }
        else if (!open && line.find_first_not_of(" \t\r") != std::string::npos)
        {
            open = true;
        }
    }
    if (open || ends.empty())
        ends.push_back(fileEnd);
    return ends;
}
} // namespace

bool StlMeshBuilder::ReadAsciiSolids(std::istream& in, Message_ProgressScope& scope)
{
    // OpenCASCADE's reader reads ahead, so after the first "endsolid" the stream is spent and
    // further solids would be lost: each solid is read on its own, up to its end.
    const std::vector<std::streampos> ends = AsciiSolidEnds(in);
    std::streampos start = 0;
    for (const std::streampos solidEnd : ends)
    {
        in.clear();
        in.seekg(start);
        Standard_ReadLineBuffer buffer(4096);
        StartSolid();
        if (!ReadAscii(in, buffer, solidEnd, scope.Next(0.0)))
            return false;
        FinishSolid();
        start = solidEnd;
    }
    return true;
}

bool StlMeshBuilder::ReadFile(const std::string& file, const Message_ProgressRange& progress)
{
    m_meshes.Destroy();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(0, std::ios::beg);

    Message_ProgressScope scope(progress, "Reading STL", 1);
    // The format guess needs a few hundred bytes; a shorter file is no STL worth the name.
    const bool ascii = IsAscii(in, true);
    if (!in.good())
        return false;
    if (ascii)
    {
        // OpenCASCADE's line reader reads past a last line that has no line end: such a file is
        // read from a copy that has one.
        std::istringstream ended;
        char last = '\n';
        if (end > 0)
        {
            in.seekg(end - std::streamoff(1));
            in.get(last);
            in.seekg(0, std::ios::beg);
        }
        if (last != '\n')
        {
            std::string text(static_cast<std::size_t>(end), '\0');
            in.read(text.data(), end);
            text += '\n';
            ended.str(std::move(text));
        }
        return ReadAsciiSolids(last != '\n' ? static_cast<std::istream&>(ended) : in, scope);
    }
    do
    {
        StartSolid();
        if (!BinaryCountFits(in, end) || !ReadBinary(in, scope.Next(0.0)))
            return false;
        FinishSolid();
    } while (in.good() && end - in.tellg() >= kBinaryHeaderSize);
    return true;
}

Standard_Integer StlMeshBuilder::AddNode(const gp_XYZ& point)
{
    const int index = m_current.VertexCount();
    m_current.SetVertex(index, ON_3dPoint(point.X(), point.Y(), point.Z()));
    return index;
}

void StlMeshBuilder::AddTriangle(Standard_Integer n1, Standard_Integer n2, Standard_Integer n3)
{
    m_current.SetTriangle(m_current.FaceCount(), n1, n2, n3);
}

void StlMeshBuilder::StartSolid()
{
    m_current.Destroy();
}

void StlMeshBuilder::FinishSolid()
{
    if (m_current.FaceCount() > 0)
        m_meshes.Append(std::move(m_current));
    m_current.Destroy();
}
} // namespace exchange
