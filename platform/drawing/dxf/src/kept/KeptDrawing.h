#pragma once
// What a DXF file holds beyond what the drawing models, kept as the file's own text so that
// saving writes it back unchanged and in its place: header variables, classes, tables and their
// records, entities and block contents of kinds the drawing does not model, the objects, the
// sections after them, and the file's handles. The records of a file older than R2000 are kept
// raised to R2000 (RaiseOnReading.h). It travels with the database (OdDbDatabase::fileData) and
// notes which objects change after opening: an object that did not change is written as the file
// held it, one that did is written from the drawing with what the drawing does not model added
// back.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "drawing/DbDatabase.h"
#include "drawing/DbDatabaseReactor.h"
#include "files/FileBuffer.h"
#include "kept/TextStore.h"
#include "read/EntityRecord.h"
#include "tags/TextCodec.h"

namespace dxf::detail
{
// A stretch of the kept text: whole pairs, from the first group code line to the end of the
// last value.
struct Span
{
    std::size_t begin = 0, end = 0;
    bool empty() const { return begin == end; }
};

// A record of a file older than R2000 raised to R2000 when the file was read: its type, the pairs
// R2000 has after the owner (subclass markers added), and its handle. Saving gives it its owner,
// and a new handle when the file gave it none it may keep.
struct RaisedRecord
{
    std::string_view type;
    std::string_view body;
    // 0: a new one on saving.
    OdUInt64 handle = 0;
};

// Records of the file, kept to be written back: runs of the file's own text, which names their
// handles and owners, or the records raised from a file older than R2000.
struct KeptRecords
{
    std::vector<Span> text;
    std::vector<RaisedRecord> raised;
};

// A record the drawing holds no object for, and where it stands: before the object at that
// index of its block's entities or its table's records. An entity comes with the records that
// belong to it (ATTRIB, VERTEX, SEQEND).
struct KeptRecord
{
    std::size_t position;
    KeptRecords records;
};

struct KeptHeaderVariable
{
    // Without '$'.
    std::string name;
    // The pairs after the name.
    Span values;
    // The drawing has this variable: its value as the writer gave it when the file was read,
    // so that saving can tell whether it changed. Empty for a variable the drawing lacks.
    std::string valueAtOpening;
    bool known = false;
};

struct KeptTable
{
    std::string name;
    // The TABLE record, and its pairs; empty when the file lacked it.
    Span head;
    std::vector<Tag> headTags;
    // Saving writes the TABLE record as the file held it (the count of records aside); otherwise
    // anew, with headHandle.
    bool headAsRead = false;
    // The handle of a raised table's TABLE record, written anew: the file's, 0 for a new one. (A
    // table the file lacked takes ownerOfStrays.)
    OdUInt64 headHandle = 0;
    // A table the drawing does not model: all its records (raised ones followed by those that
    // stood outside it), then the records of its type that stood outside it in the file, taken
    // into it; how many records there are in all.
    KeptRecords records;
    std::vector<Span> strayRecords;
    std::size_t recordCount = 0;
    // A table the drawing models: the records it did not take.
    std::vector<KeptRecord> unmodelled;
    bool modelled = false;
    // The file lacked the table (head is empty) and it was made for records that stood outside
    // it: the handle they name as their owner, which it takes when no record of the file has it;
    // else 0, and it gets a new one.
    OdUInt64 ownerOfStrays = 0;
};

// The BLOCK and ENDBLK records of a block. Saving writes them as the file held them when the file
// has both in its own text; otherwise from the drawing, with the handles and flags the file gave,
// merged with what else the file's records held (beginTags and endTags: their pairs, placed as
// R2000 places them for a file older than R2000).
struct KeptBlockEnds
{
    Span begin, end;
    bool asRead = false;
    // 0 for a new one.
    OdUInt64 beginHandle = 0, endHandle = 0;
    // The BLOCK record's flags (70).
    long long flags = 0;
    std::vector<Tag> beginTags, endTags;
};

struct KeptSection
{
    std::string name;
    Span records;
};

class KeptDrawing : public OdDbDatabaseReactor
{
public:
    // The kept drawing of a database, or null when it was not opened from a file.
    static KeptDrawing* of(const OdDbDatabase& database);

    // ---- filled by the reader

