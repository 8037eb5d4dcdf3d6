#include "read/DocumentReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <unordered_set>

#include "drawing/DbBlockReference.h"
#include "drawing/DbBlockTable.h"
#include "drawing/OdError.h"
#include "drawing/ResBuf.h"
#include "entities/EntityKinds.h"
#include "framework/TextEncoding.h"
#include "kept/KeptDrawing.h"
#include "kept/KeptRecordWriter.h"
#include "kept/RaiseOnReading.h"
#include "kept/RaisedRecords.h"
#include "read/HeaderVariableReader.h"
#include "read/RecordStream.h"
#include "read/SymbolTableReader.h"
#include "write/HeaderVariables.h"

namespace dxf::detail
{
namespace
{
// Part of the file that ends without its end marker.
struct Truncated
{
};

std::string Hexadecimal(OdUInt64 value)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%llX", static_cast<unsigned long long>(value));
    return hex;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

class DocumentReader
{
public:
    // content: the kept drawing's text.
    DocumentReader(KeptDrawing& kept, OdDbDatabase& database, ReadReport& report)
        : m_reader(kept.content), m_records(m_reader), m_context(database, report), m_database(database),
          m_kept(kept)
    {
    }

    void read()
    {
        EntityRecord record;
        bool sawSection = false;
        while (m_records.next(record))
        {
            if (record.type == "EOF")
            {
                finish();
                return;
            }
            if (record.type != "SECTION")
            {
                // Stray records between sections: other readers pass over them too.
                continue;
            }
            sawSection = true;
            const Tag* name = record.find(2);
            // Blanks after the name, as after a record type, are no part of it.
            std::string_view section = name ? name->value : std::string_view();
            while (!section.empty() && (section.back() == ' ' || section.back() == '\t'))
                section.remove_suffix(1);
            if (section == "HEADER")
                readHeader(record);
            else if (section == "TABLES")
                readTables();
            else if (section == "BLOCKS")
                readBlocks();
            else if (section == "ENTITIES")
                readEntities();
            else if (section == "CLASSES")
                m_kept.hasClasses = true, m_kept.classes = keepSection();
            else if (section == "OBJECTS")
                m_kept.hasObjects = true, m_kept.objects = keepSection(&m_kept.mlineStyle);
            else
                m_kept.otherSections.push_back(KeptSection{std::string(section), keepSection()});
        }
        if (!sawSection)
            throw FormatError{0, "no DXF section found: this is not a DXF file"};
        throw Truncated{};
    }

private:
    // ---- header

    void readHeader(const EntityRecord& section)
    {
        const std::string* current = nullptr;
        for (const Tag& tag : section.tags)
        {
            if (tag.code == 9)
            {
                std::string name(tag.value);
                if (!name.empty() && name.front() == '$')
                    name.erase(0, 1);
                current = &m_header.emplace(name, HeaderValue{}).first->first;
                m_header[name].line = tag.line;
                m_kept.header.push_back(KeptHeaderVariable{name, Span(), std::string(), false});
            }
            else if (current)
            {
                m_header[*current].tags.push_back(tag);
                Span& values = m_kept.header.back().values;
                if (values.empty())
                    values.begin = lineStart(tag);
                values.end = valueEnd(tag);
            }
        }
        std::string_view codePage, version;
        if (auto found = m_header.find("DWGCODEPAGE"); found != m_header.end() && !found->second.tags.empty())
            codePage = found->second.tags.front().value;
        if (auto found = m_header.find("ACADVER"); found != m_header.end() && !found->second.tags.empty())
            version = found->second.tags.front().value;
        // From R2007 (AC1021) on, text is UTF-8 whatever the code page says.
        const bool utf8 = version.size() == 6 && version.substr(0, 2) == "AC" && version >= "AC1021";
        m_utf8 = utf8;
        m_kept.version = std::string(version);
        m_kept.codePage = std::string(codePage);
        if (auto found = m_header.find("HANDSEED"); found != m_header.end() && !found->second.tags.empty())
        {
            try
            {
                m_kept.noteFileSeed(HandleOf(found->second.tags.front()));
            }
            catch (const FormatError&)
            {
                // Handles of the file's records keep new ones above them all the same.
            }
        }
        auto decoder = std::make_unique<TextDecoder>(codePage, utf8);
        if (!decoder->codePageKnown())
            m_context.warn(0, OdString(L"code page ") + m_context.shown(codePage) +
                                  L" is not known here: text beyond ASCII is read as Windows-1252");
        m_context.setTextDecoder(std::move(decoder));
        expectEndOfSection();
    }

