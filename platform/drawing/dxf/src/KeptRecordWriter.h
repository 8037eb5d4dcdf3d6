#pragma once
// Kept records of an opened file on their way back into a file: as the file held them, merged
// with what the drawing writes for an object that changed, or raised from a file older than
// R2000 (no subclass markers, owners or handles) to R2000.
#include <functional>
#include <string_view>
#include <vector>

#include "EntityRecord.h"
#include "RaisedRecords.h"
#include "TagReader.h"
#include "drawing/OdTypes.h"
#include "dxf/TagSink.h"

namespace dxf::detail
{
class EntityWriter;
class KeptDrawing;

// The pairs of kept text, the record type included as a pair with code 0; comments (999) are
// left out.
void SplitPairs(std::string_view text, std::vector<Tag>& pairs);

// Every pair of kept text, comments left out.
void WriteKeptText(std::string_view text, TagSink& sink);

// A record the drawing wrote for an object that was read from a record, with what the record
// held and the drawing does not model: application data (102 groups: reactors, the extension
// dictionary), group codes the written subclasses lack, whole subclasses, extended data. For a
// record of a raised file, which has no subclasses, codes of every entity go to AcDbEntity and
// the rest to the last subclass. modelled: the codes the drawing took from records of the type,
// which the record does not give back (the drawing's values may have changed), or null.
void WriteMerged(const std::vector<TagCollector::Tag>& written, const std::vector<Tag>& original, bool raised,
                 const GroupCodeSet* modelled, TagSink& sink);

// Writes an object of a drawing opened from a file (its handle in the drawing): as the file held
// it when it did not change, else as `write` writes it merged with what the file held, and the
// records that followed it in the file and the drawing does not model. False, with nothing
// written, for an object that came from no record: `write` alone writes it.
bool WriteKeptObject(OdUInt64 handle, const KeptDrawing& kept, EntityWriter& out,
                     const std::function<void()>& write);

// The records of kept text one by one: raised from a file older than R2000 (a record without a
// handle gets a new one) or as the file held them. Entity records that cannot be raised are
// counted in the report. owner: the file's handle of the owner of the first record; with
// `headed` the records after it belong to the first (ATTRIB, VERTEX, SEQEND), else to owner.
void WriteKeptEntities(std::string_view text, OdUInt64 owner, bool headed, const KeptDrawing& kept,
                       EntityWriter& out);

// An object of a file older than R2000 that the drawing holds unchanged, written as the file
// held it with only what R2000 asks for added (subclass markers, handle, owner): its values,
// extrusion, names and flags stay the file's. An entity comes with the records that followed it
// (VERTEX, ATTRIB, SEQEND); table: the file's handle of a record's table. False, with nothing
// written, for an object that changed, came from no record, or that this cannot raise.
bool WriteRaisedKeptEntity(OdUInt64 handle, const KeptDrawing& kept, EntityWriter& out);
bool WriteRaisedKeptTableRecord(OdUInt64 handle, OdUInt64 table, const KeptDrawing& kept, EntityWriter& out);

} // namespace dxf::detail
