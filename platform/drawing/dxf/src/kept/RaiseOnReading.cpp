/*
 * Rewrites the kept content of a drawing read from a file older than R2000 into R2000 form, in
 * place in the KeptDrawing, so that saving writes raised records instead of the older file's text.
 * Raiser walks the kept tables, then each block of the drawing (its BLOCK and ENDBLK records, the
 * entities the drawing does not model, each entity object), then the records of the linetype,
 * layer, text style and block tables. For each object read from a record, it runs the drawing's
 * own writer into a TagCollector and keeps what the old record held beyond that, for WriteMerged
 * on saving. Raised text goes into the KeptDrawing's store, so the views handed out live as long
 * as that store.
 */
#include "kept/RaiseOnReading.h"

#include "drawing/DbBlockTable.h"
#include "drawing/DbSymbolTable.h"
#include "entities/EntityKinds.h"
#include "kept/KeptRecordWriter.h"
#include "kept/RaisedRecords.h"
#include "write/BlockEnds.h"
#include "write/SymbolTableWriter.h"

namespace dxf::detail
{
namespace
{
class Raiser
{
public:
    // m_out writes into m_written, and m_unused takes its report, which nothing here reads.
    Raiser(KeptDrawing& kept, const OdDbDatabase& database)
        : m_kept(kept), m_database(database), m_out(m_written, m_unused, 1)
    {
    }

    void raise()
    {
        m_kept.hasClasses = false;
        m_kept.classes = Span();
        // With hasObjects false, OpenedFileContent writes a new drawing's objects in place of the
        // older file's.
        m_kept.hasObjects = false;
        m_kept.objects = Span();
        m_kept.otherSections.clear();
        m_kept.handlesOnSaving = m_kept.recordsWithoutHandle;
        for (KeptTable& table : m_kept.tables)
            raiseTable(table);
        // Each block sets m_out's owner before anything of it is written.
        OdDbSymbolTablePtr blocks = m_database.getBlockTableId().safeOpenObject();
        for (const OdDbObjectId& blockId : blocks->recordIds())
            raiseBlock(blockId);
        // Table records are raised last, each owned by its table's handle as the file gave it.
        for (const OdDbObjectId& tableId : {m_database.getLinetypeTableId(), m_database.getLayerTableId(),
                                            m_database.getTextStyleTableId(), m_database.getBlockTableId()})
        {
            OdDbSymbolTablePtr table = tableId.safeOpenObject();
            for (const OdDbObjectId& id : table->recordIds())
                raiseTableRecordObject(id, m_kept.fileHandle(tableId.getHandle().value()));
        }
    }

private:
    std::vector<Tag> pairsOf(const Span& span) const
    {
        std::vector<Tag> pairs;
        SplitPairs(m_kept.text(span), pairs);
        return pairs;
    }

    // The records of pairs one by one.
    static std::vector<std::vector<Tag>> recordsOf(const std::vector<Tag>& pairs)
    {
        std::vector<std::vector<Tag>> records;
        for (const Tag& tag : pairs)
        {
            // Pairs before the first code 0 form a record of their own, so none is lost. Each
            // later code 0 starts a new record: (0 LINE)(8 0)(0 ARC) gives two records.
            if (tag.code == 0 || records.empty())
                records.emplace_back();
            records.back().push_back(tag);
        }
        return records;
    }

    template <class Raise> std::string_view body(Raise raise)
    {
        // The view returned points into the kept store, not into this sink, so it outlives the
        // call.
        TextStore::Sink pairs(m_kept.store());
        raise(pairs);
        return pairs.text();
    }

    RaisedRecord tableRecord(const std::vector<Tag>& record)
    {
        // recordsOf never yields an empty record, so front() is the type pair.
        return RaisedRecord{record.front().value,
                            body([&](TagSink& sink) { RaiseTableRecord(record, sink); }),
                            m_kept.recordHandle(record)};
    }

    void raiseTableRecords(KeptRecords& records, const Span& text)
    {
        for (const std::vector<Tag>& record : recordsOf(pairsOf(text)))
            records.raised.push_back(tableRecord(record));
    }

    void raiseTable(KeptTable& table)
    {
        // With headAsRead false, writeHead writes a new TABLE head with BeginTable instead of the
        // file's head pairs.
        table.headAsRead = false;
        if (!table.head.empty())
            table.headHandle = m_kept.recordHandle(pairsOf(table.head));
        // The spans move into a temporary because the loop appends to the same KeptRecords.
        // Clearing the text afterwards keeps the records from being written a second time.
        for (const Span& run : std::vector<Span>(std::move(table.records.text)))
            raiseTableRecords(table.records, run);
        table.records.text.clear();
        // Stray records join the table's raised records, so writeKeptTable no longer writes them
        // as text.
        for (const Span& stray : table.strayRecords)
            raiseTableRecords(table.records, stray);
        table.strayRecords.clear();
        for (KeptRecord& unmodelled : table.unmodelled)
        {
            for (const Span& run : std::vector<Span>(std::move(unmodelled.records.text)))
                raiseTableRecords(unmodelled.records, run);
            unmodelled.records.text.clear();
        }
    }

