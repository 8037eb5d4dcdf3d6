// The STL module: OpenCASCADE's STL writer and reader for the exchange library, which loads this
// module when it first writes or reads STL.
#include <StlAPI_Writer.hxx>
#include <fstream>
#include <sys/stat.h>

#include "StlMeshBuilder.h"
#include "StlFunctions.h"

namespace
{
// Whether a regular file holds all that was written to it. OpenCASCADE's writer does not look at
// how closing the file went, so a disk that filled up at the end goes unnoticed otherwise.
bool WrittenWhole(const char* file, bool binary, std::uint64_t triangles)
{
    struct stat info
    {
    };
    if (::stat(file, &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode))
        return true; // a device or a pipe: nothing to look at afterwards
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    if (binary)
        return size == 84 + 50 * triangles;
    // ASCII: the last solid's closing line made it.
    constexpr std::uint64_t kTail = 64;
    if (size == 0)
        return false;
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(size > kTail ? size - kTail : 0));
    std::string tail(kTail, '\0');
    in.read(tail.data(), static_cast<std::streamsize>(kTail));
    tail.resize(static_cast<std::size_t>(in.gcount()));
    return tail.find("endsolid") != std::string::npos;
}

bool Write(const TopoDS_Shape& shape, std::uint64_t triangles, const char* file, bool binary)
{
    StlAPI_Writer writer;
    writer.ASCIIMode() = !binary;
    return writer.Write(shape, file) && WrittenWhole(file, binary, triangles);
}

bool Read(const char* file, ON_ClassArray<ON_Mesh>& meshes, const Message_ProgressRange& progress)
{
    Handle(exchange::StlMeshBuilder) builder = new exchange::StlMeshBuilder();
    if (!builder->ReadFile(file, progress))
        return false;
    ON_ClassArray<ON_Mesh>& read = builder->Meshes();
    for (int i = 0; i < read.Count(); ++i)
        meshes.Append(std::move(read[i]));
    return true;
}

const exchange::StlFunctions kFunctions{Write, Read};
} // namespace

extern "C" __attribute__((visibility("default"))) const exchange::StlFunctions* TarvexStlFunctions()
{
    return &kFunctions;
}
