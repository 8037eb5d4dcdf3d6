/*
 * Writes records kept from the opened file back out, either word for word or combined with what
 * the drawing writes for them now. WriteKeptText copies pairs as they are, while WriteMerged joins
 * a freshly written record with the file's version of it: head, application data, each subclass,
 * then extended data. WriteRaised writes a list of records one by one through WriteRaisedEntity,
 * giving each a handle and an owner. WriteKeptObject picks among these for one record. It writes
 * an unchanged record as it stood, merges a changed one, and returns false when the file held no
 * such record, so the caller writes it alone.
 */
#include "KeptRecordWriter.h"

#include <bitset>

#include "EntityWriter.h"
#include "KeptDrawing.h"
#include "TagLists.h"

namespace dxf::detail
{
namespace
{
using CodeSet = GroupCodeSet;

// Only codes 0 to 1071 index a code set; each caller decides for itself what to do with the other
// codes, and the two merge branches treat them differently.
bool InRange(int code)
{
    return code >= 0 && code < 1072;
}

// A subclass of a record: its marker and the range of its pairs (after the marker).
struct Section
{
    // Points into the marker pair's value, so it lives only as long as the tags it came from.
    std::string_view name;
    std::size_t begin, end;
    // Set once an original subclass has been put, so the final loop of WriteMerged does not put it
    // twice.
    bool used = false;
};

// Each 100 marker opens a section and closes the one before it; the last runs to `to`, and pairs
// before the first marker belong to none. With markers at 3 and 7 and to = 10, the sections are
// [4, 7) and [8, 10).
template <class T>
std::vector<Section> SectionsOf(const std::vector<T>& tags, std::size_t from, std::size_t to)
{
    std::vector<Section> sections;
    for (std::size_t i = from; i < to; ++i)
    {
        if (tags[i].code != 100)
            continue;
        if (!sections.empty())
            sections.back().end = i;
        sections.push_back(Section{tags[i].value, i + 1, to});
    }
    return sections;
}

CodeSet CodesOf(const std::vector<TagCollector::Tag>& tags, std::size_t begin, std::size_t end)
{
    CodeSet codes;
    for (std::size_t i = begin; i < end; ++i)
        if (InRange(tags[i].code))
            codes.set(static_cast<std::size_t>(tags[i].code));
    return codes;
}

// The 102 groups of a record's head, from "102 {NAME" to "102 }".
void PutApplicationData(const std::vector<Tag>& original, std::size_t end, TagSink& sink)
{
    bool inside = false;
    for (std::size_t i = 1; i < end; ++i)
    {
        const Tag& tag = original[i];
        if (tag.code == 102)
            inside = !tag.value.empty() && tag.value.front() == '{';
        if (inside || tag.code == 102)
            PutTag(sink, tag);
    }
}

// Codes that WriteMerged's raised branch treats as belonging to the head rather than to a
// subclass, so they are never copied in as extras.
bool IsHeadCode(int code)
{
    return code == 5 || code == 105 || code == 330 || code == 102 || code == 360;
}

} // namespace

// Comments (999) are dropped, so the pairs hold only data; `pairs` is emptied first.
void SplitPairs(std::string_view text, std::vector<Tag>& pairs)
{
    pairs.clear();
    TagReader reader(text);
    Tag tag;
    while (reader.next(tag))
        if (tag.code != 999)
            pairs.push_back(tag);
}

void WriteKeptText(std::string_view text, TagSink& sink)
{
    TagReader reader(text);
    Tag tag;
    while (reader.next(tag))
        if (tag.code != 999)
            sink.put(tag.code, tag.value);
}

// A pair taken from the file is dropped when the drawing wrote the same code in the matching
// place, or when its code is in `modelled`; all other pairs of the file stay.
void WriteMerged(const std::vector<TagCollector::Tag>& written, const std::vector<Tag>& original, bool raised,
                 const GroupCodeSet* modelled, TagSink& sink)
{
    const GroupCodeSet none;
    const GroupCodeSet& taken = modelled ? *modelled : none;
    const std::size_t wXdata = FirstWithCode(written, 0, 1001);
    const std::size_t wFirstSubclass = std::min(FirstWithCode(written, 0, 100), wXdata);
    const std::size_t oXdata = FirstWithCode(original, 0, 1001);
    const std::size_t oFirstSubclass = raised ? oXdata : std::min(FirstWithCode(original, 0, 100), oXdata);
    // The type and the handle, the application data, the owner.
    std::size_t i = 0;
    // At most the type and the handle, and fewer when a subclass marker comes earlier.
    for (; i < wFirstSubclass && i < 2; ++i)
        PutTag(sink, written[i]);
    // The file's application data goes in only when the drawing wrote none of its own in the head.
    if (FirstWithCode(written, 0, 102) >= wFirstSubclass)
        PutApplicationData(original, oFirstSubclass, sink);
    for (; i < wFirstSubclass; ++i)
        PutTag(sink, written[i]);

    std::vector<Section> wSections = SectionsOf(written, wFirstSubclass, wXdata);
    // In this branch the written subclasses set the layout. Pairs of the file not written anywhere
    // in the record are added after the first subclass when they are entity codes and after the
    // last one otherwise; with a single subclass both lists follow it, entity codes first.
    if (raised)
    {
        const CodeSet writtenCodes = CodesOf(written, 0, wXdata);
        auto putExtras = [&](bool entityCodes)
        {
            bool inApplicationData = false;
            for (std::size_t k = 1; k < oXdata; ++k)
            {
                const Tag& tag = original[k];
                if (tag.code == 102)
                    inApplicationData = !tag.value.empty() && tag.value.front() == '{';
                if (inApplicationData || IsHeadCode(tag.code) || tag.code == 100 || !InRange(tag.code) ||
                    writtenCodes.test(static_cast<std::size_t>(tag.code)) ||
                    taken.test(static_cast<std::size_t>(tag.code)) ||
                    IsEntityGroupCode(tag.code) != entityCodes)
                    continue;
                PutTag(sink, tag);
            }
        };
        for (std::size_t s = 0; s < wSections.size(); ++s)
        {
            const Section& section = wSections[s];
            sink.put(100, section.name);
            for (std::size_t k = section.begin; k < section.end; ++k)
                PutTag(sink, written[k]);
            if (s == 0)
                putExtras(true);
            if (s + 1 == wSections.size())
                putExtras(false);
        }
    }
    else
    {
        std::vector<Section> oSections = SectionsOf(original, oFirstSubclass, oXdata);
        auto putWhole = [&](const Section& section)
        {
            sink.put(100, section.name);
            for (std::size_t k = section.begin; k < section.end; ++k)
                PutTag(sink, original[k]);
        };
        std::size_t next = 0;
        for (std::size_t s = 0; s < wSections.size(); ++s)
        {
            const Section& section = wSections[s];
            sink.put(100, section.name);
            for (std::size_t k = section.begin; k < section.end; ++k)
                PutTag(sink, written[k]);
            // The search starts after the last matched original subclass; any passed over here are
            // not put now and come out through the final loop.
            std::size_t match = next;
            while (match < oSections.size() && oSections[match].name != section.name)
                ++match;
            if (match == oSections.size())
                continue;
            // Codes written in this subclass or modelled for the type; the file's pairs with any
            // other code follow the written ones.
            const CodeSet codes = CodesOf(written, section.begin, section.end) | taken;
            Section& kept = oSections[match];
            kept.used = true;
            for (std::size_t k = kept.begin; k < kept.end; ++k)
                if (!InRange(original[k].code) || !codes.test(static_cast<std::size_t>(original[k].code)))
                    PutTag(sink, original[k]);
            // Subclasses the drawing does not write stay where they stood.
            next = match + 1;
            const bool lastWritten = s + 1 == wSections.size();
            // Original subclasses after the match are put whole until the next written one is
            // reached, or until one comes up that is written later. With written A, C and original
            // A, B, C, the output is A, B, C.
            while (next < oSections.size() && (lastWritten || oSections[next].name != wSections[s + 1].name))
            {
                bool writtenLater = false;
                for (std::size_t later = s + 1; later < wSections.size(); ++later)
                    writtenLater = writtenLater || wSections[later].name == oSections[next].name;
                if (writtenLater)
                    break;
                putWhole(oSections[next]);
                oSections[next].used = true;
                ++next;
            }
        }
        for (const Section& section : oSections)
            if (!section.used)
                putWhole(section);
    }
    // The drawing's extended data wins when it wrote any; otherwise the file's is kept.
    if (wXdata < written.size())
        for (std::size_t k = wXdata; k < written.size(); ++k)
            PutTag(sink, written[k]);
    else
        for (std::size_t k = oXdata; k < original.size(); ++k)
            PutTag(sink, original[k]);
}

namespace
{
// The records of a list of pairs: the index of each group code 0.
std::vector<std::size_t> RecordStarts(const std::vector<Tag>& pairs)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].code == 0)
            starts.push_back(i);
    return starts;
}
} // namespace