    void expectEndOfSection()
    {
        EntityRecord record;
        while (m_records.next(record))
            if (record.type == "ENDSEC")
                return;
            else if (record.type == "EOF")
                throw Truncated{};
        throw Truncated{};
    }

    // The records of a section the drawing does not model, up to its ENDSEC. mlineStyle: for the
    // OBJECTS section, takes the handle of the multiline style named Standard (or the first one),
    // which new multilines name.
    Span keepSection(OdUInt64* mlineStyle = nullptr)
    {
        Span span;
        EntityRecord record;
        OdUInt64 firstStyle = 0;
        bool standardFound = false;
        while (m_records.next(record))
        {
            if (record.type == "ENDSEC")
            {
                if (mlineStyle && !standardFound)
                    *mlineStyle = firstStyle;
                return span;
            }
            if (record.type == "EOF")
                throw Truncated{};
            noteHandle(record);
            extend(span, record);
            if (mlineStyle && !standardFound && record.type == "MLINESTYLE")
            {
                OdUInt64 handle = 0;
                bool standard = false;
                for (const Tag& tag : record.tags)
                    if (tag.code == 5)
                        handle = HandleOr(tag, 0);
                    else if (tag.code == 2)
                        standard = tag.value == "Standard" || tag.value == "STANDARD";
                if (standard)
                {
                    *mlineStyle = handle;
                    standardFound = true;
                }
                else if (firstStyle == 0)
                    firstStyle = handle;
            }
        }
        throw Truncated{};
    }

    // ---- where records stand in the text

    std::size_t lineStart(const Tag& tag) const { return codeLineStart(tag.value.data()); }
    // After the line end of the value, so that an empty last value stays a line.
    std::size_t valueEnd(const Tag& tag) const { return lineEnd(tag.value); }
    std::size_t lineEnd(std::string_view value) const
    {
        const std::string_view text = m_kept.content;
        std::size_t at = static_cast<std::size_t>(value.data() + value.size() - text.data());
        // The blanks after a record type, which the reader leaves out of it.
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
        return at;
    }
    // The start of the group code line before the value that starts at value.
    std::size_t codeLineStart(const char* value) const
    {
        const char* text = m_kept.content.data();
        std::size_t at = static_cast<std::size_t>(value - text);
        // Back over the line end of the code line, then to the start of that line.
        if (at > 0 && text[at - 1] == '\n')
            --at;
        if (at > 0 && text[at - 1] == '\r')
            --at;
        while (at > 0 && text[at - 1] != '\n')
            --at;
        return at;
    }
    std::size_t recordEnd(const EntityRecord& record) const
    {
        return record.tags.empty() ? lineEnd(record.type) : valueEnd(record.tags.back());
    }
    Span spanOf(const EntityRecord& record) const
    {
        return Span{codeLineStart(record.type.data()), recordEnd(record)};
    }
    void extend(Span& span, const EntityRecord& record) const
    {
        if (span.empty())
            span.begin = codeLineStart(record.type.data());
        span.end = recordEnd(record);
    }
    // The file's handle of a record (group 5, 105 for dimension styles), 0 for none and for one
    // that an earlier record of a raised file has.
    OdUInt64 fileHandleOf(const EntityRecord& record) const
    {
        const Tag* handle = record.find(record.type == "DIMSTYLE" ? 105 : 5);
        if (!handle || m_kept.isRepeatedHandle(*handle))
            return 0;
        try
        {
            return HandleOf(*handle);
        }
        catch (const FormatError&)
        {
            return 0;
        }
    }
    // The file's handle of a record, noted to find handles given twice and invalid ones.
    OdUInt64 takeHandle(const EntityRecord& record)
    {
        const Tag* tag = record.find(record.type == "DIMSTYLE" ? 105 : 5);
        if (!tag)
            return 0;
        const OdUInt64 handle = HandleOr(*tag, 0);
        if (handle != 0)
        {
            m_handles.push_back(handle);
            // Raised to R2000, which allows no handle twice: a later record gets a new one.
            if (isRaised() && !m_raisedHandles.insert(handle).second)
            {
                m_kept.noteRepeatedHandle(*tag);
                return 0;
            }
        }
        else if (m_invalidHandles++ == 0)
            m_firstInvalidHandle = OdString(L"line ") + std::to_wstring(tag->line + 1).c_str() + L": \"" +
                                   framework::FromUtf8(tag->value.substr(0, 20)) + L"\"";
        return handle;
    }
    void noteHandle(const EntityRecord& record)
    {
        const OdUInt64 handle = takeHandle(record);
        m_kept.noteFileHandle(handle);
        if (handle == 0)
            ++m_kept.recordsWithoutHandle;
    }

