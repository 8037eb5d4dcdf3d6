/*
 * Wraps a std::wstring behind an int-indexed interface. Constructors and slicing clamp negative or
 * oversized counts instead of failing, while getAt and setAt throw OdError_InvalidIndex for
 * indices out of range. Searches return -1 for no match or a bad start. Case handling uses
 * towlower and towupper, so results follow the current C locale.
 */
#include "drawing/OdString.h"

#include <cstdarg>
#include <cwctype>

#include "drawing/OdError.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

const OdString OdString::kEmpty;

namespace
{
// Clamps into [0, limit]; for example, clampCount(-3, 5) is 0 and clampCount(9, 5) is 5.
int clampCount(int value, int limit)
{
    if (value < 0)
        return 0;
    return value > limit ? limit : value;
}
} // namespace

// A null text or a length of zero or less gives an empty string; otherwise exactly length
// characters are copied, embedded zeros included.
OdString::OdString(const OdChar* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

OdString::OdString(OdChar ch, int repeat) : m_text(static_cast<size_t>(repeat > 0 ? repeat : 0), ch) {}

// Narrow text is decoded as UTF-8; a null pointer gives an empty string.
OdString::OdString(const char* text) : m_text(text ? framework::FromUtf8(text) : std::wstring()) {}

OdChar OdString::getAt(int index) const
{
    if (index < 0 || index >= getLength())
        throw OdError_InvalidIndex();
    return m_text[static_cast<size_t>(index)];
}

void OdString::setAt(int index, OdChar ch)
{
    if (index < 0 || index >= getLength())
        throw OdError_InvalidIndex();
    m_text[static_cast<size_t>(index)] = ch;
}

int OdString::compare(const OdChar* other) const
{
    return m_text.compare(other ? other : L"");
}

int OdString::iCompare(const OdChar* other) const
{
    const OdChar* a = m_text.c_str();
    const OdChar* b = other ? other : L"";
    // Both characters are lowered before comparing, and a terminating zero ends the loop, so a
    // prefix sorts first; for example, "ab" against "abc" differs at the third step (0 against
    // 'c') and returns -1.
    for (;; ++a, ++b)
    {
        const wint_t ca = std::towlower(static_cast<wint_t>(*a));
        const wint_t cb = std::towlower(static_cast<wint_t>(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

OdString& OdString::format(const OdChar* format, ...)
{
    va_list args;
    va_start(args, format);
    m_text = framework::FormatWideV(format ? format : L"", args);
    va_end(args);
    return *this;
}

OdString& OdString::makeUpper()
{
    for (auto& ch : m_text)
        ch = static_cast<OdChar>(std::towupper(static_cast<wint_t>(ch)));
    return *this;
}

OdString& OdString::makeLower()
{
    for (auto& ch : m_text)
        ch = static_cast<OdChar>(std::towlower(static_cast<wint_t>(ch)));
    return *this;
}

OdString& OdString::trimLeft()
{
    size_t i = 0;
    while (i < m_text.size() && std::iswspace(static_cast<wint_t>(m_text[i])))
        ++i;
    m_text.erase(0, i);
    return *this;
}

OdString& OdString::trimRight()
{
    while (!m_text.empty() && std::iswspace(static_cast<wint_t>(m_text.back())))
        m_text.pop_back();
    return *this;
}

int OdString::replace(const OdChar* from, const OdChar* to)
{
    if (!from || !*from)
        return 0;
    const std::wstring pattern(from);
    const std::wstring replacement(to ? to : L"");
    int count = 0;
    // Searching resumes after the inserted text, so a replacement that contains the pattern is not
    // replaced again; for example, "a" to "aa" on "aa" gives "aaaa" and returns 2.
    for (size_t pos = m_text.find(pattern); pos != std::wstring::npos; pos = m_text.find(pattern, pos))
    {
        m_text.replace(pos, pattern.size(), replacement);
        pos += replacement.size();
        ++count;
    }
    return count;
}

int OdString::replace(OdChar from, OdChar to)
{
    int count = 0;
    for (auto& ch : m_text)
    {
        if (ch == from)
        {
            ch = to;
            ++count;
        }
    }
    return count;
}

int OdString::find(OdChar ch, int start) const
{
    // start may equal the length, which searches nothing and returns -1 without error.
    if (start < 0 || start > getLength())
        return -1;
    const size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int OdString::find(const OdChar* sub, int start) const
{
    if (!sub || start < 0 || start > getLength())
        return -1;
    const size_t pos = m_text.find(sub, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int OdString::reverseFind(OdChar ch) const
{
    const size_t pos = m_text.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

OdString OdString::mid(int first) const
{
    return mid(first, getLength());
}

OdString OdString::mid(int first, int count) const
{
    // first is clamped into the string, then count into what remains after it; on "hello", mid(3,
    // 10) gives "lo" and mid(-2, 2) gives "he".
    first = clampCount(first, getLength());
    count = clampCount(count, getLength() - first);
    return OdString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

OdString OdString::left(int count) const
{
    return mid(0, count);
}

OdString OdString::right(int count) const
{
    // On "hello", right(3) starts at 2 and gives "llo"; a count above the length returns the whole
    // string.
    count = clampCount(count, getLength());
    return mid(getLength() - count, count);
}