namespace
{
// The records of the pairs raised one by one. owner: the file's handle of the owner of the
// first; with `headed` the records after it belong to the first (ATTRIB, VERTEX, SEQEND), else
// to owner. firstHandle: the first record's handle, 0 for the one it has.
void WriteRaised(const std::vector<Tag>& pairs, OdUInt64 owner, bool headed, OdUInt64 firstHandle,
                 const KeptDrawing& kept, EntityWriter& out)
{
    // Every record starts at a code 0 pair, so `record.front()` below is its type.
    const std::vector<std::size_t> starts = RecordStarts(pairs);
    OdUInt64 first = owner;
    long long sequenceFlags = 0;
    for (std::size_t r = 0; r < starts.size(); ++r)
    {
        const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : pairs.size();
        const std::vector<Tag> record(pairs.begin() + static_cast<std::ptrdiff_t>(starts[r]),
                                      pairs.begin() + static_cast<std::ptrdiff_t>(end));
        // The first record may be given a handle; the others take the one kept for them, and a new
        // handle when that is 0.
        OdUInt64 handle = r == 0 && firstHandle != 0 ? firstHandle : kept.recordHandle(record);
        if (handle == 0)
            handle = out.newHandle();
        if (!WriteRaisedEntity(record, handle, r == 0 ? owner : first, out.sink(), sequenceFlags))
            ++out.report().leftOut[std::string(record.front().value) + ": no DXF R2000 entity"];
        // With `headed`, the records after the first (ATTRIB, VERTEX, SEQEND) are owned by the
        // first and receive its sequence flags.
        if (r == 0 && headed)
        {
            first = handle;
            sequenceFlags = SequenceFlags(record);
        }
    }
}
} // namespace