    // ---- tables

    void readTables()
    {
        EntityRecord record;
        // The table being read, by its place among the kept tables: a record that stands outside
        // its table adds a kept table, which may move them all.
        std::optional<std::size_t> table;
        OdDbObjectId tableId;
        while (m_records.next(record))
        {
            if (record.type == "ENDSEC")
                return;
            if (record.type == "EOF")
                throw Truncated{};
            if (record.type == "TABLE")
            {
                const Tag* name = record.find(2);
                const KeptTable* begun =
                    BeginTable(name ? std::string(name->value) : std::string(), spanOf(record));
                table = static_cast<std::size_t>(begun - m_kept.tables.data());
                tableId = modelledTableId(begun->name);
                if (!tableId.isNull() && !m_kept.originalRecord(tableId.getHandle().value()))
                    m_kept.keepObject(tableId.getHandle().value(), takeHandle(record), begun->head);
                else
                    noteHandle(record);
                m_runBroken = false;
                continue;
            }
            if (record.type == "ENDTAB")
            {
                table.reset();
                continue;
            }
            // A record of another table's type inside a table stands as much outside its own.
            if (table &&
                (record.type == m_kept.tables[*table].name ||
                 !TableRecordSubclass(m_kept.tables[*table].name) || !TableRecordSubclass(record.type)))
                readTableRecord(record, m_kept.tables[*table], tableId, false);
            else
            {
                readStrayRecord(record);
                m_runBroken = table.has_value();
            }
        }
        throw Truncated{};
    }

    // The kept table of that name: a new one, or the one made before for records that stood
    // outside any table (which then has no head).
    KeptTable* BeginTable(const std::string& name, const Span& head)
    {
        for (KeptTable& table : m_kept.tables)
            if (table.name == name && table.head.empty())
            {
                table.head = head;
                table.headAsRead = !head.empty();
                SplitPairs(m_kept.text(head), table.headTags);
                table.ownerOfStrays = 0;
                return &table;
            }
        KeptTable& table = m_kept.tables.emplace_back();
        table.name = name;
        table.head = head;
        table.headAsRead = !head.empty();
        SplitPairs(m_kept.text(head), table.headTags);
        table.modelled = IsModelledTable(name);
        return &table;
    }

    void readTableRecord(EntityRecord& record, KeptTable& table, const OdDbObjectId& tableId, bool stray)
    {
        if (!table.modelled)
        {
            noteHandle(record);
            ++table.recordCount;
            if (stray)
                table.strayRecords.push_back(spanOf(record));
            // A record of another table between two of this one's breaks their run.
            else if (table.records.text.empty() || m_runBroken)
                table.records.text.push_back(spanOf(record));
            else
                extend(table.records.text.back(), record);
            m_runBroken = false;
            return;
        }
        record.asked.reset();
        const OdDbObjectId id = ReadSymbolTableRecord(record, m_context);
        // A second record of one name is kept as the file held it.
        if (!id.isNull() && !m_kept.originalRecord(id.getHandle().value()))
        {
            m_kept.keepObject(id.getHandle().value(), takeHandle(record), spanOf(record));
            m_kept.noteModelledCodes(record.type, record.asked);
            keepWhatIsNotModelled(id.getHandle().value(), record, nullptr);
            if (stray)
                m_strayObjects.emplace_back(&table - m_kept.tables.data(), id.getHandle().value());
            return;
        }
        noteHandle(record);
        OdDbSymbolTablePtr records = tableId.safeOpenObject();
        table.unmodelled.push_back(
            KeptRecord{records->recordIds().size(), KeptRecords{{spanOf(record)}, {}}});
    }

