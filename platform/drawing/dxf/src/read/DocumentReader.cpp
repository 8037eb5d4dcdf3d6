/*
 * Reads the text of an ASCII DXF file into a new drawing. Alongside, it keeps in a KeptDrawing
 * where each record stands in the text and what the drawing does not model. ReadDocument first
 * refuses empty or non-DXF input; then DocumentReader walks the records section by section. The
 * header's variables are gathered, the tables go to TableSection, BLOCKS and ENTITIES build
 * entities or keep the records the drawing cannot take, and any other section is kept as a span of
 * text. At EOF, finish applies the header, checks handles and raises the records of files older
 * than R2000; any failure becomes the result's message, with no drawing.
 */
#include "read/DocumentReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <new>

#include "drawing/DbBlockReference.h"
#include "drawing/DbBlockTable.h"
#include "drawing/OdError.h"
#include "drawing/ResBuf.h"
#include "entities/EntityKinds.h"
#include "framework/TextEncoding.h"
#include "kept/KeptDrawing.h"
#include "kept/RaiseOnReading.h"
#include "kept/RaisedRecords.h"
#include "kept/UnmodelledTags.h"
#include "read/FileHandles.h"
#include "read/HeaderVariableReader.h"
#include "read/RecordStream.h"
#include "read/TableSection.h"
#include "read/TextPlaces.h"
#include "write/HeaderVariables.h"

namespace dxf::detail
{
namespace
{
// Compares byte by byte after ASCII upper-casing. The cast to unsigned char keeps bytes above 127
// valid arguments for std::toupper.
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
          m_kept(kept), m_places(kept.content), m_handles(kept),
          m_tables(kept, m_context, m_handles, m_places)
    {
    }

