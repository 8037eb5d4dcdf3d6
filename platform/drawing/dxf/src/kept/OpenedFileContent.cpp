#include "kept/OpenedFileContent.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "framework/TextEncoding.h"
#include "kept/KeptRecordWriter.h"
#include "kept/RaisedRecords.h"
#include "write/BlockEnds.h"
#include "write/HeaderVariables.h"
#include "write/TableFrames.h"

namespace dxf::detail
{
namespace
{
// The tables the drawing does not model, in the order the writer asks for them.
constexpr const char* kUnmodelledTables[] = {"VPORT", "VIEW", "UCS", "APPID", "DIMSTYLE"};

// A point of a header variable as the file held it.
bool KeptPoint(const KeptDrawing& kept, const KeptHeaderVariable& variable, OdGePoint3d& point)
{
    TagReader reader(kept.text(variable.values));
    Tag tag;
    bool any = false;
    try
    {
        while (reader.next(tag))
            if (tag.code == 10 || tag.code == 20 || tag.code == 30)
            {
                point[static_cast<unsigned int>(tag.code / 10 - 1)] = RealOf(tag);
                any = true;
            }
    }
    catch (const FormatError&)
    {
        return false;
    }
    return any && std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// A record as `write` writes it, merged with what the file's record held beyond it (a BLOCK or
// ENDBLK record written anew: its extended data and group codes the writer does not write).
template <class Write> void WriteWithKept(const std::vector<Tag>& original, EntityWriter& out, Write write)
{
    if (original.empty())
    {
        write();
        return;
    }
    TagCollector collected;
    TagSink* previous = out.redirect(collected);
    write();
    out.redirect(*previous);
    WriteMerged(collected.tags(), original, nullptr, out.sink());
}

// The kept records whose position lies from `from` to `to` (excluded); positions never fall.
void WriteKeptAt(const std::vector<KeptRecord>& records, std::size_t from, std::size_t to, OdUInt64 owner,
                 bool headed, const KeptDrawing& kept, EntityWriter& out)
{
    auto first =
        std::lower_bound(records.begin(), records.end(), from,
                         [](const KeptRecord& record, std::size_t at) { return record.position < at; });
    for (; first != records.end() && first->position < to; ++first)
        WriteKeptRecords(first->records, owner, headed, kept, out);
}
} // namespace

void OpenedFileContent::allocateHandles(EntityWriter& out)
{
    if (m_kept.hasObjects)
        out.setMlineStyleHandle(m_kept.mlineStyle);
    else
        m_defaults.allocateObjects(out);
    // The file's tables keep their handles; only those it lacks are made.
    for (const char* name : kUnmodelledTables)
        if (!table(name))
            m_defaults.allocateTable(name, out);
}

std::size_t OpenedFileContent::handlesTakenOnWriting() const
{
    std::size_t handles = m_kept.handlesOnSaving;
    // Tables the file lacked, made for records that stood outside any table.
    for (const KeptTable& table : m_kept.tables)
        if (!table.modelled && table.head.empty() && table.ownerOfStrays == 0)
            ++handles;
    return handles;
}

std::string OpenedFileContent::codePage() const
{
    // The code page of the file's bytes: the one of the file whose text is kept, else ours.
    return m_kept.codePage.empty() ? std::string(kFileCodePage) : m_kept.codePage;
}

OdGeExtents3d OpenedFileContent::keptExtents() const
{
    // Entities kept from a file as its text are not measured: the box the file gave holds them.
    bool keptEntities = false;
    for (const auto& [block, records] : m_kept.unmodelledEntities)
        keptEntities = keptEntities || !records.empty();
    if (!keptEntities)
        return OdGeExtents3d();
    OdGePoint3d low, high;
    bool hasLow = false, hasHigh = false;
    for (const KeptHeaderVariable& variable : m_kept.header)
    {
        if (variable.name == "EXTMIN")
            hasLow = KeptPoint(m_kept, variable, low);
        else if (variable.name == "EXTMAX")
            hasHigh = KeptPoint(m_kept, variable, high);
    }
    if (!hasLow || !hasHigh || low.x > high.x || low.y > high.y || low.z > high.z)
        return OdGeExtents3d();
    return OdGeExtents3d(low, high);
}

bool OpenedFileContent::writeExtents(TagSink& sink) const
{
    const KeptHeaderVariable* low = variable("EXTMIN");
    const KeptHeaderVariable* high = variable("EXTMAX");
    // A drawing saved as it was opened keeps its file's extents to the last digit.
    if (!low || !high || m_kept.changedSinceOpening())
        return false;
    sink.text(9, "$EXTMIN");
    WriteKeptText(m_kept.text(low->values), sink);
    sink.text(9, "$EXTMAX");
    WriteKeptText(m_kept.text(high->values), sink);
    return true;
}

void OpenedFileContent::writeHeaderVariables(const OdDbDatabase& database, EntityWriter& out) const
{
    // The file's variables in the file's order, those of the drawing with the drawing's value
    // where it changed; then the drawing's variables the file lacked.
    TagSink& sink = out.sink();
    auto now = [&](const std::string& name)
    {
        TagCollector value;
        TagSink* previous = out.redirect(value);
        WriteHeaderVariable(database, name, out);
        out.redirect(*previous);
        return value;
    };
    std::unordered_set<std::string> written = {"ACADVER", "DWGCODEPAGE", "HANDSEED", "EXTMIN", "EXTMAX"};
    for (const KeptHeaderVariable& variable : m_kept.header)
    {
        if (!written.insert(variable.name).second)
            continue;
        if (variable.known)
        {
            const TagCollector value = now(variable.name);
            if (value.fileText() != variable.valueAtOpening)
            {
                for (const TagCollector::Tag& tag : value.tags())
                    sink.put(tag.code, tag.value);
                continue;
            }
        }
        sink.text(9, "$" + variable.name);
        WriteKeptText(m_kept.text(variable.values), sink);
    }
    for (const OdString& wideName : database.sysVarNames())
    {
        const std::string name = framework::ToUtf8(wideName.str());
        if (!written.insert(name).second)
            continue;
        const TagCollector value = now(name);
        // A variable the file lacked that still has the value the drawing gave it on opening
        // stays out (units the drawing does not know).
        bool absentAndUnchanged = false;
        for (const auto& [absent, atOpening] : m_kept.absentUnits)
            if (absent == name)
                absentAndUnchanged = value.fileText() == atOpening;
        if (!absentAndUnchanged)
            for (const TagCollector::Tag& tag : value.tags())
                sink.put(tag.code, tag.value);
    }
}

void OpenedFileContent::writeClasses(TagSink& sink) const
{
    WriteKeptText(m_kept.text(m_kept.classes), sink);
}

void OpenedFileContent::writeTable(const char* name, const OdGeExtents3d& extents, EntityWriter& out)
{
    if (const KeptTable* kept = table(name))
        writeKeptTable(*kept, out);
    else
        m_defaults.writeTable(name, extents, out);
}

void OpenedFileContent::writeHead(const KeptTable* table, const char* name, OdUInt64 handle,
                                  std::size_t count, EntityWriter& out) const
{
    if (!table || !table->headAsRead)
    {
        BeginTable(out, name, handle, count);
        return;
    }
    // The TABLE record as the file held it, with the count of records it now has.
    for (const Tag& tag : table->headTags)
        if (tag.code == 70)
            out.sink().integer(70, static_cast<long long>(count));
        else
            out.sink().put(tag.code, tag.value);
}

void OpenedFileContent::writeTableHead(const char* name, OdUInt64 handle, std::size_t count,
                                       EntityWriter& out) const
{
    writeHead(table(name), name, handle, count, out);
}

void OpenedFileContent::writeKeptTable(const KeptTable& table, EntityWriter& out) const
{
    OdUInt64 handle = 0;
    if (!table.headAsRead)
    {
        handle = table.head.empty() ? table.ownerOfStrays : table.headHandle;
        if (handle == 0)
            handle = out.newHandle();
    }
    writeHead(&table, table.name.c_str(), handle, table.recordCount, out);
    WriteKeptRecords(table.records, handle, false, m_kept, out);
    for (const Span& stray : table.strayRecords)
        WriteKeptText(m_kept.text(stray), out.sink());
    EndTable(out);
}

std::size_t OpenedFileContent::unmodelledRecordCount(const char* name) const
{
    const KeptTable* kept = table(name);
    return kept ? kept->unmodelled.size() : 0;
}

void OpenedFileContent::writeUnmodelledRecords(const char* name, std::size_t from, std::size_t to,
                                               OdUInt64 table, EntityWriter& out) const
{
    if (const KeptTable* kept = this->table(name))
        WriteKeptAt(kept->unmodelled, from, to, table, false, m_kept, out);
}

void OpenedFileContent::writeOtherTables(EntityWriter& out) const
{
    // Tables of other names, which no reader here knows, where they can do no harm.
    for (const KeptTable& kept : m_kept.tables)
        if (!kept.modelled && !TableRecordSubclass(kept.name))
            writeKeptTable(kept, out);
}

void OpenedFileContent::writeObject(OdUInt64 handle, OdUInt64 owner, EntityWriter& out,
                                    const std::function<void()>& write) const
{
    if (!WriteKeptObject(handle, owner, m_kept, out, write))
        write();
}

bool OpenedFileContent::keepsBlockEnds(OdUInt64 block) const
{
    const KeptBlockEnds* ends = blockEnds(block);
    return ends && ends->asRead;
}

void OpenedFileContent::writeBlockBegin(const OdDbBlockTableRecord& block, bool layout, bool paperSpace,
                                        EntityWriter& out) const
{
    writeBlockEnd(block, true, out,
                  [&](OdUInt64 handle, long long flags)
                  { WriteBlockBegin(block, handle, flags, layout, paperSpace, out); });
}

void OpenedFileContent::writeBlockEnd(const OdDbBlockTableRecord& block, bool paperSpace,
                                      EntityWriter& out) const
{
    writeBlockEnd(block, false, out,
                  [&](OdUInt64 handle, long long) { WriteBlockEnd(handle, paperSpace, out); });
}

void OpenedFileContent::writeBlockEnd(const OdDbBlockTableRecord& block, bool begin, EntityWriter& out,
                                      const std::function<void(OdUInt64, long long)>& write) const
{
    const KeptBlockEnds* ends = blockEnds(block.getDbHandle().value());
    if (ends && ends->asRead)
    {
        WriteKeptText(m_kept.text(begin ? ends->begin : ends->end), out.sink());
        return;
    }
    // The handle the file gave the record, else a new one as it is written.
    const OdUInt64 own = ends ? (begin ? ends->beginHandle : ends->endHandle) : 0;
    WriteWithKept(ends ? (begin ? ends->beginTags : ends->endTags) : std::vector<Tag>(), out,
                  [&] { write(own != 0 ? own : out.newHandle(), ends ? ends->flags : 0); });
}

void OpenedFileContent::writeUnmodelledEntities(OdUInt64 block, std::size_t from, std::size_t to,
                                                EntityWriter& out) const
{
    auto found = m_kept.unmodelledEntities.find(block);
    if (found != m_kept.unmodelledEntities.end())
        WriteKeptAt(found->second, from, to, out.owner(), true, m_kept, out);
}

void OpenedFileContent::writeObjects(EntityWriter& out) const
{
    if (m_kept.hasObjects)
        WriteKeptText(m_kept.text(m_kept.objects), out.sink());
    else
        m_defaults.writeObjects(out);
}

void OpenedFileContent::writeOtherSections(TagSink& sink) const
{
    for (const KeptSection& section : m_kept.otherSections)
    {
        sink.text(0, "SECTION");
        sink.text(2, section.name);
        WriteKeptText(m_kept.text(section.records), sink);
        sink.text(0, "ENDSEC");
    }
}

const KeptTable* OpenedFileContent::table(std::string_view name) const
{
    for (const KeptTable& table : m_kept.tables)
        if (table.name == name)
            return &table;
    return nullptr;
}

const KeptBlockEnds* OpenedFileContent::blockEnds(OdUInt64 block) const
{
    auto found = m_kept.blockEnds.find(block);
    return found == m_kept.blockEnds.end() ? nullptr : &found->second;
}

const KeptHeaderVariable* OpenedFileContent::variable(const char* name) const
{
    for (const KeptHeaderVariable& variable : m_kept.header)
        if (variable.name == name)
            return &variable;
    return nullptr;
}
} // namespace dxf::detail
