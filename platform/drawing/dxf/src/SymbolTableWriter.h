#pragma once
// The TABLES section: VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID, DIMSTYLE and BLOCK_RECORD,
// the drawing's records and the few the file needs besides.
#include <vector>

#include "EntityWriter.h"
#include "drawing/DbDatabase.h"
#include "drawing/GeExtents3d.h"

namespace dxf::detail
{
// Handles of the tables and records that the drawing does not hold.
struct TableHandles
{
    OdUInt64 viewportTable, activeViewport, viewTable, ucsTable, appIdTable, acadAppId, dimStyleTable,
        standardDimStyle;
};

void AllocateTableHandles(TableHandles& handles, EntityWriter& out);
// blocks: the block records to write, in order; extents: the model's, which the active viewport
// shows.
void WriteSymbolTables(const OdDbDatabase& database, const std::vector<OdDbObjectId>& blocks,
                       const TableHandles& handles, const OdGeExtents3d& extents, EntityWriter& out);
} // namespace dxf::detail