    // Only an EOF record ends reading normally. Running out of records means no DXF at all when no
    // SECTION was seen, and a truncated file otherwise.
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
            // For example, "ENTITIES " with a trailing blank is still the ENTITIES section. A
            // SECTION without a name falls to the last branch and is kept under an empty name.
            while (!section.empty() && (section.back() == ' ' || section.back() == '\t'))
                section.remove_suffix(1);
            if (section == "HEADER")
                readHeader(record);
            else if (section == "TABLES")
                m_tables.read(m_records);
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
        // The header's variables arrive as the pairs of its SECTION record: a code 9 starts each
        // one, and pairs before the first 9 are ignored.
        const std::string* current = nullptr;
        for (const Tag& tag : section.tags)
        {
            if (tag.code == 9)
            {
                std::string name(tag.value);
                if (!name.empty() && name.front() == '$')
                    name.erase(0, 1);
                // current points at the map's key, which stays in place as other entries are
                // added. A name seen twice shares one entry, whose pairs then hold the values of
                // both occurrences and whose line is the later one, while m_kept.header gets an
                // entry for each occurrence.
                current = &m_header.emplace(name, HeaderValue{}).first->first;
                m_header[name].line = tag.line;
                m_kept.header.push_back(KeptHeaderVariable{name, Span(), std::string(), false});
            }
            else if (current)
            {
                m_header[*current].tags.push_back(tag);
                Span& values = m_kept.header.back().values;
                // The kept span runs from the start of the first value's line to the end of the
                // last value, so it covers the variable's values as written.
                if (values.empty())
                    values.begin = m_places.lineStart(tag);
                values.end = m_places.valueEnd(tag);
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
        // Records between the variables and the header's ENDSEC are passed over; reaching EOF or
        // the end of the records first counts as truncation.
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
        // The span grows over each record in turn, and each record is noted in m_handles, as the
        // records of the other sections are.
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
            m_handles.note(record);
            m_places.extend(span, record);
            // Only a style named exactly Standard or STANDARD is chosen. Until one appears, the
            // handle of the first other style is held, and with no style at all the result is 0.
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

    // ---- blocks and entities

    void readBlocks()
    {
        // block is the block whose BLOCK record was read last, and ENDBLK clears it. Entities
        // after an ENDBLK, or under a BLOCK without a usable name, are skipped together with their
        // VERTEX, ATTRIB and SEQEND records.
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
                    m_kept.blockEnds[block->getDbHandle().value()].begin = m_places.spanOf(record);
                m_handles.note(record);
                continue;
            }
            if (record.type == "ENDBLK")
            {
                if (block)
                    m_kept.blockEnds[block->getDbHandle().value()].end = m_places.spanOf(record);
                m_handles.note(record);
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
        // The name comes from code 2, or from 3 when 2 is missing. A record with neither, or a
        // name for which blockId gives a null id, gets its block's entities skipped.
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
            // Entities with 67 equal to 1 go to paper space; any other value, or none, puts them
            // in model space.
            readEntity(record, record.integer(67, 0) == 1 ? *paperSpace : *modelSpace);
        }
        throw Truncated{};
    }

    // Takes the VERTEX or ATTRIB records after a POLYLINE or INSERT, and their SEQEND; gives
    // where they stand in the text.
    Span takeFollowing(const EntityRecord& record, FollowingRecords& following)
    {
        // Cleared at every call, so m_following and m_sequenceEnd describe only the record being
        // read now. An INSERT without 66 equal to 1 takes nothing, and its ATTRIB records are left
        // to the caller's loop.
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
        // A SEQEND is taken even when no member precedes it. The returned span covers the members
        // and the SEQEND.
        while (m_records.peekType() == member)
        {
            following.emplace_back();
            m_records.next(following.back());
            m_places.extend(trailer, following.back());
            m_handles.note(following.back());
        }
        if (m_records.peekType() == "SEQEND")
        {
            m_records.next(m_sequenceEnd);
            m_hasSequenceEnd = true;
            m_places.extend(trailer, m_sequenceEnd);
            m_handles.note(m_sequenceEnd);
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
                // Success needs both an entity and an id from the block. A null id means the block
                // refused the entity, which the else branch below reports as a cycle.
                if (!entity.isNull() && !block.appendOdDbEntity(entity).isNull())
                {
                    m_context.setKeeping(false);
                    const bool sequence = record.type == "POLYLINE";
                    // The kept data is keyed by the entity's handle in the drawing. Only a
                    // POLYLINE is marked as a sequence and passes its SEQEND on.
                    m_kept.keepObject(entity->getDbHandle().value(), m_handles.take(record),
                                      m_places.spanOf(record), trailer, sequence);
                    m_kept.noteModelledCodes(record.type, record.asked);
                    KeepUnmodelledTags(m_kept, entity->getDbHandle().value(), record,
                                       sequence && m_hasSequenceEnd ? &m_sequenceEnd : nullptr);
                    keepVertexHandles(*entity);
                    ++m_context.report().entitiesRead;
                    return;
                }
                if (entity.isNull())
                {
                    // The reader returned no entity; the context's pending reason and detail say
                    // why.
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
            // Keeping is switched off on every path out of the attempt, the OdError one included,
            // before the record is kept or lost.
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
        // Only a block reference can close a cycle, so any other entity gives an empty detail.
        // When the inserted block cannot be opened, its name is left empty.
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

    // The vertices and face records of a polyline keep the handles of their VERTEX records:
    // they join the drawing right after the polyline, in order.
    void keepVertexHandles(const OdDbEntity& entity)
    {
        // Handles are kept only when exactly one new handle per following record came after the
        // polyline's. For example, a polyline at 0x40 with three VERTEX records needs the seed at
        // 0x44, and 0x41 to 0x43 then keep those records' own handles; any other count keeps
        // nothing.
        const OdUInt64 first = entity.getDbHandle().value() + 1;
        if (m_following.empty() || m_database.handseed().value() - first != m_following.size())
            return;
        for (std::size_t i = 0; i < m_following.size(); ++i)
            m_kept.keepObject(first + i, m_handles.ownOf(m_following[i]), Span());
    }

    // False when the record is lost (skipped and counted).
    bool keepEntity(const EntityRecord& record, const Span& trailer, OdDbBlockTableRecord& block,
                    const std::string& reason, const OdString& detail)
    {
        // Records of files older than R2000 are raised once read; a type R2000 lacks is lost.
        if (m_kept.isRaised() && !CanRaise(record))
        {
            m_context.skip(reason, record.line, detail);
            return false;
        }
        // A kept record is noted like any read one. Its span reaches the end of its trailer, so
        // its VERTEX, ATTRIB and SEQEND records stay with it.
        m_handles.note(record);
        Span span = m_places.spanOf(record);
        if (!trailer.empty())
            span.end = trailer.end;
        // Its place is the number of entities the block holds now. In a block of two entities it
        // is position 2, before whichever entity is appended next.
        m_kept.unmodelledEntities[block.getDbHandle().value()].push_back(
            KeptRecord{block.entityIds().size(), KeptRecords{{span}, {}}});
        ++m_context.report().kept[std::string(record.type)];
        return true;
    }

    // ---- the end

    void finish()
    {
        // Header variables are applied only now, after every section is read. They go in the map's
        // alphabetical order, each with the line of its name's last occurrence.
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
        m_tables.finish();
        m_handles.tell(m_context);
        if (m_utf8)
            warnOfInvalidText();
        // What the header holds now, to tell on saving which variables changed.
        for (KeptHeaderVariable& variable : m_kept.header)
        {
            // Each variable is written with a fresh writer into a collector. known records whether
            // the writer handles that name, and valueAtOpening keeps the written pairs as text.
            TagCollector value;
            WriteReport unused;
            EntityWriter out(value, unused, 0);
            out.setTextEncoding(m_kept.textEncoding());
            variable.known = WriteHeaderVariable(m_database, variable.name, out);
            variable.valueAtOpening = value.fileText();
        }
        // For each of these unit variables the file lacks, the value the drawing has now is kept
        // as text; for INSUNITS this is the 0 set above.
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
        // When finishReading fails, the whole open fails, and the message names the largest handle
        // of the file.
        if (!m_kept.finishReading(m_database))
            throw FormatError{0, "its handles reach the end of their range (the largest is " +
                                     HandleText(m_kept.largestFileHandle()) +
                                     "): no handle is left for what is added to it"};
        m_kept.finishBlockEnds();
        // Raising comes after finishBlockEnds and after finishReading, once the drawing's objects
        // have their file handles, as RaiseOlderFile requires.
        if (m_kept.isRaised())
            RaiseOlderFile(m_kept, m_database);
        if (m_kept.seedPassedOver())
            m_context.summarize(
                0, OdString(L"$HANDSEED ") + framework::FromUtf8(HandleText(m_kept.seedGiven())) +
                       L" leaves no room for new handles: new objects get handles after the file's "
                       L"largest, " +
                       framework::FromUtf8(HandleText(m_kept.largestFileHandle())));
    }

    // Text of a file that must be UTF-8 and is not: the drawing reads such bytes as U+FFFD, the
    // records it does not change keep them.
    void warnOfInvalidText()
    {
        const std::string_view text = m_kept.content;
        const InvalidUtf8 invalid = FindInvalidUtf8(text);
        if (invalid.count == 0)
            return;
        // The line is one more than the count of newlines before the first bad byte: with two
        // newlines before it, the line is 3.
        const std::size_t line =
            static_cast<std::size_t>(std::count(text.begin(), text.begin() + invalid.first, '\n')) + 1;
        m_context.summarize(line, OdString(L"text that is not valid UTF-8, which this version of the format "
                                           L"requires (") +
                                      std::to_wstring(invalid.count).c_str() +
                                      (invalid.count == 1 ? L" byte" : L" bytes") +
                                      L" in all); kept as the file holds it");
    }

    // Every pair of all occurrences of one variable, and the line of the last occurrence.
    struct HeaderValue
    {
        std::vector<Tag> tags;
        std::size_t line = 0;
    };

    // Declared in the order the constructor needs: m_records reads through m_reader, and m_tables
    // is built from m_context, m_handles and m_places, all declared above it.
    TagReader m_reader;
    RecordStream m_records;
    ReadContext m_context;
    OdDbDatabase& m_database;
    KeptDrawing& m_kept;
    TextPlaces m_places;
    FileHandles m_handles;
    TableSection m_tables;
    std::map<std::string, HeaderValue> m_header;
    // m_following, m_sequenceEnd and m_hasSequenceEnd hold what takeFollowing took for the record
    // being read, and the next call replaces them.
    FollowingRecords m_following;
    EntityRecord m_sequenceEnd;
    bool m_hasSequenceEnd = false;
    bool m_utf8 = false;
};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps, so a text shorter than the prefix fails to match.
    return text.substr(0, prefix.size()) == prefix;
}

std::string Describe(const FormatError& error)
{
    return (error.line > 0 ? "line " + std::to_string(error.line) + ": " : std::string()) + error.reason;
}
} // namespace

std::string RefusalOfStart(std::string_view head)
{
    // Only the first kStartLook bytes are inspected, and an empty result means the start is
    // accepted. CheckFirstGroupCode reports a bad first group code by throwing FormatError, whose
    // text becomes the refusal.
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
    // Input of only blanks and line ends is refused as empty before anything else is looked at.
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
        // The kept drawing is handed to the database and given the text before DocumentReader is
        // built, because the reader's members take kept.content in their constructors.
        auto* kept = new KeptDrawing;
        database->setFileData(kept);
        if (file)
            kept->holdText(std::move(file));
        else
            kept->holdText(content);
        DocumentReader(*kept, *database, result.report).read();
        // The database goes into the result only once reading completes. Every caught failure
        // therefore leaves it null, and the report is cleared below.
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
