#pragma once
// The BLOCK and ENDBLK records that open and close a block's entities, as the drawing writes them.
#include "drawing/DbBlockTable.h"
#include "write/EntityWriter.h"

namespace dxf::detail
{
// The owner is the writer's (EntityWriter::setOwner with the block); handle: the record's own.
// fileFlags: the flags the file gave the block beside anonymity, which the drawing keeps (attribute
// definitions, external references, ...). A layout (model or paper space) is never anonymous.
void WriteBlockBegin(const OdDbBlockTableRecord& block, OdUInt64 handle, long long fileFlags, bool layout,
                     bool paperSpace, EntityWriter& out);
void WriteBlockEnd(OdUInt64 handle, bool paperSpace, EntityWriter& out);
} // namespace dxf::detail
