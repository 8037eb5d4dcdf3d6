#pragma once
// A whole drawing as DXF R2000: header, classes, tables, blocks, entities, objects.
#include "drawing/DbDatabase.h"
#include "write/EntityWriter.h"

namespace dxf::detail
{
void WriteDocument(const OdDbDatabase& database, TagSink& sink, WriteReport& report);
} // namespace dxf::detail
