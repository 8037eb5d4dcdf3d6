#pragma once
// Records of files older than R2000, which have no subclass markers, owners or (always) handles,
// raised to R2000: the subclasses R2000 gives each entity type the drawing does not model, and
// the records of each symbol table.
#include <string_view>
#include <vector>

#include "EntityRecord.h"
#include "TagReader.h"
#include "drawing/OdTypes.h"
#include "dxf/TagSink.h"

namespace dxf::detail
{
// Layer, line type, colour, paper space, line type scale, visibility, line weight, true colour,
// transparency, material, plot style, shadows: the group codes of AcDbEntity.
bool IsEntityGroupCode(int code);

// The record's type has R2000 subclasses to be raised to.
bool CanRaise(const EntityRecord& record);
// The record (its type first, as a pair with code 0) with the subclass markers, handle and owner
// of R2000. False, with nothing written, for an entity type that R2000 does not have.
bool WriteRaisedEntity(const std::vector<Tag>& record, OdUInt64 handle, OdUInt64 owner, TagSink& sink);
void WriteRaisedTableRecord(const std::vector<Tag>& record, OdUInt64 handle, OdUInt64 owner, TagSink& sink);
// The subclass of the records of a symbol table in R2000 ("AcDbLayerTableRecord"), or null.
const char* TableRecordSubclass(std::string_view type);
} // namespace dxf::detail
