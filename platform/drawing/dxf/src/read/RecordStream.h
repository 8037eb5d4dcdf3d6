#pragma once
// Records of a DXF file one after another, with one record of look-ahead: a POLYLINE takes the
// VERTEX records that follow it, and stops before the first that is not one.
#include "read/EntityRecord.h"

namespace dxf::detail
{
// Raised where the file ends before its end marker (EOF).
struct Truncated
{
};

class RecordStream
{
public:
    explicit RecordStream(TagReader& reader) : m_reader(reader) {}

    // The next record; false at the end of the file.
    bool next(EntityRecord& record);
    // The type of the next record without taking it; empty at the end of the file.
    std::string_view peekType();

private:
    TagReader& m_reader;
    EntityRecord m_pending;
    bool m_hasPending = false;
};
} // namespace dxf::detail
