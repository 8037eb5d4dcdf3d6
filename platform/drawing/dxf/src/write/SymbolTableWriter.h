#pragma once
// The TABLES section: VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE and BLOCK_RECORD in
// their order, the drawing's records in the tables it models, and the rest as the file's content
// holds it (a new drawing's minimum, or the tables and records of the file it was opened from).
#include "drawing/DbDatabase.h"
#include "drawing/GeExtents3d.h"
#include "write/EntityWriter.h"
#include "write/FileContent.h"

namespace dxf::detail
{
// A record of the drawing's layer, line type, text style or block table as the TABLES section
// holds it; table: the file's handle of its table.
void WriteTableRecord(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out);

// extents: the model's, which the active viewport of a new drawing shows.
void WriteSymbolTables(const OdDbDatabase& database, const OdGeExtents3d& extents, FileContent& content,
                       EntityWriter& out);
} // namespace dxf::detail
