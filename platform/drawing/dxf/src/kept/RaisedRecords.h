#pragma once
// Records of files older than R2000, which have no subclass markers, owners or (always) handles,
// raised to R2000: the subclasses R2000 gives each entity type the drawing does not model, and
// the records of each symbol table.
#include <string_view>
#include <vector>

#include "drawing/OdTypes.h"
#include "dxf/TagSink.h"
#include "read/EntityRecord.h"
#include "tags/TagReader.h"

namespace dxf::detail
{
// Layer, line type, colour, paper space, line type scale, visibility, line weight, true colour,
// transparency, material, plot style, shadows: the group codes of AcDbEntity.
bool IsEntityGroupCode(int code);

// The record's type has R2000 subclasses to be raised to: every entity type of the older files
// that R2000 has, but a VERTEX, which is raised with its POLYLINE.
bool CanRaise(const EntityRecord& record);
// The pairs of an entity record (its type first, as a pair with code 0) that R2000 has after the
// record's owner: the subclass markers, with the record's values in them as the file gave them
// and nothing else added (the handle and owner are the saved file's). False, with nothing
// written, for an entity type that R2000 does not have. sequenceFlags: for the VERTEX records of
// a POLYLINE, its flags (SequenceFlags), which say which kind of vertex they are.
bool RaiseEntity(const std::vector<Tag>& record, TagSink& body, long long sequenceFlags = 0);
// The flags of a POLYLINE record for RaiseEntity; 0 for any other.
long long SequenceFlags(const std::vector<Tag>& record);
// The same for a symbol table record.
void RaiseTableRecord(const std::vector<Tag>& record, TagSink& body);
// The group code of a record's handle: 105 for a dimension style, 5 for any other.
int HandleCodeOf(std::string_view type);
// The subclass of the records of a symbol table in R2000 ("AcDbLayerTableRecord"), or null.
const char* TableRecordSubclass(std::string_view type);
} // namespace dxf::detail
