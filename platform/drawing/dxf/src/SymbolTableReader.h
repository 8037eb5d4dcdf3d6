#pragma once
// Records of the TABLES section that the drawing keeps: layers, line types and text styles.
// Records of the drawing's own (layer "0", "Continuous", "Standard") take the file's values.
#include "EntityRecord.h"
#include "ReadContext.h"

namespace dxf::detail
{
// Passes over records of other tables; a record the drawing refuses is reported and skipped.
void ReadSymbolTableRecord(const EntityRecord& record, ReadContext& in);
} // namespace dxf::detail
