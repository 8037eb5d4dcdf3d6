#include "tags/TagReader.h"

#include "tags/NumberText.h"

namespace dxf::detail
{
namespace
{
std::string Quoted(std::string_view text)
{
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (char c : text.substr(0, kShown))
        shown += static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F ? c : '?';
    return "\"" + shown + (text.size() > kShown ? "...\"" : "\"");
}

[[noreturn]] void badValue(const Tag& tag, const char* kind)
{
    throw FormatError{tag.line + 1, std::string(kind) + " expected for group code " +
                                        std::to_string(tag.code) + ", found " + Quoted(tag.value)};
}
} // namespace

TagReader::TagReader(std::string_view text) : m_text(text)
{
    // A byte order mark that some editors put before UTF-8 text.
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
        m_pos = 3;
}

bool TagReader::nextLine(std::string_view& line)
{
    const std::size_t size = m_text.size();
    if (m_pos >= size)
        return false;
    const char* text = m_text.data();
    const std::size_t start = m_pos;
    // Lines are a few characters long: a plain loop beats memchr's setup.
    std::size_t end = start;
    while (end < size && text[end] != '\n')
        ++end;
    m_pos = end < size ? end + 1 : end;
    if (end > start && text[end - 1] == '\r')
        --end;
    line = std::string_view(text + start, end - start);
    ++m_line;
    return true;
}

namespace
{
// Group codes are small numbers right-aligned in three columns; the general parser takes the rest.
bool ParseGroupCode(std::string_view text, long long& code)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size() || text.size() - i > 4)
        return ParseInteger(text, code);
    long long value = 0;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c < '0' || c > '9')
            return ParseInteger(text, code);
        value = value * 10 + (c - '0');
    }
    code = value;
    return true;
}
} // namespace

bool TagReader::next(Tag& tag)
{
    if (m_hasPutBack)
    {
        tag = m_putBack;
        m_hasPutBack = false;
        return true;
    }
    std::string_view codeLine;
    if (!nextLine(codeLine))
        return false;
    long long code = 0;
    if (!ParseGroupCode(codeLine, code) || code < 0 || code > 1071)
    {
        // Blank lines after the last pair are no pair.
        if (codeLine.find_first_not_of(" \t") == std::string_view::npos && m_pos >= m_text.size())
            return false;
        throw FormatError{m_line, "group code expected, found " + Quoted(codeLine)};
    }
    tag.code = static_cast<int>(code);
    tag.line = m_line;
    if (!nextLine(tag.value))
        throw FormatError{m_line,
                          "the file ends after group code " + std::to_string(code) + ", before its value"};
    // Record types are names: blanks after them, which some writers leave, are no part of them (other
    // readers pass over them too).
    if (tag.code == 0)
        while (!tag.value.empty() && (tag.value.back() == ' ' || tag.value.back() == '\t'))
            tag.value.remove_suffix(1);
    return true;
}

void TagReader::putBack(const Tag& tag)
{
    m_putBack = tag;
    m_hasPutBack = true;
}

void CheckFirstGroupCode(std::string_view text)
{
    // The first line alone, with an empty value line after it: a cut after the group code is no
    // fault of the file.
    std::string firstPair(text.substr(0, text.find('\n')));
    firstPair += "\n\n";
    TagReader reader(firstPair);
    Tag tag;
    reader.next(tag);
}

double RealOf(const Tag& tag)
{
    double value = 0.0;
    if (!ParseReal(tag.value, value))
        badValue(tag, "a number");
    return value;
}

long long IntegerOf(const Tag& tag)
{
    long long value = 0;
    if (!ParseInteger(tag.value, value))
        badValue(tag, "an integer");
    return value;
}

unsigned long long HandleOf(const Tag& tag)
{
    unsigned long long value = 0;
    if (!ParseHandle(tag.value, value))
        badValue(tag, "a handle");
    return value;
}
long long IntegerOr(const Tag& tag, long long fallback)
{
    try
    {
        return IntegerOf(tag);
    }
    catch (const FormatError&)
    {
        return fallback;
    }
}

unsigned long long HandleOr(const Tag& tag, unsigned long long fallback)
{
    try
    {
        return HandleOf(tag);
    }
    catch (const FormatError&)
    {
        return fallback;
    }
}
} // namespace dxf::detail
