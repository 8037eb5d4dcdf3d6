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

// The record's type has R2000 subclasses to be raised to: every entity type of the older files
// that R2000 has, but a VERTEX, which is raised with its POLYLINE.
bool CanRaise(const EntityRecord& record);
// The record (its type first, as a pair with code 0) with the subclass markers, handle and owner
// of R2000, and nothing else added: its values stay as the file gave them. False, with nothing
// written, for an entity type that R2000 does not have. sequenceFlags: for the VERTEX records
// of a POLYLINE, its flags (SequenceFlags), which say which kind of vertex they are.
bool WriteRaisedEntity(const std::vector<Tag>& record, OdUInt64 handle, OdUInt64 owner, TagSink& sink,
                       long long sequenceFlags = 0);
// The flags of a POLYLINE record for WriteRaisedEntity; 0 for any other.
long long SequenceFlags(const std::vector<Tag>& record);
void WriteRaisedTableRecord(const std::vector<Tag>& record, OdUInt64 handle, OdUInt64 owner, TagSink& sink);
// The subclass of the records of a symbol table in R2000 ("AcDbLayerTableRecord"), or null.
const char* TableRecordSubclass(std::string_view type);
} // namespace dxf::detail
