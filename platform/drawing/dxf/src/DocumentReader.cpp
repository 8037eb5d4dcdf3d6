/*
 * Turns the text of a DXF file into a drawing database. ReadDocument first refuses text that
 * cannot be DXF; DocumentReader then pulls records from a RecordStream and dispatches each SECTION
 * by name. Header variables are collected and applied only at EOF, table entries go to
 * ReadSymbolTableRecord, and entities are built into their block through ReadContext, which also
 * counts what is skipped. A malformed or truncated file throws out of the reader, and ReadDocument
 * turns each exception into a message.
 */
#include "DocumentReader.h"

#include <cstring>
#include <map>
#include <new>

#include "EntityKinds.h"
#include "HeaderVariables.h"
#include "RecordStream.h"
#include "SymbolTableReader.h"
#include "drawing/DbBlockTable.h"
#include "drawing/OdError.h"
#include "framework/TextEncoding.h"

namespace dxf::detail
{
namespace
{
// Part of the file that ends without its end marker.
struct Truncated
{
};

class DocumentReader
{
public:
    DocumentReader(std::string_view content, OdDbDatabase& database, ReadReport& report)
        : m_reader(content), m_records(m_reader), m_context(database, report), m_database(database)
    {
    }

    void read()
    {
        EntityRecord record;
        bool sawSection = false;
        while (m_records.next(record))
        {
            // Only EOF ends a successful read, and the header variables are applied only then,
            // after every section has been read; a file holding just EOF opens as an empty
            // drawing.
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
            const std::string_view section = name ? name->value : std::string_view();
            if (section == "HEADER")
                readHeader(record);
            else if (section == "TABLES")
                readTables();
            else if (section == "BLOCKS")
                readBlocks();
            else if (section == "ENTITIES")
                readEntities();
            else
                skipSection();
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
                // "$ACADVER" is kept as "ACADVER". A name seen twice keeps its first map entry:
                // its later values are appended to the same tags, and its line becomes the later
                // one. Tags before the first code 9 belong to no variable.
                std::string name(tag.value);
                if (!name.empty() && name.front() == '$')
                    name.erase(0, 1);
                // current points at the key inside the map, which stays in place while other names
                // are added.
                current = &m_header.emplace(name, HeaderValue{}).first->first;
                m_header[name].line = tag.line;
            }
            else if (current)
                m_header[*current].tags.push_back(tag);
        }
        std::string_view codePage, version;
        if (auto found = m_header.find("DWGCODEPAGE"); found != m_header.end() && !found->second.tags.empty())
            codePage = found->second.tags.front().value;
        if (auto found = m_header.find("ACADVER"); found != m_header.end() && !found->second.tags.empty())
            version = found->second.tags.front().value;
        // From R2007 (AC1021) on, text is UTF-8 whatever the code page says.
        const bool utf8 = version.size() == 6 && version.substr(0, 2) == "AC" && version >= "AC1021";
        // The version is compared as text, which works because only six-character "AC" versions
        // are compared: "AC1018" stays with the code page, while "AC1024" reads as UTF-8.
        auto decoder = std::make_unique<TextDecoder>(codePage, utf8);
        if (!decoder->codePageKnown())
            m_context.warn(0, OdString(L"code page ") + framework::FromUtf8(codePage) +
                                  L" is not known here: text beyond ASCII is read as Windows-1252");
        m_context.setTextDecoder(std::move(decoder));
        // The header's tags came with the SECTION record itself; any records after it up to ENDSEC
        // are read past.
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

    void skipSection() { expectEndOfSection(); }

    // ---- tables

    void readTables()
    {
        EntityRecord record;
        std::string table;
        while (m_records.next(record))
        {
            if (record.type == "ENDSEC")
                return;
            if (record.type == "EOF")
                throw Truncated{};
            // TABLE and ENDTAB only frame the entries; every other record in the section is handed
            // on as a table entry.
            if (record.type == "TABLE")
            {
                const Tag* name = record.find(2);
                table = name ? std::string(name->value) : std::string();
                continue;
            }
            if (record.type == "ENDTAB")
            {
                table.clear();
                continue;
            }
            ReadSymbolTableRecord(record, m_context);
        }
        throw Truncated{};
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
                continue;
            }
            if (record.type == "ENDBLK")
            {
                block = nullptr;
                continue;
            }
            // Between ENDBLK and the next BLOCK, or after a BLOCK without a usable name, nothing
            // holds the record, so each entity there is counted as skipped.
            if (!block)
            {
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
        // The name comes from group 2, else group 3. No name, or no id for it, leaves the whole
        // block's entities to be skipped.
        const OdDbObjectId id = name ? m_context.blockId(name->value) : OdDbObjectId::kNull;
        if (id.isNull())
        {
            m_context.warn(record.line, L"BLOCK without a usable name: its entities are skipped");
            return OdDbBlockTableRecordPtr();
        }
        m_context.blockDefined(id);
        OdDbBlockTableRecordPtr block = id.safeOpenObject(OdDb::kForWrite);
        // Model and paper space keep their own origin and comments; only other blocks take base
        // point 10 and description 4.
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
            // Group 67 set to 1 puts the entity in paper space; when it is absent or holds any
            // other value, the entity goes to model space.
            readEntity(record, record.integer(67, 0) == 1 ? *paperSpace : *modelSpace);
        }
        throw Truncated{};
    }

