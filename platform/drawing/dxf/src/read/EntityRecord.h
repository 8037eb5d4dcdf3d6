#pragma once
// The pairs of one record of a DXF file (an entity, a vertex, a table entry), from its type up
// to the next group code 0.
#include <bitset>
#include <string_view>
#include <vector>

#include "drawing/GeVector3d.h"
#include "tags/TagReader.h"

namespace dxf::detail
{
// A set of group codes, which run from 0 to 1071.
using GroupCodeSet = std::bitset<1072>;

struct EntityRecord
{
    std::string_view type;
    std::size_t line = 0;
    // The pairs after the type.
    std::vector<Tag> tags;
    // The group codes a reader asked for (or walked over with askAll): what the drawing takes
    // from the record.
    mutable GroupCodeSet asked;

    // The first pair with the code, or null.
    const Tag* find(int code) const;
    bool has(int code) const { return find(code) != nullptr; }
    double real(int code, double fallback) const;
    long long integer(int code, long long fallback) const;
    // x at code, y at code + 10 and z at code + 20 after it; a missing z is 0.
    OdGePoint3d point(int code, const OdGePoint3d& fallback = OdGePoint3d()) const;
    // The extrusion direction (210); the world z axis when the record has none.
    OdGeVector3d extrusion() const;
    void ask(int code) const
    {
        if (code >= 0 && code < static_cast<int>(asked.size()))
            asked.set(static_cast<std::size_t>(code));
    }
    // For readers that walk all pairs: every code of the record counts as taken.
    void askAll() const;
};

// Reads records from a tag reader: the pairs from a group code 0 up to the next one.
bool ReadRecord(TagReader& reader, EntityRecord& record);
} // namespace dxf::detail
