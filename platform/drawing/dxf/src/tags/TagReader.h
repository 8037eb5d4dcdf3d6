#pragma once
// Group code/value pairs out of the text of a DXF file, without copying it.
#include <cstddef>
#include <string>
#include <string_view>

#include "drawing/GePoint3d.h"

namespace dxf::detail
{
struct Tag
{
    int code = 0;
    // Without the line end.
    std::string_view value;
    // The line of the group code, counted from 1.
    std::size_t line = 0;
};

// A file that cannot be read as DXF: where and why.
struct FormatError
{
    std::size_t line;
    std::string reason;
};

class TagReader
{
public:
    explicit TagReader(std::string_view text);

    // The next pair; false at the end of the text. Raises FormatError for a group code that is
    // not a number and for a group code without its value line. A record type (group code 0)
    // comes without the blanks that may follow it on its line.
    bool next(Tag& tag);
    // The pair comes again from the next call of next().
    void putBack(const Tag& tag);
    std::size_t line() const { return m_line; }

private:
    bool nextLine(std::string_view& line);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
    Tag m_putBack;
    bool m_hasPutBack = false;
};

// Raises FormatError when the first line of `text` is no group code. `text` may be the start of a
// file cut anywhere: a text that is no drawing shows it in its first line.
void CheckFirstGroupCode(std::string_view text);

// Values of a pair by the kind its group code holds; a value that does not parse raises
// FormatError with the pair's line.
double RealOf(const Tag& tag);
long long IntegerOf(const Tag& tag);
unsigned long long HandleOf(const Tag& tag);
// The same without raising, for text that was read before: the fallback for a value that does
// not parse.
long long IntegerOr(const Tag& tag, long long fallback);
unsigned long long HandleOr(const Tag& tag, unsigned long long fallback);
} // namespace dxf::detail