void WriteKeptEntities(std::string_view text, OdUInt64 owner, bool headed, const KeptDrawing& kept,
                       EntityWriter& out)
{
    // Text of a drawing that is not raised goes out word for word.
    if (!kept.raised())
    {
        WriteKeptText(text, out.sink());
        return;
    }
    std::vector<Tag> pairs;
    SplitPairs(text, pairs);
    WriteRaised(pairs, owner, headed, 0, kept, out);
}

bool WriteRaisedKeptEntity(OdUInt64 handle, const KeptDrawing& kept, EntityWriter& out)
{
    // Only records unchanged since opening are raised; false leaves the writing to the caller.
    const Span* original = kept.raised() ? kept.unchangedOriginal(handle) : nullptr;
    if (!original)
        return false;
    std::vector<Tag> pairs;
    SplitPairs(kept.text(*original), pairs);
    if (pairs.empty() || pairs.front().code != 0)
        return false;
    // CanRaise is given only the type and line, without the pairs.
    EntityRecord head{pairs.front().value, pairs.front().line, {}, {}};
    if (!CanRaise(head))
        return false;
    if (const Span* trailer = kept.trailer(handle))
    {
        std::vector<Tag> following;
        SplitPairs(kept.text(*trailer), following);
        pairs.insert(pairs.end(), following.begin(), following.end());
    }
    // A sequence the file left without its end is closed by the drawing's own writing.
    if (head.type == "POLYLINE")
    {
        // Walks back to the last code 0 pair. If that record is not SEQEND, false lets the drawing
        // write the polyline with its own end.
        std::size_t last = pairs.size();
        while (last > 0 && pairs[last - 1].code != 0)
            --last;
        if (last == 0 || pairs[last - 1].value != "SEQEND")
            return false;
    }
    WriteRaised(pairs, out.owner(), true, kept.fileHandle(handle), kept, out);
    return true;
}

