/*
 * Writes the group pairs that frame a symbol table and its records through the EntityWriter's tag
 * sink. A table opens with BeginTable and closes with EndTable, and BeginTableRecord opens each
 * record written between them.
 */
#include "write/TableFrames.h"

#include <string_view>

namespace dxf::detail
{
void BeginTable(EntityWriter& out, const char* name, OdUInt64 handle, std::size_t count)
{
    TagSink& sink = out.sink();
    sink.text(0, "TABLE");
    sink.text(2, name);
    sink.handle(5, handle);
    // The table's owner handle is written as 0.
    sink.handle(330, 0);
    out.subclass("AcDbSymbolTable");
    sink.integer(70, static_cast<long long>(count));
    if (std::string_view(name) == "DIMSTYLE")
        out.subclass("AcDbDimStyleTable");
}

void EndTable(EntityWriter& out)
{
    out.sink().text(0, "ENDTAB");
}

void BeginTableRecord(EntityWriter& out, const char* type, OdUInt64 handle, OdUInt64 table,
                      const char* subclass, int handleCode)
{
    TagSink& sink = out.sink();
    sink.text(0, type);
    sink.handle(handleCode, handle);
    // Each record names its table's handle as owner.
    sink.handle(330, table);
    out.subclass("AcDbSymbolTableRecord");
    out.subclass(subclass);
}
} // namespace dxf::detail
