#pragma once
// Where the records of a file stand in its text, as spans of whole lines: found from the views
// into the text that the tag reader gives (a record's type, a pair's value).
#include <cstddef>
#include <string_view>

#include "kept/KeptDrawing.h"
#include "read/EntityRecord.h"

namespace dxf::detail
{
class TextPlaces
{
public:
    explicit TextPlaces(std::string_view text) : m_text(text) {}

    // The start of the group code line of a pair.
    std::size_t lineStart(const Tag& tag) const { return codeLineStart(tag.value.data()); }
    // After the line end of a pair's value, so that an empty last value stays a line.
    std::size_t valueEnd(const Tag& tag) const { return lineEnd(tag.value); }
    Span spanOf(const EntityRecord& record) const
    {
        return Span{codeLineStart(record.type.data()), recordEnd(record)};
    }
    // The span grows to the end of the record (starts at it when empty).
    void extend(Span& span, const EntityRecord& record) const
    {
        if (span.empty())
            span.begin = codeLineStart(record.type.data());
        span.end = recordEnd(record);
    }

private:
    std::size_t lineEnd(std::string_view value) const
    {
        std::size_t at = static_cast<std::size_t>(value.data() + value.size() - m_text.data());
        // The blanks after a record type, which the reader leaves out of it.
        while (at < m_text.size() && (m_text[at] == ' ' || m_text[at] == '\t'))
            ++at;
        if (at < m_text.size() && m_text[at] == '\r')
            ++at;
        if (at < m_text.size() && m_text[at] == '\n')
            ++at;
        return at;
    }
    // The start of the group code line before the value that starts at value.
    std::size_t codeLineStart(const char* value) const
    {
        const char* text = m_text.data();
        std::size_t at = static_cast<std::size_t>(value - text);
        // Back over the line end of the code line, then to the start of that line.
        if (at > 0 && text[at - 1] == '\n')
            --at;
        if (at > 0 && text[at - 1] == '\r')
            --at;
        while (at > 0 && text[at - 1] != '\n')
            --at;
        return at;
    }
    std::size_t recordEnd(const EntityRecord& record) const
    {
        return record.tags.empty() ? lineEnd(record.type) : valueEnd(record.tags.back());
    }

    std::string_view m_text;
};
} // namespace dxf::detail