    // Takes the VERTEX or ATTRIB records after a POLYLINE or INSERT, and their SEQEND.
    void takeFollowing(const EntityRecord& record, FollowingRecords& following)
    {
        following.clear();
        std::string_view member;
        if (record.type == "POLYLINE")
            member = "VERTEX";
        else if (record.type == "INSERT" && record.integer(66, 0) == 1)
            member = "ATTRIB";
        else
            return;
        // Only consecutive records of the member type are taken. A SEQEND right after them is
        // consumed and dropped; without one, the next record is read as usual.
        while (m_records.peekType() == member)
        {
            following.emplace_back();
            m_records.next(following.back());
        }
        if (m_records.peekType() == "SEQEND")
        {
            EntityRecord end;
            m_records.next(end);
        }
    }

    void readEntity(const EntityRecord& record, OdDbBlockTableRecord& block)
    {
        // Followers are taken before the type is looked up, so an unknown or invalid POLYLINE or
        // INSERT does not leave its VERTEX, ATTRIB and SEQEND records to be read as entities of
        // their own.
        takeFollowing(record, m_following);
        const EntityKind* kind = KindForDxfType(record.type);
        if (!kind)
        {
            m_context.skip("unknown entity " + std::string(record.type), record.line);
            return;
        }
        try
        {
            OdDbEntityPtr entity = kind->read(record, m_following, m_context);
            if (entity.isNull())
                return;
            // A null id from appendOdDbEntity is counted as skipped, for the reason of a block
            // that would hold itself, and the entity is not counted as read.
            if (block.appendOdDbEntity(entity).isNull())
            {
                m_context.skip(std::string(record.type) + " that would make its block hold itself",
                               record.line);
                return;
            }
            ++m_context.report().entitiesRead;
        }
        catch (const OdError& error)
        {
            // A value the drawing refuses skips only this entity, with the error's description;
            // reading goes on with the next record.
            m_context.skip("invalid " + std::string(record.type), record.line, error.description());
        }
    }

    // ---- the end

    void finish()
    {
        // std::map gives the variables in name order, not in file order.
        for (const auto& [name, value] : m_header)
            ApplyHeaderVariable(name, value.tags, m_context, value.line);
        for (const OdString& name : m_context.undefinedBlocks())
            m_context.warn(0, OdString(L"block \"") + name + L"\" is referenced but not defined");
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
    std::map<std::string, HeaderValue> m_header;
    FollowingRecords m_following;
};

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Why a text cannot be a DXF file at all, or empty when it may be one.
std::string firstLook(std::string_view content)
{
    if (content.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return "the file is empty";
    if (startsWith(content, "AutoCAD Binary DXF"))
        return "this is a binary DXF file, which is not read here: save it as ASCII (text) DXF";
    // Text files hold no NUL bytes; a look at the start tells.
    constexpr std::size_t kLook = 1 << 16;
    // kLook is 65536 bytes, and std::min keeps the look inside a shorter file; a NUL beyond the
    // first 65536 bytes is not looked for here.
    if (std::memchr(content.data(), '\0', std::min(content.size(), kLook)))
        return "this is not a DXF file: it holds binary data";
    return std::string();
}
} // namespace

OpenResult ReadDocument(std::string_view content)
{
    OpenResult result;
    const std::string refused = firstLook(content);
    if (!refused.empty())
    {
        result.message = framework::FromUtf8(refused);
        return result;
    }
    OdDbDatabasePtr database = OdDbDatabase::createObject();
    try
    {
        // result.database is set only when read returns, so every exception caught below leaves it
        // null.
        DocumentReader(content, *database, result.report).read();
        result.database = database;
    }
    catch (const Truncated&)
    {
        result.message = L"the file ends before its end marker (EOF): it is truncated or damaged";
    }
    catch (const FormatError& error)
    {
        std::string text = error.line > 0 ? "line " + std::to_string(error.line) + ": " : std::string();
        result.message = framework::FromUtf8(text + error.reason);
    }
    catch (const OdError& error)
    {
        result.message = OdString(L"the drawing could not be built: ") + error.description();
    }
    catch (const std::bad_alloc&)
    {
        result.message = L"there is not enough memory to open the file";
    }
    // A failed open returns no counts or warnings from the part of the file that was read.
    if (result.database.isNull())
        result.report = ReadReport();
    return result;
}
} // namespace dxf::detail
