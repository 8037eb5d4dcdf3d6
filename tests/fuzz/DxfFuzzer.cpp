// The DXF reader on any text: it opens a drawing or fails with a message, and an opened drawing
// saves again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxf/DxfFile.h"
#include "dxf/TagSink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const dxf::OpenResult opened = dxf::ReadDxf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (opened)
    {
        dxf::TagCollector sink;
        dxf::WriteDxf(*opened.database, sink);
    }
    return 0;
}
