// The STL reader on any file: meshes or a reason.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "exchange/QVLSTL.h"
#include "framework/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzing::WriteInputFile(data, size, ".stl");
    ON_ClassArray<ON_Mesh> meshes;
    QVLSTL::STLToMesh(CString(framework::FromUtf8(path).c_str()), meshes);
    return 0;
}
