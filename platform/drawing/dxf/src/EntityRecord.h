#pragma once
// The pairs of one record of a DXF file (an entity, a vertex, a table entry), from its type up
// to the next group code 0.
#include <string_view>
#include <vector>

#include "TagReader.h"
#include "drawing/GeVector3d.h"

namespace dxf::detail
{
struct EntityRecord
{
    std::string_view type;
    std::size_t line = 0;
    // The pairs after the type.
    std::vector<Tag> tags;

    // The first pair with the code, or null.
    const Tag* find(int code) const;
    bool has(int code) const { return find(code) != nullptr; }
    double real(int code, double fallback) const;
    long long integer(int code, long long fallback) const;
    // x at code, y at code + 10 and z at code + 20 after it; a missing z is 0.
    OdGePoint3d point(int code, const OdGePoint3d& fallback = OdGePoint3d()) const;
    // The extrusion direction (210); the world z axis when the record has none.
    OdGeVector3d extrusion() const;
};

// Reads records from a tag reader: the pairs from a group code 0 up to the next one.
bool ReadRecord(TagReader& reader, EntityRecord& record);
} // namespace dxf::detail
