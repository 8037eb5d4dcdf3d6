#pragma once
// The TABLES section: VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE and BLOCK_RECORD,
// the drawing's records and the few the file needs besides; for a drawing opened from a file,
// the file's tables and records where the drawing does not model them.
#include <vector>

#include "EntityWriter.h"
#include "drawing/DbDatabase.h"
#include "drawing/GeExtents3d.h"

namespace dxf::detail
{
class KeptDrawing;

// Handles of the tables and records that the drawing does not hold (0 for those an opened
// drawing has from its file).
struct TableHandles
{
    OdUInt64 viewportTable, activeViewport, viewTable, ucsTable, appIdTable, acadAppId, dimStyleTable,
        standardDimStyle;
};

// A record of the drawing's layer, line type, text style or block table as the TABLES section
// holds it; table: the file's handle of its table.
void WriteTableRecord(const OdDbObjectId& id, OdUInt64 table, EntityWriter& out);

void AllocateTableHandles(TableHandles& handles, const KeptDrawing* kept, EntityWriter& out);
// extents: the model's, which the active viewport of a new drawing shows; kept: what the file the
// drawing was opened from held, or null.
void WriteSymbolTables(const OdDbDatabase& database, const TableHandles& handles,
                       const OdGeExtents3d& extents, const KeptDrawing* kept, EntityWriter& out);
} // namespace dxf::detail
