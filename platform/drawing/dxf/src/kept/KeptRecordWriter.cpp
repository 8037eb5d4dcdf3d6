/*
 * Writes kept records back when a drawing is saved: pairs of the file's own text streamed through
 * a TagSink without their 999 comments, records raised from a file older than R2000 given handles
 * and owners, and objects the drawing models. WriteKeptObject chooses between the file's text, the
 * raised records and the drawing's own output. For the drawing's output it catches what the
 * drawing writes in a TagCollector. When the object keeps mergeTags of the same type, WriteMerged
 * weaves back, subclass by subclass, what the drawing leaves out. RaisedForMerge builds such
 * mergeTags for a raised record, with a marker for every subclass the drawing writes so that each
 * finds its match.
 */
#include "kept/KeptRecordWriter.h"

#include <bitset>

#include "kept/KeptDrawing.h"
#include "kept/RaisedRecords.h"
#include "tags/TagLists.h"
#include "write/EntityWriter.h"

namespace dxf::detail
{
namespace
{
using CodeSet = GroupCodeSet;

bool InRange(int code)
{
    // Codes outside this range are never set in a code set here, so the filters below always keep
    // them.
    return code >= 0 && code < 1072;
}

// A subclass of a record: its marker and the range of its pairs (after the marker).
struct Section
{
    std::string_view name;
    std::size_t begin, end;
    bool used = false;
};

// Each 100 marker opens a section that the next marker closes; the last runs to `to`, and pairs
// before the first marker belong to none. Tags 100 A, 10, 100 B, 20 from 0 to 4 give A over [1,2)
// and B over [3,4).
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
    // Starts at 1 to pass over the record's type. A 102 whose value begins with '{' opens a group;
    // any other 102 closes it, and both are written with the pairs between.
    for (std::size_t i = 1; i < end; ++i)
    {
        const Tag& tag = original[i];
        if (tag.code == 102)
            inside = !tag.value.empty() && tag.value.front() == '{';
        if (inside || tag.code == 102)
            PutTag(sink, tag);
    }
}

bool IsHeadCode(int code)
{
    // Handles (5, 105), owners (330, 360) and application data, which the head of a record places.
    return code == 5 || code == 105 || code == 330 || code == 102 || code == 360;
}

} // namespace

void SplitPairs(std::string_view text, std::vector<Tag>& pairs)
{
    // Comments (999) are dropped, so the pairs hold only what a record says.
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

// Writes the head first, then each subclass the drawing wrote followed by the original's pairs of
// that subclass which it did not write, then the original's other subclasses, then one set of
// extended data.
void WriteMerged(const std::vector<TagCollector::Tag>& written, const std::vector<Tag>& original,
                 const GroupCodeSet* modelled, TagSink& sink)
{
    const GroupCodeSet none;
    const GroupCodeSet& taken = modelled ? *modelled : none;
    const std::size_t wXdata = FirstWithCode(written, 0, 1001);
    const std::size_t wFirstSubclass = std::min(FirstWithCode(written, 0, 100), wXdata);
    const std::size_t oXdata = FirstWithCode(original, 0, 1001);
    const std::size_t oFirstSubclass = std::min(FirstWithCode(original, 0, 100), oXdata);
    // The type and the handle, the application data, the owner.
    std::size_t i = 0;
    // At most the type and the handle precede the application data; the owner and the rest of the
    // written head follow it.
    for (; i < wFirstSubclass && i < 2; ++i)
        PutTag(sink, written[i]);
    // The original's application data goes in only when the drawing wrote none before its first
    // subclass, so it is not doubled.
    if (FirstWithCode(written, 0, 102) >= wFirstSubclass)
        PutApplicationData(original, oFirstSubclass, sink);
    for (; i < wFirstSubclass; ++i)
        PutTag(sink, written[i]);

    std::vector<Section> wSections = SectionsOf(written, wFirstSubclass, wXdata);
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
            // The match is sought from the section after the last one matched onward, keeping the
            // original's order; a written subclass with no match there gets nothing back.
            std::size_t match = next;
            while (match < oSections.size() && oSections[match].name != section.name)
                ++match;
            if (match == oSections.size())
                continue;
            // A code that the drawing wrote in this subclass, or took from a record of this type,
            // is not brought back, so a value the object no longer has stays gone.
            const CodeSet codes = CodesOf(written, section.begin, section.end) | taken;
            Section& kept = oSections[match];
            kept.used = true;
            for (std::size_t k = kept.begin; k < kept.end; ++k)
                if (!InRange(original[k].code) || !codes.test(static_cast<std::size_t>(original[k].code)))
                    PutTag(sink, original[k]);
            // Subclasses the drawing does not write stay where they stood.
            next = match + 1;
            const bool lastWritten = s + 1 == wSections.size();
            // Original subclasses the drawing does not write follow the matched one until the next
            // written subclass comes up. With written A, C and original A, B, C, B is put after A
            // and the loop stops at C.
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
        // Original subclasses passed over by the matching, such as one that stood before an
        // earlier match, come at the end.
        for (const Section& section : oSections)
            if (!section.used)
                putWhole(section);
    }
    // The drawing's extended data is written whole when it has any; the original's only when it
    // has none.
    if (wXdata < written.size())
        for (std::size_t k = wXdata; k < written.size(); ++k)
            PutTag(sink, written[k]);
    else
        for (std::size_t k = oXdata; k < original.size(); ++k)
            PutTag(sink, original[k]);
}

