// The IGES road on any file, through the exchange library's public reader: shapes or a
// reason, whatever the file does to the reader behind it.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "exchange/QVLIGES2.h"
#include "framework/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzing::WriteInputFile(data, size, ".igs");
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    QVLIGES2::Read(CString(framework::FromUtf8(path).c_str()), shapes, 1);
    return 0;
}
