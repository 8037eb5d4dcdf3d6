#pragma once
// Records of the TABLES section that the drawing models: layers, line types, text styles and
// block records. Records of the drawing's own (layer "0", "Continuous", "Standard") take the
// file's values.
#include <string_view>

#include "read/EntityRecord.h"
#include "read/ReadContext.h"

namespace dxf::detail
{
// LAYER, LTYPE, STYLE and BLOCK_RECORD.
bool IsModelledTable(std::string_view name);

// The drawing's record for the file's, or the null id for a record of another table and for one
// the drawing refuses (reported); such records are kept as the file held them.
OdDbObjectId ReadSymbolTableRecord(const EntityRecord& record, ReadContext& in);
} // namespace dxf::detail
