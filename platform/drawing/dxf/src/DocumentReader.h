#pragma once
// A drawing from the text of a DXF file.
#include <string_view>

#include "dxf/DxfFile.h"

namespace dxf::detail
{
// The database, or a message (with the line where the file went wrong) and no database.
OpenResult ReadDocument(std::string_view content);
} // namespace dxf::detail
