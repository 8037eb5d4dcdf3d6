#pragma once
// The TABLES section of a file: the records of the tables the drawing models become its records
// (a second record of one name, or one whose values the drawing refuses, is kept as the file held
// it, in its place); the tables the drawing does not model are kept whole. A record of a table's
// type that stands outside its table (a damaged file) is taken into the table of its type, made
// when the file has none, so that it keeps its handle and what names it still finds it.
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kept/KeptDrawing.h"
#include "read/FileHandles.h"
#include "read/ReadContext.h"
#include "read/RecordStream.h"
#include "read/TextPlaces.h"

namespace dxf::detail
{
class TableSection
{
public:
    TableSection(KeptDrawing& kept, ReadContext& context, FileHandles& handles, const TextPlaces& places)
        : m_kept(kept), m_context(context), m_handles(handles), m_places(places)
    {
    }

    // The records up to the section's ENDSEC.
    void read(RecordStream& records);
    // Once the file is read, before FileHandles::tell: what the user hears of records outside their
    // tables, and the handles of the tables made for them.
    void finish();

    // The drawing's table of that name, or the null id.
    OdDbObjectId modelledTableId(std::string_view name) const;

private:
    KeptTable* beginTable(const std::string& name, const Span& head);
    void readRecord(EntityRecord& record, KeptTable& table, const OdDbObjectId& tableId, bool stray);
    void readStrayRecord(EntityRecord& record);

    KeptDrawing& m_kept;
    ReadContext& m_context;
    FileHandles& m_handles;
    const TextPlaces& m_places;
    // A record of another table stood inside the current one since its last record.
    bool m_runBroken = false;
    // Records that stood outside their table, by type: how many, and the line of the first.
    std::map<std::string, std::pair<std::size_t, std::size_t>> m_strays;
    // The objects read from such records: the index of their kept table, their handle.
    std::vector<std::pair<std::ptrdiff_t, OdUInt64>> m_strayObjects;
};
} // namespace dxf::detail