    // A record of a table's type outside its table (a damaged file): taken into the table of
    // its type, made when the file has none, so that it keeps its handle and what names it
    // still finds it.
    void readStrayRecord(EntityRecord& record)
    {
        if (!TableRecordSubclass(record.type))
        {
            m_context.skip("record outside a table (" + std::string(record.type) + ")", record.line);
            return;
        }
        const std::string type(record.type);
        KeptTable* table = nullptr;
        for (KeptTable& kept : m_kept.tables)
            if (kept.name == type)
                table = &kept;
        if (!table)
        {
            table = BeginTable(type, Span());
            if (const Tag* owner = record.find(330))
                table->ownerOfStrays = HandleOr(*owner, 0);
        }
        auto& [count, line] = m_strays[type];
        if (count++ == 0)
            line = record.line;
        readTableRecord(record, *table, modelledTableId(type), true);
    }

    OdDbObjectId modelledTableId(std::string_view name) const
    {
        if (name == "LAYER")
            return m_database.getLayerTableId();
        if (name == "LTYPE")
            return m_database.getLinetypeTableId();
        if (name == "STYLE")
            return m_database.getTextStyleTableId();
        if (name == "BLOCK_RECORD")
            return m_database.getBlockTableId();
        return OdDbObjectId::kNull;
    }

    // ---- blocks and entities

    void readBlocks()
    {
        EntityRecord record;
        OdDbBlockTableRecordPtr block;
        while (m_records.next(record))
        {
            if (record.type == "ENDSEC")
                return;
            if (record.type == "EOF")
                throw Truncated{};
            if (record.type == "BLOCK")
            {
                block = beginBlock(record);
                if (block)
                    m_kept.blockEnds[block->getDbHandle().value()].begin = spanOf(record);
                noteHandle(record);
                continue;
            }
            if (record.type == "ENDBLK")
            {
                if (block)
                    m_kept.blockEnds[block->getDbHandle().value()].end = spanOf(record);
                noteHandle(record);
                block = nullptr;
                continue;
            }
            if (!block)
            {
                takeFollowing(record, m_following);
                m_context.skip("entity outside a block", record.line);
                continue;
            }
            readEntity(record, *block);
        }
        throw Truncated{};
    }

    OdDbBlockTableRecordPtr beginBlock(const EntityRecord& record)
    {
        const Tag* name = record.find(2);
        if (!name)
            name = record.find(3);
        OdDbObjectId id;
        // Files older than R2000 name the layouts' blocks $MODEL_SPACE and $PAPER_SPACE.
        if (name && EqualsNoCase(name->value, "$MODEL_SPACE"))
            id = m_database.getModelSpaceId();
        else if (name && EqualsNoCase(name->value, "$PAPER_SPACE"))
            id = m_database.getPaperSpaceId();
        else if (name)
            id = m_context.blockId(name->value);
        if (id.isNull())
        {
            m_context.warn(record.line, L"BLOCK without a usable name: its entities are skipped");
            return OdDbBlockTableRecordPtr();
        }
        m_context.blockDefined(id);
        OdDbBlockTableRecordPtr block = id.safeOpenObject(OdDb::kForWrite);
        if (id != m_database.getModelSpaceId() && id != m_database.getPaperSpaceId())
        {
            block->setOrigin(record.point(10));
            if (const Tag* description = record.find(4))
                block->setComments(m_context.text(description->value));
        }
        return block;
    }

    void readEntities()
    {
        OdDbBlockTableRecordPtr modelSpace = m_database.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr paperSpace = m_database.getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        EntityRecord record;
        while (m_records.next(record))
        {
            if (record.type == "ENDSEC")
                return;
            if (record.type == "EOF")
                throw Truncated{};
            readEntity(record, record.integer(67, 0) == 1 ? *paperSpace : *modelSpace);
        }
        throw Truncated{};
    }

    // Takes the VERTEX or ATTRIB records after a POLYLINE or INSERT, and their SEQEND; gives
    // where they stand in the text.
    Span takeFollowing(const EntityRecord& record, FollowingRecords& following)
    {
        following.clear();
        m_hasSequenceEnd = false;
        std::string_view member;
        if (record.type == "POLYLINE")
            member = "VERTEX";
        else if (record.type == "INSERT" && record.integer(66, 0) == 1)
            member = "ATTRIB";
        else
            return Span();
        Span trailer;
        while (m_records.peekType() == member)
        {
            following.emplace_back();
            m_records.next(following.back());
            extend(trailer, following.back());
            noteHandle(following.back());
        }
        if (m_records.peekType() == "SEQEND")
        {
            m_records.next(m_sequenceEnd);
            m_hasSequenceEnd = true;
            extend(trailer, m_sequenceEnd);
            noteHandle(m_sequenceEnd);
        }
        return trailer;
    }

