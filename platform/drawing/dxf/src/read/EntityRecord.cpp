/*
 * Answers questions about one record's pairs and reads records from the tag reader. Every lookup
 * first marks the code it asks for in asked, so a code the record lacks still counts as asked. The
 * marks are cleared when ReadRecord fills the record again. ReadRecord takes pairs up to the next
 * group code 0 and puts that pair back for the next call.
 */
#include "read/EntityRecord.h"

namespace dxf::detail
{
void EntityRecord::askAll() const
{
    for (const Tag& tag : tags)
        ask(tag.code);
}

const Tag* EntityRecord::find(int code) const
{
    ask(code);
    for (const Tag& tag : tags)
        if (tag.code == code)
            return &tag;
    return nullptr;
}

double EntityRecord::real(int code, double fallback) const
{
    const Tag* tag = find(code);
    return tag ? RealOf(*tag) : fallback;
}

long long EntityRecord::integer(int code, long long fallback) const
{
    const Tag* tag = find(code);
    return tag ? IntegerOf(*tag) : fallback;
}

OdGePoint3d EntityRecord::point(int code, const OdGePoint3d& fallback) const
{
    // All three codes are marked as asked, even when no pair holds x.
    ask(code);
    ask(code + 10);
    ask(code + 20);
    for (std::size_t i = 0; i < tags.size(); ++i)
    {
        if (tags[i].code != code)
            continue;
        // Only the first pair with the code is used, and y and z count only within the two pairs
        // after it. For example, 10, 20, 30 gives all three; 10, 8, 20 gives y and leaves z at 0;
        // 10, 30 keeps the fallback's y and reads z.
        OdGePoint3d p(RealOf(tags[i]), fallback.y, 0.0);
        bool haveY = false;
        for (std::size_t k = i + 1; k < tags.size() && k <= i + 2; ++k)
        {
            if (!haveY && tags[k].code == code + 10)
            {
                p.y = RealOf(tags[k]);
                haveY = true;
            }
            else if (tags[k].code == code + 20)
                p.z = RealOf(tags[k]);
        }
        return p;
    }
    return fallback;
}

OdGeVector3d EntityRecord::extrusion() const
{
    if (!has(210))
        return OdGeVector3d::kZAxis;
    const OdGePoint3d p = point(210, OdGePoint3d(0.0, 0.0, 1.0));
    return OdGeVector3d(p.x, p.y, p.z);
}

bool ReadRecord(TagReader& reader, EntityRecord& record)
{
    Tag tag;
    // Comments (999) may stand anywhere.
    do
    {
        if (!reader.next(tag))
            return false;
    } while (tag.code == 999);
    // Any pair other than a code 0 at the start of a record is a FormatError that carries its
    // line.
    if (tag.code != 0)
        throw FormatError{tag.line, "a new record (group code 0) expected, found group code " +
                                        std::to_string(tag.code)};
    record.type = tag.value;
    record.line = tag.line;
    record.tags.clear();
    // The same record object is refilled for each record, so the codes asked of the previous one
    // must go.
    record.asked.reset();
    // The file ends at its end marker: what may follow it (padding, another program's data) is
    // not read.
    if (record.type == "EOF")
        return true;
    while (reader.next(tag))
    {
        if (tag.code == 0)
        {
            // The code 0 pair starts the next record; putting it back lets the next call begin
            // with it.
            reader.putBack(tag);
            break;
        }
        record.tags.push_back(tag);
    }
    return true;
}
} // namespace dxf::detail