    // The file's text, which the kept drawing holds: a copy, or the buffer it was read into.
    std::string_view content;
    void holdText(std::string_view text)
    {
        m_copy.assign(text);
        content = m_copy;
    }
    void holdText(std::unique_ptr<FileBuffer> file)
    {
        m_file = std::move(file);
        content = m_file->content();
    }
    // $ACADVER and $DWGCODEPAGE as the file gave them.
    std::string version;
    std::string codePage;
    // The file is older than R13 (or says no version): its records are raised to R2000 once read.
    bool isRaised() const;
    std::vector<KeptHeaderVariable> header;
    // The variables that say what the drawing's numbers mean ($INSUNITS, $MEASUREMENT) which
    // the file lacked, with the value the drawing gave them (as the writer writes it): saving
    // leaves them out while they keep it, so that a drawing of unknown units does not come to
    // claim some.
    std::vector<std::pair<std::string, std::string>> absentUnits;
    Span classes;
    bool hasClasses = false;
    std::vector<KeptTable> tables;
    // BLOCK and ENDBLK records, by the block record's handle in the drawing.
    std::map<OdUInt64, KeptBlockEnds> blockEnds;
    // Entities the drawing does not model, by the handle of their block.
    std::map<OdUInt64, std::vector<KeptRecord>> unmodelledEntities;
    Span objects;
    bool hasObjects = false;
    // The file's multiline style named Standard (or its first), which new multilines name.
    OdUInt64 mlineStyle = 0;
    // Sections other than HEADER, CLASSES, TABLES, BLOCKS, ENTITIES and OBJECTS.
    std::vector<KeptSection> otherSections;

    // The file held something that is neither modelled nor kept.
    bool lost = false;
    // Records the file gave no handle it may keep; raised from a file older than R2000, they get
    // one on saving.
    std::size_t recordsWithoutHandle = 0;
    // Handles that the kept records take on saving, beyond those of the drawing's objects.
    std::size_t handlesOnSaving = 0;

    // Raised text, which the kept drawing holds.
    TextStore& store() { return m_store; }

    // The record of an object the drawing models (an entity, a table record) and the file's
    // handle of it. trailer: the records after an entity (VERTEX or ATTRIB records and the
    // SEQEND), which the drawing models for a POLYLINE and does not for an INSERT.
    void keepObject(OdUInt64 handle, OdUInt64 fileHandle, Span record, Span trailer = Span(),
                    bool trailerModelled = false);
    // What an object read from a record keeps beside the record's text, where it has more than
    // its place in the text.
    struct KeptObject
    {
        // The record is raised from a file older than R2000: while the object does not change it
        // is written as `records` (the record with those that belong to it, VERTEX, ATTRIB,
        // SEQEND); when they are empty, because the file's record cannot be raised as it stands,
        // the drawing writes the object, merged with mergeTags.
        bool raised = false;
        std::vector<RaisedRecord> records;
        // The records after it that the drawing does not model (the ATTRIB records and SEQEND of
        // an INSERT), raised.
        std::vector<RaisedRecord> trailer;
        // The file's handle of its SEQEND, which a POLYLINE written by the drawing keeps; 0 for a
        // new one.
        OdUInt64 sequenceEnd = 0;
        // What the record held that the drawing does not model (its type first; application
        // data, subclass markers, group codes the reader did not take, extended data), which an
        // object changed after opening gets back (WriteMerged). Empty when there is nothing.
        std::vector<Tag> mergeTags;
    };
    KeptObject& keptObject(OdUInt64 handle);
    const KeptObject* keptObjectOf(OdUInt64 handle) const
    {
        return handle < m_objects.size() && m_objects[handle].kept != 0
                   ? &m_keptObjects[m_objects[handle].kept - 1]
                   : nullptr;
    }
    // The group codes the drawing took from a record of that type, so that an object changed
    // after opening does not get back from the file a value it no longer has.
    void noteModelledCodes(std::string_view type, const GroupCodeSet& codes);
    const GroupCodeSet* modelledCodes(std::string_view type) const;