    // An entity the drawing models becomes one of its block; any other, and one whose values
    // the drawing refuses, is kept as the file held it, in its place among the block's
    // entities.
    void readEntity(const EntityRecord& record, OdDbBlockTableRecord& block)
    {
        const Span trailer = takeFollowing(record, m_following);
        const EntityKind* kind = KindForDxfType(record.type);
        std::string reason;
        OdString detail;
        if (!kind)
            reason = "unknown entity " + std::string(record.type);
        else
        {
            m_context.setKeeping(true);
            // What the reader takes, not what finding the following records looked at.
            record.asked.reset();
            try
            {
                OdDbEntityPtr entity = kind->read(record, m_following, m_context);
                if (!entity.isNull() && !block.appendOdDbEntity(entity).isNull())
                {
                    m_context.setKeeping(false);
                    const bool sequence = record.type == "POLYLINE";
                    m_kept.keepObject(entity->getDbHandle().value(), takeHandle(record), spanOf(record),
                                      trailer, sequence);
                    m_kept.noteModelledCodes(record.type, record.asked);
                    keepWhatIsNotModelled(entity->getDbHandle().value(), record,
                                          sequence && m_hasSequenceEnd ? &m_sequenceEnd : nullptr);
                    keepVertexHandles(*entity);
                    ++m_context.report().entitiesRead;
                    return;
                }
                if (entity.isNull())
                {
                    reason = m_context.pendingSkip();
                    detail = m_context.pendingDetail();
                }
                else
                {
                    reason = std::string(record.type) + " that would make its block hold itself";
                    detail = describeCycle(*entity, block);
                }
            }
            catch (const OdError& error)
            {
                reason = "invalid " + std::string(record.type);
                detail = error.description();
            }
            m_context.setKeeping(false);
        }
        // A detail says what is wrong with the record's values (the rest is what the drawing
        // does not model).
        if (keepEntity(record, trailer, block, reason, detail) && !detail.isEmpty())
            m_context.warn(record.line, OdString(framework::FromUtf8(reason)) + L" (" + detail +
                                            L"): kept as the file holds it");
    }

    // What a reference that the drawing refused to append would close: a block that inserts
    // itself, or a cycle through other blocks.
    static OdString describeCycle(const OdDbEntity& entity, const OdDbBlockTableRecord& block)
    {
        const OdDbBlockReference* reference = OdDbBlockReference::cast(&entity).get();
        if (!reference)
            return OdString();
        const OdString holder = OdString(L"\"") + block.getName() + L"\"";
        if (reference->blockTableRecord() == block.objectId())
            return L"block " + holder + L" inserts itself";
        OdString inserted;
        if (OdDbSymbolTableRecordPtr record =
                OdDbSymbolTableRecord::cast(reference->blockTableRecord().openObject()))
            inserted = record->getName();
        return L"block " + holder + L" inserts \"" + inserted + L"\", which holds " + holder +
               L": a cycle of blocks";
    }