    // Entity records, the first with those that belong to it when headed; false when one has no
    // R2000 form. handle: the first one's, 0 for the one it has.
    bool entities(const std::vector<Tag>& pairs, bool headed, OdUInt64 handle,
                  std::vector<RaisedRecord>& raised)
    {
        // Stays 0 for the first record. When headed, the first record's flags reach each record
        // after it, such as the VERTEX records of a POLYLINE.
        long long sequenceFlags = 0;
        const std::vector<std::vector<Tag>> records = recordsOf(pairs);
        for (std::size_t r = 0; r < records.size(); ++r)
        {
            const std::vector<Tag>& record = records[r];
            bool made = true;
            const std::string_view text =
                body([&](TagSink& sink) { made = RaiseEntity(record, sink, sequenceFlags); });
            // Records raised before the failing one stay in raised; every caller empties the list
            // then.
            if (!made)
                return false;
            raised.push_back(RaisedRecord{record.front().value, text,
                                          r == 0 && handle != 0 ? handle : m_kept.recordHandle(record)});
            if (r == 0 && headed)
                sequenceFlags = SequenceFlags(record);
        }
        return true;
    }

    void raiseBlock(const OdDbObjectId& blockId)
    {
        OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
        const OdUInt64 handle = blockId.getHandle().value();
        const bool paperSpace = blockId == m_database.getPaperSpaceId();
        const bool layout = blockId == m_database.getModelSpaceId() || paperSpace;
        m_out.setOwner(handle, paperSpace);
        if (auto found = m_kept.blockEnds.find(handle); found != m_kept.blockEnds.end())
        {
            KeptBlockEnds& ends = found->second;
            // asRead false makes writeBlockEnd write these records anew, merged with the pairs
            // kept here. Handle 0 is only collected for the merge; the handle written on saving is
            // beginHandle or endHandle, else a new one.
            ends.asRead = false;
            ends.beginTags =
                mergeTags(pairsOf(ends.begin), nullptr,
                          [&] { WriteBlockBegin(*block, 0, ends.flags, layout, paperSpace, m_out); });
            ends.endTags =
                mergeTags(pairsOf(ends.end), nullptr, [&] { WriteBlockEnd(0, paperSpace, m_out); });
        }
        if (auto found = m_kept.unmodelledEntities.find(handle); found != m_kept.unmodelledEntities.end())
            for (KeptRecord& kept : found->second)
            {
                // The runs of a kept group are joined so that a head record and the records that
                // belong to it raise together. If any of them has no R2000 form, the group's
                // raised list is emptied. Its text is cleared either way.
                std::vector<Tag> pairs;
                for (const Span& run : kept.records.text)
                {
                    const std::vector<Tag> more = pairsOf(run);
                    pairs.insert(pairs.end(), more.begin(), more.end());
                }
                if (!entities(pairs, true, 0, kept.records.raised))
                    kept.records.raised.clear();
                kept.records.text.clear();
            }
        for (const OdDbObjectId& id : block->entityIds())
            raiseEntityObject(id);
    }

    // What a record (its pairs) holds beyond what the drawing writes for it (`write`). taken: the
    // group codes the drawing takes from records of the type, which never come back; null for
    // none.
    template <class Write>
    std::vector<Tag> mergeTags(const std::vector<Tag>& pairs, const GroupCodeSet* taken, Write write)
    {
        // A record with nothing to put back never runs the writer.
        if (!mayAddBack(pairs, taken))
            return {};
        // Empties what the previous write left in the shared collector.
        m_written.rollback(0);
        try
        {
            write();
        }
        catch (...)
        {
            // A record the drawing cannot write is left out on saving: nothing to merge with.
            return {};
        }
        std::vector<TagCollector::Tag> main = m_written.tags();
        // Keeps only the object's own record: the scan stops at the next code 0 and drops records
        // the writer emitted after it, such as a SEQEND. When nothing was written, end is 1 and
        // min gives 0.
        std::size_t end = 1;
        while (end < main.size() && main[end].code != 0)
            ++end;
        main.resize(std::min(end, main.size()));
        // keptName places subclass names in the store, so the returned pairs can refer to them.
        return RaisedForMerge(pairs, main, [this](std::string_view name) { return keptName(name); });
    }

    // The record holds something a merge may put back (RaisedForMerge, WriteMerged): application
    // or extended data, or a group code the drawing does not take.
    static bool mayAddBack(const std::vector<Tag>& pairs, const GroupCodeSet* taken)
    {
        // Index 0 is the type pair. Handles (5, 105), owner and pointer codes (330, 360), subclass
        // markers (100) and negative codes never count. A record holding only 8, 10, 20 and 30,
        // all in taken, gives false. One holding 62 not in taken gives true. With taken null, any
        // other code counts.
        for (std::size_t k = 1; k < pairs.size(); ++k)
        {
            const int code = pairs[k].code;
            if (code == 102 || code >= 1000)
                return true;
            if (code == 5 || code == 105 || code == 330 || code == 360 || code == 100 || code < 0)
                continue;
            if (!taken || !taken->test(static_cast<std::size_t>(code)))
                return true;
        }
        return false;
    }