// Makes the tags that WriteMerged merges for a raised record: its type, its application data, a
// marker for each subclass the drawing writes, the pairs the drawing does not write, and the
// record's extended data. Empty when nothing would be added back.
std::vector<Tag> RaisedForMerge(const std::vector<Tag>& record, const std::vector<TagCollector::Tag>& written,
                                const std::function<std::string_view(std::string_view)>& keep)
{
    std::vector<Tag> placed;
    if (record.empty() || written.empty())
        return placed;
    const std::size_t wXdata = FirstWithCode(written, 0, 1001);
    const std::vector<Section> wSections =
        SectionsOf(written, std::min(FirstWithCode(written, 0, 100), wXdata), wXdata);
    const CodeSet writtenCodes = CodesOf(written, 0, wXdata);
    const std::size_t xdata = FirstWithCode(record, 0, 1001);
    placed.push_back(record.front());
    // The application data, which the head takes.
    bool inside = false;
    for (std::size_t k = 1; k < xdata; ++k)
    {
        if (record[k].code == 102)
            inside = !record[k].value.empty() && record[k].value.front() == '{';
        if (inside || record[k].code == 102)
            placed.push_back(record[k]);
    }
    // Only the type so far means the record has no application data.
    const bool applicationData = placed.size() > 1;
    bool extras = false;
    auto placeExtras = [&](bool entityCodes)
    {
        bool inApplicationData = false;
        for (std::size_t k = 1; k < xdata; ++k)
        {
            const Tag& tag = record[k];
            if (tag.code == 102)
                inApplicationData = !tag.value.empty() && tag.value.front() == '{';
            // A pair is extra when it is neither head nor marker, its code is in range, and the
            // drawing writes that code nowhere before its extended data.
            if (inApplicationData || IsHeadCode(tag.code) || tag.code == 100 || !InRange(tag.code) ||
                writtenCodes.test(static_cast<std::size_t>(tag.code)) ||
                IsEntityGroupCode(tag.code) != entityCodes)
                continue;
            placed.push_back(tag);
            extras = true;
        }
    };
    // Every subclass written, so that each finds its own here, the extras in the first and last.
    for (std::size_t s = 0; s < wSections.size(); ++s)
    {
        // The marker's name goes through `keep`, and the tag holds the view it returns. Entity
        // codes go into the first subclass and the rest into the last; with one subclass both go
        // into it, with none they are not placed.
        placed.push_back(Tag{100, keep(wSections[s].name), 0});
        if (s == 0)
            placeExtras(true);
        if (s + 1 == wSections.size())
            placeExtras(false);
    }
    placed.insert(placed.end(), record.begin() + static_cast<std::ptrdiff_t>(xdata), record.end());
    // An empty result tells WriteKeptObject there is nothing to merge.
    if (!extras && !applicationData && xdata == record.size())
        placed.clear();
    return placed;
}