    // What the drawing did not take from the record of one of its objects (the reader's asked
    // codes), kept with the object for the merge of the record it writes once the object changes
    // (WriteMerged); and the handle of the SEQEND of a sequence the drawing models.
    void keepWhatIsNotModelled(OdUInt64 handle, const EntityRecord& record, const EntityRecord* sequenceEnd)
    {
        // Each pair of the record: whether the merge needs it, and whether it is what the drawing
        // does not model (the rest are subclass markers, which say where what follows stands).
        enum class Use
        {
            kNone,
            kMarker,
            kUnmodelled
        };
        bool inApplicationData = false, inSubclass = false, inExtendedData = false;
        auto use = [&](const Tag& tag)
        {
            if (tag.code == 999)
                return Use::kNone;
            inExtendedData = inExtendedData || tag.code == 1001;
            if (tag.code == 102)
                inApplicationData = !tag.value.empty() && tag.value.front() == '{';
            if (inExtendedData || inApplicationData || tag.code == 102)
                return Use::kUnmodelled;
            if (tag.code == 100)
            {
                inSubclass = true;
                return Use::kMarker;
            }
            // The head's handle and owner are the saved file's.
            if (!inSubclass && (tag.code == 5 || tag.code == 105 || tag.code == 330))
                return Use::kNone;
            const bool taken = tag.code >= 0 && static_cast<std::size_t>(tag.code) < record.asked.size() &&
                               record.asked.test(static_cast<std::size_t>(tag.code));
            return taken ? Use::kNone : Use::kUnmodelled;
        };
        bool anything = false;
        for (const Tag& tag : record.tags)
            anything = use(tag) == Use::kUnmodelled || anything;
        OdUInt64 sequenceEndHandle = 0;
        if (sequenceEnd)
            for (const Tag& tag : sequenceEnd->tags)
                if (tag.code != 999)
                {
                    sequenceEndHandle = tag.code == 5 ? HandleOr(tag, 0) : 0;
                    break;
                }
        if (!anything && sequenceEndHandle == 0)
            return;
        KeptDrawing::KeptObject& kept = m_kept.keptObject(handle);
        kept.sequenceEnd = sequenceEndHandle;
        if (!anything)
            return;
        inApplicationData = inSubclass = inExtendedData = false;
        kept.mergeTags.push_back(Tag{0, record.type, record.line});
        for (const Tag& tag : record.tags)
            if (use(tag) != Use::kNone)
                kept.mergeTags.push_back(tag);
    }

    // The vertices and face records of a polyline keep the handles of their VERTEX records:
    // they join the drawing right after the polyline, in order.
    void keepVertexHandles(const OdDbEntity& entity)
    {
        const OdUInt64 first = entity.getDbHandle().value() + 1;
        if (m_following.empty() || m_database.handseed().value() - first != m_following.size())
            return;
        for (std::size_t i = 0; i < m_following.size(); ++i)
            m_kept.keepObject(first + i, fileHandleOf(m_following[i]), Span());
    }

    // False when the record is lost (skipped and counted).
    bool keepEntity(const EntityRecord& record, const Span& trailer, OdDbBlockTableRecord& block,
                    const std::string& reason, const OdString& detail)
    {
        // Records of files older than R2000 are raised once read; a type R2000 lacks is lost.
        if (isRaised() && !CanRaise(record))
        {
            m_context.skip(reason, record.line, detail);
            return false;
        }
        noteHandle(record);
        Span span = spanOf(record);
        if (!trailer.empty())
            span.end = trailer.end;
        m_kept.unmodelledEntities[block.getDbHandle().value()].push_back(
            KeptRecord{block.entityIds().size(), KeptRecords{{span}, {}}});
        ++m_context.report().kept[std::string(record.type)];
        return true;
    }

    bool isRaised() const
    {
        const std::string& version = m_kept.version;
        return version.size() != 6 || version.substr(0, 2) != "AC" || version < "AC1012";
    }

    // ---- the end