    std::string_view keptName(std::string_view name)
    {
        // The linear search keeps one stored copy per distinct name.
        for (std::string_view known : m_names)
            if (known == name)
                return known;
        m_names.push_back(m_kept.store().keep(name));
        return m_names.back();
    }

    // What the object read from a record keeps, made anew for its raised record; null for an
    // object that came from no record.
    KeptDrawing::KeptObject* raisedObject(OdUInt64 handle)
    {
        if (!m_kept.originalRecord(handle))
            return nullptr;
        KeptDrawing::KeptObject& raised = m_kept.keptObject(handle);
        // Whatever the object kept before is replaced by an empty entry marked raised.
        raised = KeptDrawing::KeptObject();
        raised.raised = true;
        return &raised;
    }

    void raiseEntityObject(const OdDbObjectId& id)
    {
        const OdUInt64 handle = id.getHandle().value();
        KeptDrawing::KeptObject* made = raisedObject(handle);
        if (!made)
            return;
        KeptDrawing::KeptObject& raised = *made;
        const Span* record = m_kept.originalRecord(handle);
        const Span* trailer = m_kept.trailer(handle);
        std::vector<Tag> pairs = pairsOf(*record);
        std::vector<Tag> following;
        if (trailer)
            following = pairsOf(*trailer);
        const EntityKind* kind = KindForClass(id.objectClass());
        // For a class with no writer, the entry stays reset and raised, with nothing in it.
        if (!kind || !kind->write)
            return;
        OdDbObjectPtr object = id.safeOpenObject();
        if (!pairs.empty())
            raised.mergeTags =
                mergeTags(pairs, m_kept.modelledCodes(pairs.front().value),
                          [&] { kind->write(static_cast<const OdDbEntity&>(*object), m_out); });
        // When the drawing models the trailing records, only their SEQEND's handle is kept, 0 when
        // the file repeated it. Otherwise the trailing records are raised as unheaded entities,
        // and the list is emptied if one cannot be raised.
        if (trailer && m_kept.trailerModelled(handle))
        {
            for (std::size_t k = 0; k + 1 < following.size(); ++k)
                if (following[k].code == 0 && following[k].value == "SEQEND" && following[k + 1].code == 5)
                    raised.sequenceEnd =
                        m_kept.isRepeatedHandle(following[k + 1]) ? 0 : HandleOr(following[k + 1], 0);
        }
        else if (trailer && !entities(following, false, 0, raised.trailer))
            raised.trailer.clear();
        // Written as the file held it while it does not change: a type R2000 has, and a sequence
        // the file closed.
        if (pairs.empty() || pairs.front().code != 0 ||
            !CanRaise(EntityRecord{pairs.front().value, pairs.front().line, {}, {}}))
            return;
        // This point is reached only for a type CanRaise accepts. Joining the trailing records
        // lets the first record's sequence flags reach its VERTEX or ATTRIB records.
        pairs.insert(pairs.end(), following.begin(), following.end());
        // A POLYLINE whose last record is not SEQEND gets no raised records, so on saving it is
        // written merged.
        if (pairs.front().value == "POLYLINE")
        {
            std::size_t last = pairs.size();
            while (last > 0 && pairs[last - 1].code != 0)
                --last;
            if (last == 0 || pairs[last - 1].value != "SEQEND")
                return;
        }
        // The first record takes the object's handle in the file.
        if (!entities(pairs, true, m_kept.fileHandle(handle), raised.records))
            raised.records.clear();
    }

    void raiseTableRecordObject(const OdDbObjectId& id, OdUInt64 table)
    {
        const OdUInt64 handle = id.getHandle().value();
        KeptDrawing::KeptObject* made = raisedObject(handle);
        if (!made)
            return;
        KeptDrawing::KeptObject& raised = *made;
        const std::vector<Tag> pairs = pairsOf(*m_kept.originalRecord(handle));
        if (!pairs.empty())
            raised.mergeTags = mergeTags(pairs, m_kept.modelledCodes(pairs.front().value),
                                         [&] { WriteTableRecord(id, table, m_out); });
        if (pairs.empty() || pairs.front().code != 0 || !TableRecordSubclass(pairs.front().value))
            return;
        // Only a type with a table-record subclass gets a raised record. It carries the object's
        // handle in the file rather than the one recordHandle finds.
        RaisedRecord raisedRecord = tableRecord(pairs);
        raisedRecord.handle = m_kept.fileHandle(handle);
        raised.records.push_back(raisedRecord);
    }

    KeptDrawing& m_kept;
    const OdDbDatabase& m_database;
    TagCollector m_written;
    WriteReport m_unused;
    EntityWriter m_out;
    std::vector<std::string_view> m_names;
};
} // namespace

void RaiseOlderFile(KeptDrawing& kept, const OdDbDatabase& database)
{
    // A fresh Raiser for each call; the KeptDrawing is changed in place.
    Raiser(kept, database).raise();
}
} // namespace dxf::detail
