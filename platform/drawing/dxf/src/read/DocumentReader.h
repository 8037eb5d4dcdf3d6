#pragma once
// A drawing from the text of a DXF file.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "files/FileBuffer.h"

#include "dxf/DxfFile.h"

namespace dxf::detail
{
// How much of the start of a file RefusalOfStart needs.
constexpr std::size_t kStartLook = 1 << 16;

// Why the start of a file (up to kStartLook bytes, cut anywhere) shows it is no DXF text: a binary
// DXF file, binary data, or a first line that is no group code. Empty when it may be one. A file
// that is no drawing is refused after this look, before the rest of it is read.
std::string RefusalOfStart(std::string_view head);

// The database, or a message (with the line where the file went wrong) and no database. The
// drawing keeps the text: the buffer it is in when `file` holds it, else a copy.
OpenResult ReadDocument(std::string_view content, std::unique_ptr<FileBuffer> file = nullptr);
} // namespace dxf::detail