    void finish()
    {
        for (const auto& [name, value] : m_header)
            ApplyHeaderVariable(name, value.tags, m_context, value.line);
        // Without $INSUNITS the units are not known: "unspecified", not the new drawing's
        // millimetres.
        if (m_header.find("INSUNITS") == m_header.end())
        {
            OdResBufPtr unspecified = OdResBuf::newRb(OdResBuf::kRtInt16);
            unspecified->setInt16(0);
            m_database.setSysVar(L"INSUNITS", unspecified);
        }
        for (const OdString& name : m_context.undefinedBlocks())
            m_context.warn(0, OdString(L"block \"") + name + L"\" is referenced but not defined");
        for (const auto& [type, seen] : m_strays)
            m_context.summarize(seen.second,
                                OdString(std::to_wstring(seen.first).c_str()) + L" " +
                                    framework::FromUtf8(type) +
                                    (seen.first == 1 ? L" record stood outside its table: taken into the "
                                                       L"table of its type"
                                                     : L" records stood outside their table: taken into the "
                                                       L"table of their type"));
        std::sort(m_handles.begin(), m_handles.end());
        giveMadeTablesTheirHandles();
        warnOfInvalidHandles();
        if (m_utf8)
            warnOfInvalidText();
        // What the header holds now, to tell on saving which variables changed.
        for (KeptHeaderVariable& variable : m_kept.header)
        {
            TagCollector value;
            WriteReport unused;
            EntityWriter out(value, unused, 0);
            out.setTextEncoding(m_kept.textEncoding());
            variable.known = WriteHeaderVariable(m_database, variable.name, out);
            variable.valueAtOpening = value.fileText();
        }
        for (const char* name : {"INSUNITS", "MEASUREMENT"})
            if (m_header.find(name) == m_header.end())
            {
                TagCollector value;
                WriteReport unused;
                EntityWriter out(value, unused, 0);
                WriteHeaderVariable(m_database, name, out);
                m_kept.absentUnits.emplace_back(name, value.fileText());
            }
        m_kept.lost = m_context.report().losesSomething();
        if (!m_kept.finishReading(m_database))
            throw FormatError{0, "its handles reach the end of their range (the largest is " +
                                     Hexadecimal(m_kept.largestFileHandle()) +
                                     "): no handle is left for what is added to it"};
        finishBlockEnds();
        if (isRaised())
            RaiseOlderFile(m_kept, m_database);
        if (m_kept.seedPassedOver())
            m_context.summarize(
                0, OdString(L"$HANDSEED ") + framework::FromUtf8(Hexadecimal(m_kept.seedGiven())) +
                       L" leaves no room for new handles: new objects get handles after the file's "
                       L"largest, " +
                       framework::FromUtf8(Hexadecimal(m_kept.largestFileHandle())));
    }

    // The BLOCK and ENDBLK records of each block: written as the file held them when it has both,
    // else anew with the handles and flags the file gave them and what else they held.
    void finishBlockEnds()
    {
        for (auto& [block, ends] : m_kept.blockEnds)
        {
            ends.asRead = !ends.begin.empty() && !ends.end.empty();
            SplitPairs(m_kept.text(ends.begin), ends.beginTags);
            SplitPairs(m_kept.text(ends.end), ends.endTags);
            ends.beginHandle = m_kept.recordHandle(ends.beginTags);
            ends.endHandle = m_kept.recordHandle(ends.endTags);
            for (const Tag& tag : ends.beginTags)
                if (tag.code == 70)
                {
                    ends.flags = IntegerOr(tag, 0);
                    break;
                }
        }
    }

    // A table made for records that stood outside their table takes the handle they name as their
    // owner, when no record of the file has it.
    void giveMadeTablesTheirHandles()
    {
        for (KeptTable& table : m_kept.tables)
        {
            if (!table.head.empty() || table.ownerOfStrays == 0)
                continue;
            if (std::binary_search(m_handles.begin(), m_handles.end(), table.ownerOfStrays))
            {
                table.ownerOfStrays = 0;
                continue;
            }
            m_handles.insert(std::upper_bound(m_handles.begin(), m_handles.end(), table.ownerOfStrays),
                             table.ownerOfStrays);
            const OdDbObjectId tableId = modelledTableId(table.name);
            if (!tableId.isNull())
                m_kept.keepObject(tableId.getHandle().value(), table.ownerOfStrays, Span());
            else
                m_kept.noteFileHandle(table.ownerOfStrays);
        }
        // The others name an owner that is not their table's: the drawing writes them with it.
        for (const auto& [tableIndex, handle] : m_strayObjects)
        {
            const KeptTable& table = m_kept.tables[tableIndex];
            if (!table.head.empty() || table.ownerOfStrays == 0)
                m_kept.rewriteOnSaving(handle);
        }
    }

    // Handles that other programs refuse: given to more than one record, zero or no number.
    // m_handles is sorted.
    void warnOfInvalidHandles()
    {
        std::size_t repeated = 0;
        OdUInt64 first = 0;
        for (std::size_t i = 1; i < m_handles.size(); ++i)
            if (m_handles[i] == m_handles[i - 1] && (i < 2 || m_handles[i - 2] != m_handles[i]))
                if (repeated++ == 0)
                    first = m_handles[i];
        std::vector<OdUInt64>().swap(m_handles);
        if (repeated > 0)
        {
            m_context.summarize(
                0,
                OdString(std::to_wstring(repeated).c_str()) +
                    (repeated == 1 ? L" handle is" : L" handles are") +
                    L" given to more than one record (the first: " + framework::FromUtf8(Hexadecimal(first)) +
                    (isRaised() ? L"); the later records get new ones" : L"); kept as the file holds them"));
        }
        if (m_invalidHandles > 0)
            m_context.summarize(0, OdString(std::to_wstring(m_invalidHandles).c_str()) +
                                       (m_invalidHandles == 1 ? L" record has" : L" records have") +
                                       L" a handle that is zero or no number (the first at " +
                                       m_firstInvalidHandle + L"); kept as the file holds them");
    }