void WriteRaisedRecords(const std::vector<RaisedRecord>& records, OdUInt64 owner, bool headed,
                        EntityWriter& out)
{
    TagSink& sink = out.sink();
    // With `headed`, the records after the first (its ATTRIB, VERTEX, SEQEND) name the first's
    // handle as their owner; without it every record names `owner`. A raised INSERT 1A with ATTRIB
    // and SEQEND, headed, owner 1F: INSERT names 1F, ATTRIB and SEQEND name 1A.
    OdUInt64 first = owner;
    for (std::size_t r = 0; r < records.size(); ++r)
    {
        const RaisedRecord& record = records[r];
        // A record with handle 0 takes a new handle from the writer.
        const OdUInt64 handle = record.handle != 0 ? record.handle : out.newHandle();
        sink.put(0, record.type);
        sink.handle(HandleCodeOf(record.type), handle);
        sink.handle(330, r == 0 ? owner : first);
        WriteKeptText(record.body, sink);
        if (r == 0 && headed)
            first = handle;
    }
}

void WriteKeptRecords(const KeptRecords& records, OdUInt64 owner, bool headed, const KeptDrawing& kept,
                      EntityWriter& out)
{
    // The file's text runs come before the raised records.
    for (const Span& run : records.text)
        WriteKeptText(kept.text(run), out.sink());
    WriteRaisedRecords(records.raised, owner, headed, out);
}

bool WriteKeptObject(OdUInt64 handle, OdUInt64 owner, const KeptDrawing& kept, EntityWriter& out,
                     const std::function<void()>& write)
{
    const Span* original = kept.originalRecord(handle);
    // False when the object came from no record, leaving the caller to write it.
    if (!original)
        return false;
    TagSink& sink = out.sink();
    const Span* trailer = kept.trailer(handle);
    const KeptDrawing::KeptObject* more = kept.keptObjectOf(handle);
    const bool raised = more && more->raised;
    // An unchanged object from the file's own text is written with its trailer as the file held
    // them. An unchanged raised one is written as its raised records, unless they are empty, when
    // it falls through to the drawing's output.
    if (kept.unchanged(handle))
    {
        if (!raised)
        {
            WriteKeptText(kept.text(*original), sink);
            if (trailer)
                WriteKeptText(kept.text(*trailer), sink);
            return true;
        }
        if (!more->records.empty())
        {
            WriteRaisedRecords(more->records, owner, true, out);
            return true;
        }
    }
    TagCollector collected;
    // The drawing's output is caught so its record can be split and merged; the previous sink is
    // restored on every path, a throw from `write` included.
    TagSink* previous = out.redirect(collected);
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
    // The drawing wrote nothing: nothing is written, and the object still counts as handled.
    if (tags.empty())
        return true;
    // The record itself, then what the drawing writes after it (VERTEX records, SEQEND).
    std::size_t mainEnd = 1;
    // The main record ends at the next code 0 pair, which begins a record the drawing writes after
    // it.
    while (mainEnd < tags.size() && tags[mainEnd].code != 0)
        ++mainEnd;
    const std::vector<TagCollector::Tag> main(tags.begin(),
                                              tags.begin() + static_cast<std::ptrdiff_t>(mainEnd));
    // Merging happens only when the kept tags are of the type the drawing wrote.
    if (more && !more->mergeTags.empty() && more->mergeTags.front().value == tags.front().value)
        WriteMerged(main, more->mergeTags, kept.modelledCodes(more->mergeTags.front().value), sink);
    else
        for (const TagCollector::Tag& tag : main)
            PutTag(sink, tag);
    // The SEQEND the drawing writes keeps the handle of the file's.
    std::size_t sequenceEnd = tags.size();
    // The scan keeps the last SEQEND followed by a handle; its handle value is replaced by the
    // file's.
    if (trailer && kept.trailerModelled(handle) && more && more->sequenceEnd != 0)
        for (std::size_t k = mainEnd; k + 1 < tags.size(); ++k)
            if (tags[k].code == 0 && tags[k].value == "SEQEND" && tags[k + 1].code == 5)
                sequenceEnd = k + 1;
    for (std::size_t k = mainEnd; k < tags.size(); ++k)
        if (k == sequenceEnd)
            sink.handle(5, more->sequenceEnd);
        else
            PutTag(sink, tags[k]);
    // Records after the entity that the drawing does not model follow it. Raised ones name the
    // entity's handle in the file as their owner; others are written as the file's text.
    if (trailer && !kept.trailerModelled(handle))
    {
        if (raised)
            WriteRaisedRecords(more->trailer, kept.fileHandle(handle), false, out);
        else
            WriteKeptText(kept.text(*trailer), sink);
    }
    return true;
}
} // namespace dxf::detail
