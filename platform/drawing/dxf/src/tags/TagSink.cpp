/*
 * Turns typed values into group code/value text for a sink. Each number helper formats through the
 * NumberText functions and passes the text to the virtual put(). TagCollector is one such sink: it
 * keeps the pairs in memory, can drop every pair after a position, and joins them into file text.
 * A real that is not finite throws UnwritableValue before anything reaches put().
 */
#include "dxf/TagSink.h"

#include <string>

#include "tags/NumberText.h"

namespace dxf
{
UnwritableValue::UnwritableValue(int code)
    : std::runtime_error("group code " + std::to_string(code) + ": value is not a finite number"),
      m_code(code)
{
}

TagSink::~TagSink() = default;

void TagSink::real(int code, double value)
{
    char text[detail::kNumberTextSize];
    const std::size_t length = detail::FormatReal(value, text);
    // FormatReal gives length 0 for NaN and infinities, so no text is produced for them.
    if (length == 0)
        throw UnwritableValue(code);
    put(code, std::string_view(text, length));
}

void TagSink::integer(int code, long long value)
{
    char text[detail::kNumberTextSize];
    put(code, std::string_view(text, detail::FormatInteger(value, text)));
}

void TagSink::handle(int code, unsigned long long value)
{
    char text[detail::kNumberTextSize];
    put(code, std::string_view(text, detail::FormatHandle(value, text)));
}

// The coordinates go under code, code + 10 and code + 20, so point(10, ...) writes 10, 20 and 30;
// a non-finite y or z throws after the earlier coordinates were already put.
void TagSink::point(int code, double x, double y, double z)
{
    real(code, x);
    real(code + 10, y);
    real(code + 20, z);
}

void TagSink::point2d(int code, double x, double y)
{
    real(code, x);
    real(code + 10, y);
}

void TagCollector::put(int code, std::string_view value)
{
    m_tags.push_back(Tag{code, std::string(value)});
}

void TagCollector::rollback(std::size_t position)
{
    // A position at or past the end leaves the list as it is; the list never grows here.
    if (position < m_tags.size())
        m_tags.resize(position);
}

std::string TagCollector::fileText() const
{
    std::string text;
    for (const Tag& tag : m_tags)
    {
        char code[detail::kNumberTextSize];
        // The code is right-aligned in three columns: 8 gives "  8".
        text.append(code, detail::FormatGroupCode(tag.code, code));
        text += '\n';
        text += tag.value;
        text += '\n';
    }
    return text;
}
} // namespace dxf