bool WriteRaisedKeptTableRecord(OdUInt64 handle, OdUInt64 table, const KeptDrawing& kept, EntityWriter& out)
{
    const Span* original = kept.raised() ? kept.unchangedOriginal(handle) : nullptr;
    if (!original)
        return false;
    std::vector<Tag> pairs;
    SplitPairs(kept.text(*original), pairs);
    // False for a changed record or one whose type is not a table record, so the caller writes it
    // anew.
    if (pairs.empty() || pairs.front().code != 0 || !TableRecordSubclass(pairs.front().value))
        return false;
    WriteRaisedTableRecord(pairs, kept.fileHandle(handle), table, out.sink());
    return true;
}

bool WriteKeptObject(OdUInt64 handle, const KeptDrawing& kept, EntityWriter& out,
                     const std::function<void()>& write)
{
    TagSink& sink = out.sink();
    const Span* trailer = kept.trailer(handle);
    if (const Span* unchanged = kept.unchangedRecord(handle))
    {
        WriteKeptText(kept.text(*unchanged), sink);
        if (trailer)
            WriteKeptText(kept.text(*trailer), sink);
        return true;
    }
    const Span* original = kept.originalRecord(handle);
    if (!original)
        return false;
    TagCollector collected;
    TagSink* previous = out.redirect(collected);
    // The sink is put back before rethrowing, so the caller's rollback acts on its own sink and
    // not on the collector being destroyed.
    try
    {
        write();
    }
    catch (...)
    {
        out.redirect(*previous);
        throw;
    }
    out.redirect(*previous);
    const std::vector<TagCollector::Tag>& tags = collected.tags();
    // When the drawing wrote nothing, nothing goes out, and the record still counts as handled.
    if (tags.empty())
        return true;
    // The record itself, then what the drawing writes after it (VERTEX records, SEQEND).
    std::size_t mainEnd = 1;
    while (mainEnd < tags.size() && tags[mainEnd].code != 0)
        ++mainEnd;
    std::vector<Tag> pairs;
    SplitPairs(kept.text(*original), pairs);
    // The merge happens only when the written type matches the file's type; otherwise the written
    // record goes out unchanged.
    if (!pairs.empty() && pairs.front().value == tags.front().value)
        WriteMerged(
            std::vector<TagCollector::Tag>(tags.begin(), tags.begin() + static_cast<std::ptrdiff_t>(mainEnd)),
            pairs, kept.raised(), kept.modelledCodes(pairs.front().value), sink);
    else
        for (std::size_t k = 0; k < mainEnd; ++k)
            PutTag(sink, tags[k]);
    // The SEQEND the drawing writes keeps the handle of the file's.
    std::size_t sequenceEnd = tags.size();
    // Index of the handle pair of the last SEQEND written, looked for only when the trailer is
    // modelled.
    if (trailer && kept.trailerModelled(handle))
        for (std::size_t k = mainEnd; k + 1 < tags.size(); ++k)
            if (tags[k].code == 0 && tags[k].value == "SEQEND" && tags[k + 1].code == 5)
                sequenceEnd = k + 1;
    OdUInt64 keptSequenceEnd = 0;
    if (sequenceEnd < tags.size())
    {
        std::vector<Tag> trailerPairs;
        SplitPairs(kept.text(*trailer), trailerPairs);
        for (std::size_t k = 0; k + 1 < trailerPairs.size(); ++k)
            if (trailerPairs[k].code == 0 && trailerPairs[k].value == "SEQEND" &&
                trailerPairs[k + 1].code == 5)
                keptSequenceEnd =
                    kept.isRepeatedHandle(trailerPairs[k + 1]) ? 0 : HandleOr(trailerPairs[k + 1], 0);
    }
    for (std::size_t k = mainEnd; k < tags.size(); ++k)
        if (k == sequenceEnd && keptSequenceEnd != 0)
            sink.handle(5, keptSequenceEnd);
        else
            PutTag(sink, tags[k]);
    // A trailer the drawing does not model follows as kept records, each owned by the file's
    // handle of this record.
    if (trailer && !kept.trailerModelled(handle))
        WriteKeptEntities(kept.text(*trailer), kept.fileHandle(handle), false, kept, out);
    return true;
}
} // namespace dxf::detail
