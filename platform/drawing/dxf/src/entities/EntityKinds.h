#pragma once
// The entity kinds the file format and the drawing share: for each, the DXF type, the drawing's
// class, how it is written and how it is read. Each kind registers itself from its own file.
#include <string>
#include <string_view>
#include <vector>

#include "drawing/DbEntity.h"
#include "read/EntityRecord.h"
#include "read/ReadContext.h"
#include "write/EntityWriter.h"

namespace dxf::detail
{
// The records that follow an entity and belong to it (VERTEX records of a POLYLINE, ATTRIB
// records of an INSERT), without the closing SEQEND.
using FollowingRecords = std::vector<EntityRecord>;

struct EntityKind
{
    // "LINE"
    const char* dxfType;
    // "AcDbLine"; the exact run-time class name, as the drawing's classes report it.
    const wchar_t* className;
    // Writes the whole record, beginning with EntityWriter::beginEntity. Null for a kind that is
    // only read.
    void (*write)(const OdDbEntity& entity, EntityWriter& out);
    // A new entity outside any database, with its properties; null when the record holds no
    // entity the drawing can take (the reader has then counted why). Null for a kind that is
    // only written.
    OdDbEntityPtr (*read)(const EntityRecord& record, const FollowingRecords& following, ReadContext& in);
};

// Adds a kind at load time: `const bool registered = RegisterEntityKind({...});`
bool RegisterEntityKind(const EntityKind& kind);

// The kind that writes entities of that exact class, or null.
const EntityKind* KindForClass(const OdRxClass* rxClass);
// The kind that reads records of that DXF type, or null.
const EntityKind* KindForDxfType(std::string_view type);

// The run-time class name of an object ("AcDbLine"), for reports.
std::string ClassName(const OdRxObject& object);
} // namespace dxf::detail