    // A handle the file uses, so that new handles stay above it.
    void noteFileHandle(OdUInt64 fileHandle)
    {
        if (fileHandle > m_largestFileHandle)
            m_largestFileHandle = fileHandle;
    }
    // A raised file's record whose handle an earlier record has (where its handle's value stands
    // in the text): R2000 allows no such thing, so it gets a new handle on saving.
    void noteRepeatedHandle(const Tag& handle) { m_repeatedHandles.insert(offsetOf(handle)); }
    bool isRepeatedHandle(const Tag& handle) const
    {
        return !m_repeatedHandles.empty() && m_repeatedHandles.count(offsetOf(handle)) > 0;
    }
    // The handle of a kept record (5; 105 of a dimension style) as the saved file may give it:
    // 0 for none, one that is no number, and one that an earlier record of a raised file has.
    OdUInt64 recordHandle(const std::vector<Tag>& record) const;
    // $HANDSEED as the file gave it: new handles start there when it leaves room for them.
    void noteFileSeed(OdUInt64 seed) { m_givenSeed = seed; }
    // The object is written from the drawing on saving, as one that changed (its record as the
    // file held it names a wrong owner).
    void rewriteOnSaving(OdUInt64 handle)
    {
        if (handle < m_objects.size())
            m_objects[handle].changed = true;
    }
    // The BLOCK and ENDBLK records of each block, once the file is read: written as the file held
    // them when it has both, else anew with the handles and flags the file gave them and what
    // else they held.
    void finishBlockEnds();
    // Called once the file is read: objects the file gave no handle get new ones, and the
    // drawing starts telling what changes. False, with nothing done, when the file's handles
    // leave no room for new ones.
    bool finishReading(OdDbDatabase& database);
    // The file's $HANDSEED was passed over: it left no room for new handles.
    bool seedPassedOver() const { return m_seedPassedOver; }
    OdUInt64 seedGiven() const { return m_givenSeed; }
    OdUInt64 largestFileHandle() const { return m_largestFileHandle; }

    // ---- used by the writer

    // $ACADVER of the saved file.
    std::string savedVersion() const;
    TextEncoding textEncoding() const;
    // The handle in the file of the object with that handle in the drawing: the file's own
    // for what it held, new ones above all of the file's for the rest.
    OdUInt64 fileHandle(OdUInt64 handle) const
    {
        if (handle < m_objects.size())
            return m_objects[handle].fileHandle;
        return m_newHandles + (handle - m_objects.size());
    }
    // The object's record as the file held it, when the drawing holds it unchanged and it may be
    // written so (the file's own text; a raised record is no such text).
    const Span* unchangedRecord(OdUInt64 handle) const
    {
        if (!unchanged(handle) ||
            (m_objects[handle].kept != 0 && m_keptObjects[m_objects[handle].kept - 1].raised))
            return nullptr;
        return &m_objects[handle].record;
    }
    // The object came from a record and has not changed since.
    bool unchanged(OdUInt64 handle) const
    {
        return handle < m_objects.size() && !m_objects[handle].changed && !m_objects[handle].record.empty();
    }
    // The object's record as read, changed or not; null when it came from no record.
    const Span* originalRecord(OdUInt64 handle) const;
    // The records after an entity; null when there are none.
    const Span* trailer(OdUInt64 handle) const;
    bool trailerModelled(OdUInt64 handle) const
    {
        return handle < m_objects.size() && m_objects[handle].trailerModelled;
    }

    // Some object of the drawing changed, or one was added, since the file was read.
    bool changedSinceOpening() const { return m_changedSinceOpening; }

    std::string_view text(const Span& span) const
    {
        return std::string_view(content).substr(span.begin, span.end - span.begin);
    }

    void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) override;

private:
    struct ObjectRecord
    {
        OdUInt64 fileHandle = 0;
        Span record, trailer;
        // 1 + the index of its KeptObject; 0 for none.
        std::uint32_t kept = 0;
        bool trailerModelled = false;
        bool changed = false;
    };

    std::vector<std::pair<std::string, GroupCodeSet>> m_modelledCodes;
    // Where a value of the kept text stands in it (any other text gives some place beyond it).
    std::size_t offsetOf(const Tag& tag) const
    {
        return reinterpret_cast<std::uintptr_t>(tag.value.data()) -
               reinterpret_cast<std::uintptr_t>(content.data());
    }
    std::unordered_set<std::size_t> m_repeatedHandles;
    std::string m_copy;
    std::unique_ptr<FileBuffer> m_file;
    TextStore m_store;
    // By the handle in the drawing, for every object made while reading.
    std::vector<ObjectRecord> m_objects;
    std::vector<KeptObject> m_keptObjects;
    OdUInt64 m_largestFileHandle = 0;
    OdUInt64 m_givenSeed = 0;
    bool m_seedPassedOver = false;
    OdUInt64 m_newHandles = 0;
    bool m_changedSinceOpening = false;
};
} // namespace dxf::detail
