#pragma once
// Kept records of an opened file on their way back into a file: as the file held them (or as they
// were raised from a file older than R2000 when it was read), or merged with what the drawing
// writes for an object that changed.
#include <functional>
#include <string_view>
#include <vector>

#include "drawing/OdTypes.h"
#include "dxf/TagSink.h"
#include "read/EntityRecord.h"
#include "tags/TagReader.h"

namespace dxf::detail
{
class EntityWriter;
class KeptDrawing;
struct KeptRecords;
struct RaisedRecord;

// The pairs of kept text, the record type included as a pair with code 0; comments (999) are
// left out.
void SplitPairs(std::string_view text, std::vector<Tag>& pairs);

// Every pair of kept text, comments left out.
void WriteKeptText(std::string_view text, TagSink& sink);

// A record the drawing wrote for an object that was read from a record, with what the record
// held and the drawing does not model: application data (102 groups: reactors, the extension
// dictionary), group codes the written subclasses lack, whole subclasses, extended data.
// modelled: the codes the drawing took from records of the type, which the record does not give
// back (the drawing's values may have changed), or null.
void WriteMerged(const std::vector<TagCollector::Tag>& written, const std::vector<Tag>& original,
                 const GroupCodeSet* modelled, TagSink& sink);

// The pairs of a record of a file older than R2000 (its type first), which has no subclasses,
// that its object's record as the drawing writes it (written) lacks, placed for WriteMerged as
// R2000 places them: the application data in the head, the group codes every entity has in the
// first subclass written, the rest in the last, then the extended data. Empty when there is
// nothing to add. keep: holds a subclass name for as long as the pairs live.
std::vector<Tag> RaisedForMerge(const std::vector<Tag>& record, const std::vector<TagCollector::Tag>& written,
                                const std::function<std::string_view(std::string_view)>& keep);

// Records raised from a file older than R2000, each with its handle (a new one for those without)
// and its owner: owner for the first; with `headed` the records after it belong to the first
// (ATTRIB, VERTEX, SEQEND), else to owner too.
void WriteRaisedRecords(const std::vector<RaisedRecord>& records, OdUInt64 owner, bool headed,
                        EntityWriter& out);
// Kept records, the file's text or raised ones.
void WriteKeptRecords(const KeptRecords& records, OdUInt64 owner, bool headed, const KeptDrawing& kept,
                      EntityWriter& out);

// Writes an object of a drawing opened from a file (its handle in the drawing; owner: the file's
// handle of its block or table): as the file held it when it did not change (raised as it was
// read, for a file older than R2000), else as `write` writes it merged with what the file held,
// and the records that followed it in the file and the drawing does not model. False, with
// nothing written, for an object that came from no record: `write` alone writes it.
bool WriteKeptObject(OdUInt64 handle, OdUInt64 owner, const KeptDrawing& kept, EntityWriter& out,
                     const std::function<void()>& write);
} // namespace dxf::detail
