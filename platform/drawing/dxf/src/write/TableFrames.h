#pragma once
// The TABLE record that opens a symbol table, the ENDTAB that closes it, and the opening pairs of
// a table record, as the drawing writes them.
#include <cstddef>

#include "write/EntityWriter.h"

namespace dxf::detail
{
// The dimension style table has a subclass of its own after AcDbSymbolTable.
void BeginTable(EntityWriter& out, const char* name, OdUInt64 handle, std::size_t count);
void EndTable(EntityWriter& out);
// Dimension styles carry their handle at group 105 (handleCode).
void BeginTableRecord(EntityWriter& out, const char* type, OdUInt64 handle, OdUInt64 table,
                      const char* subclass, int handleCode = 5);
} // namespace dxf::detail