    // Text of a file that must be UTF-8 and is not: the drawing reads such bytes as U+FFFD, the
    // records it does not change keep them.
    void warnOfInvalidText()
    {
        const std::string_view text = m_kept.content;
        const InvalidUtf8 invalid = FindInvalidUtf8(text);
        if (invalid.count == 0)
            return;
        const std::size_t line =
            static_cast<std::size_t>(std::count(text.begin(), text.begin() + invalid.first, '\n')) + 1;
        m_context.summarize(line, OdString(L"text that is not valid UTF-8, which this version of the format "
                                           L"requires (") +
                                      std::to_wstring(invalid.count).c_str() +
                                      (invalid.count == 1 ? L" byte" : L" bytes") +
                                      L" in all); kept as the file holds it");
    }

    struct HeaderValue
    {
        std::vector<Tag> tags;
        std::size_t line = 0;
    };

    TagReader m_reader;
    RecordStream m_records;
    ReadContext m_context;
    OdDbDatabase& m_database;
    KeptDrawing& m_kept;
    std::map<std::string, HeaderValue> m_header;
    FollowingRecords m_following;
    EntityRecord m_sequenceEnd;
    bool m_hasSequenceEnd = false;
    // A record of another table stood inside the current one since its last record.
    bool m_runBroken = false;
    bool m_utf8 = false;
    std::vector<OdUInt64> m_handles;
    std::unordered_set<OdUInt64> m_raisedHandles;
    // Records that stood outside their table, by type: how many, and the line of the first.
    std::map<std::string, std::pair<std::size_t, std::size_t>> m_strays;
    // The objects read from such records: the index of their kept table, their handle.
    std::vector<std::pair<std::ptrdiff_t, OdUInt64>> m_strayObjects;
    std::size_t m_invalidHandles = 0;
    OdString m_firstInvalidHandle;
};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string Describe(const FormatError& error)
{
    return (error.line > 0 ? "line " + std::to_string(error.line) + ": " : std::string()) + error.reason;
}
} // namespace

std::string RefusalOfStart(std::string_view head)
{
    head = head.substr(0, kStartLook);
    if (StartsWith(head, "AutoCAD Binary DXF"))
        return "this is a binary DXF file, which is not read here: save it as ASCII (text) DXF";
    // Text files hold no NUL bytes.
    if (std::memchr(head.data(), '\0', head.size()))
        return "this is not a DXF file: it holds binary data";
    try
    {
        CheckFirstGroupCode(head);
    }
    catch (const FormatError& error)
    {
        return Describe(error);
    }
    return std::string();
}

OpenResult ReadDocument(std::string_view content, std::unique_ptr<FileBuffer> file)
{
    OpenResult result;
    const std::string refused = content.find_first_not_of(" \t\r\n") == std::string_view::npos
                                    ? std::string("the file is empty")
                                    : RefusalOfStart(content);
    if (!refused.empty())
    {
        result.message = framework::FromUtf8(refused);
        return result;
    }
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    try
    {
        auto* kept = new KeptDrawing;
        database->setFileData(kept);
        if (file)
            kept->holdText(std::move(file));
        else
            kept->holdText(content);
        DocumentReader(*kept, *database, result.report).read();
        result.database = database;
    }
    catch (const Truncated&)
    {
        result.message = L"the file ends before its end marker (EOF): it is truncated or damaged";
    }
    catch (const FormatError& error)
    {
        result.message = framework::FromUtf8(Describe(error));
    }
    catch (const OdError& error)
    {
        result.message = OdString(L"the drawing could not be built: ") + error.description();
    }
    catch (const std::bad_alloc&)
    {
        result.message = L"there is not enough memory to open the file";
    }
    if (result.database.isNull())
        result.report = ReadReport();
    return result;
}
} // namespace dxf::detail
