#include "read/TableSection.h"

#include <optional>

#include "drawing/DbSymbolTable.h"
#include "framework/TextEncoding.h"
#include "kept/KeptRecordWriter.h"
#include "kept/RaisedRecords.h"
#include "kept/UnmodelledTags.h"
#include "read/SymbolTableReader.h"

namespace dxf::detail
{
void TableSection::read(RecordStream& records)
{
    EntityRecord record;
    // The table being read, by its place among the kept tables: a record that stands outside
    // its table adds a kept table, which may move them all.
    std::optional<std::size_t> table;
    OdDbObjectId tableId;
    while (records.next(record))
    {
        if (record.type == "ENDSEC")
            return;
        if (record.type == "EOF")
            throw Truncated{};
        if (record.type == "TABLE")
        {
            const Tag* name = record.find(2);
            const KeptTable* begun =
                beginTable(name ? std::string(name->value) : std::string(), m_places.spanOf(record));
            table = static_cast<std::size_t>(begun - m_kept.tables.data());
            tableId = modelledTableId(begun->name);
            if (!tableId.isNull() && !m_kept.originalRecord(tableId.getHandle().value()))
                m_kept.keepObject(tableId.getHandle().value(), m_handles.take(record), begun->head);
            else
                m_handles.note(record);
            m_runBroken = false;
            continue;
        }
        if (record.type == "ENDTAB")
        {
            table.reset();
            continue;
        }
        // A record of another table's type inside a table stands as much outside its own.
        if (table && (record.type == m_kept.tables[*table].name ||
                      !TableRecordSubclass(m_kept.tables[*table].name) || !TableRecordSubclass(record.type)))
            readRecord(record, m_kept.tables[*table], tableId, false);
        else
        {
            readStrayRecord(record);
            m_runBroken = table.has_value();
        }
    }
    throw Truncated{};
}

// The kept table of that name: a new one, or the one made before for records that stood outside
// any table (which then has no head).
KeptTable* TableSection::beginTable(const std::string& name, const Span& head)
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

void TableSection::readRecord(EntityRecord& record, KeptTable& table, const OdDbObjectId& tableId, bool stray)
{
    if (!table.modelled)
    {
        m_handles.note(record);
        ++table.recordCount;
        if (stray)
            table.strayRecords.push_back(m_places.spanOf(record));
        // A record of another table between two of this one's breaks their run.
        else if (table.records.text.empty() || m_runBroken)
            table.records.text.push_back(m_places.spanOf(record));
        else
            m_places.extend(table.records.text.back(), record);
        m_runBroken = false;
        return;
    }
    record.asked.reset();
    const OdDbObjectId id = ReadSymbolTableRecord(record, m_context);
    // A second record of one name is kept as the file held it.
    if (!id.isNull() && !m_kept.originalRecord(id.getHandle().value()))
    {
        const OdUInt64 handle = id.getHandle().value();
        m_kept.keepObject(handle, m_handles.take(record), m_places.spanOf(record));
        m_kept.noteModelledCodes(record.type, record.asked);
        KeepUnmodelledTags(m_kept, handle, record, nullptr);
        if (stray)
            m_strayObjects.emplace_back(&table - m_kept.tables.data(), handle);
        return;
    }
    m_handles.note(record);
    OdDbSymbolTablePtr records = tableId.safeOpenObject();
    table.unmodelled.push_back(
        KeptRecord{records->recordIds().size(), KeptRecords{{m_places.spanOf(record)}, {}}});
}

void TableSection::readStrayRecord(EntityRecord& record)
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
        table = beginTable(type, Span());
        if (const Tag* owner = record.find(330))
            table->ownerOfStrays = HandleOr(*owner, 0);
    }
    auto& [count, line] = m_strays[type];
    if (count++ == 0)
        line = record.line;
    readRecord(record, *table, modelledTableId(type), true);
}

OdDbObjectId TableSection::modelledTableId(std::string_view name) const
{
    OdDbDatabase& database = m_context.database();
    if (name == "LAYER")
        return database.getLayerTableId();
    if (name == "LTYPE")
        return database.getLinetypeTableId();
    if (name == "STYLE")
        return database.getTextStyleTableId();
    if (name == "BLOCK_RECORD")
        return database.getBlockTableId();
    return OdDbObjectId::kNull;
}

void TableSection::finish()
{
    for (const auto& [type, seen] : m_strays)
        m_context.summarize(seen.second,
                            OdString(std::to_wstring(seen.first).c_str()) + L" " + framework::FromUtf8(type) +
                                (seen.first == 1
                                     ? L" record stood outside its table: taken into the table of "
                                       L"its type"
                                     : L" records stood outside their table: taken into the table of "
                                       L"their type"));
    // A table made for records that stood outside their table takes the handle they name as their
    // owner, when no record of the file has it.
    for (KeptTable& table : m_kept.tables)
    {
        if (!table.head.empty() || table.ownerOfStrays == 0)
            continue;
        if (!m_handles.claim(table.ownerOfStrays))
        {
            table.ownerOfStrays = 0;
            continue;
        }
        const OdDbObjectId tableId = modelledTableId(table.name);
        if (!tableId.isNull())
            m_kept.keepObject(tableId.getHandle().value(), table.ownerOfStrays, Span());
        else
            m_kept.noteFileHandle(table.ownerOfStrays);
    }
    // The others name an owner that is not their table's: the drawing writes them with it.
    for (const auto& [tableIndex, handle] : m_strayObjects)
    {
        const KeptTable& table = m_kept.tables[static_cast<std::size_t>(tableIndex)];
        if (!table.head.empty() || table.ownerOfStrays == 0)
            m_kept.rewriteOnSaving(handle);
    }
}
} // namespace dxf::detail
