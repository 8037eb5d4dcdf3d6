/*
 * Writes the BLOCK and ENDBLK records that enclose a block's entities. Both records begin with the
 * same type, handle, owner and AcDbEntity group, written by one helper. The owner comes from the
 * EntityWriter, so setOwner must have been called with the block.
 */
#include "write/BlockEnds.h"

namespace dxf::detail
{
namespace
{
// The record's type, handle and owner, and its AcDbEntity group.
void BeginBlockEnd(const char* type, OdUInt64 handle, bool paperSpace, EntityWriter& out)
{
    TagSink& sink = out.sink();
    sink.text(0, type);
    sink.handle(5, handle);
    sink.handle(330, out.owner());
    out.subclass("AcDbEntity");
    // Only paper space gets group 67 set to 1; the layer is always "0".
    if (paperSpace)
        sink.integer(67, 1);
    sink.text(8, "0");
}
} // namespace

void WriteBlockBegin(const OdDbBlockTableRecord& block, OdUInt64 handle, long long fileFlags, bool layout,
                     bool paperSpace, EntityWriter& out)
{
    const std::string& name = out.recordName(block.objectId());
    TagSink& sink = out.sink();
    BeginBlockEnd("BLOCK", handle, paperSpace, out);
    out.subclass("AcDbBlockBegin");
    sink.text(2, name);
    // Bit 1 (anonymous) comes from the drawing and the other bits from the file. Flags 5 stay 5
    // for an anonymous block that is not a layout and become 4 for a named block.
    sink.integer(70, (fileFlags & ~1LL) | (block.isAnonymous() && !layout ? 1 : 0));
    out.point(10, block.origin());
    sink.text(3, name);
    // Group 3 repeats the name, and group 1 is written empty.
    sink.text(1, "");
    if (!block.comments().isEmpty())
        out.text(4, block.comments());
}

void WriteBlockEnd(OdUInt64 handle, bool paperSpace, EntityWriter& out)
{
    BeginBlockEnd("ENDBLK", handle, paperSpace, out);
    out.subclass("AcDbBlockEnd");
}
} // namespace dxf::detail
