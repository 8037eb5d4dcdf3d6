#pragma once
// A drawing from the text of a DXF file.
#include <memory>
#include <string_view>

#include "FileBuffer.h"

#include "dxf/DxfFile.h"

namespace dxf::detail
{
// The database, or a message (with the line where the file went wrong) and no database. The
// drawing keeps the text: the buffer it is in when `file` holds it, else a copy.
OpenResult ReadDocument(std::string_view content, std::unique_ptr<FileBuffer> file = nullptr);
} // namespace dxf::detail
