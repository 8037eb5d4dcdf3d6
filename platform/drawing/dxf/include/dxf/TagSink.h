#pragma once
// Group code/value pairs on their way into a DXF file. Writers put pairs into a sink; the file
// sink buffers them for a file, the collector keeps them in memory for tests.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dxf/DxfExport.h"

namespace dxf
{
// Raised by TagSink::real for a value a DXF file cannot hold (infinite or not a number).
class DXF_API UnwritableValue : public std::runtime_error
{
public:
    explicit UnwritableValue(int code);
    int code() const { return m_code; }

private:
    int m_code;
};

class DXF_API TagSink
{
public:
    virtual ~TagSink();

    // One pair: the group code and its value as the file holds it, without the line end.
    virtual void put(int code, std::string_view value) = 0;
    // A position in what was put so far; rollback(mark()) takes back every pair put since. A
    // position stays valid until the next call of mark().
    // Writers mark each record (an entity, a table entry) so that a record that cannot be
    // written leaves no trace.
    virtual std::size_t mark() = 0;
    virtual void rollback(std::size_t position) = 0;

    // Typed pairs. Reals are the shortest text that reads back to the same double and always
    // show a decimal point or an exponent; a non-finite real raises UnwritableValue.
    void text(int code, std::string_view value) { put(code, value); }
    void real(int code, double value);
    void integer(int code, long long value);
    // Upper-case hexadecimal digits, as DXF files write handles.
    void handle(int code, unsigned long long value);
    // x at code, y at code + 10, z at code + 20.
    void point(int code, double x, double y, double z);
    void point2d(int code, double x, double y);
};

// Keeps the pairs in memory, in order.
class DXF_API TagCollector final : public TagSink
{
public:
    struct Tag
    {
        int code;
        std::string value;
    };

    void put(int code, std::string_view value) override;
    std::size_t mark() override { return m_tags.size(); }
    void rollback(std::size_t position) override;

    const std::vector<Tag>& tags() const { return m_tags; }
    // The pairs as a DXF file holds them: the group code right-aligned in three columns, the
    // value on the next line.
    std::string fileText() const;

private:
    std::vector<Tag> m_tags;
};
} // namespace dxf
