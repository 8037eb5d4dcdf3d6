/*
 * Wraps std::wstring and adds the library's own interface. Null pointers passed in are treated as
 * empty text, and negative lengths or repeat counts clamp to empty. Narrow text converts through
 * UTF-8 in both directions. The implicit conversion to const wchar_t* points into the internal
 * buffer, which any later change can invalidate.
 */
#pragma once
// Wide string of the geometry library.
#include <string>

#include "opennurbs/Export.h"

class ON_CLASS ON_wString
{
public:
    ON_wString() = default;
    ON_wString(const wchar_t* s) : m_s(s ? s : L"") {}
    // Copies exactly length characters, embedded nulls included; a null pointer or a length of 0
    // or less gives an empty string.
    ON_wString(const wchar_t* s, int length) : m_s(s && length > 0 ? std::wstring(s, length) : std::wstring())
    {
    }
    // Worked case: ('-', 3) gives "---", and a negative repeat gives an empty string.
    ON_wString(wchar_t c, int repeat = 1) : m_s(repeat > 0 ? repeat : 0, c) {}
    // Narrow text is taken as UTF-8; malformed bytes become U+FFFD.
    ON_wString(const char* s);
    ON_wString(std::wstring s) : m_s(std::move(s)) {}

    int Length() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    bool IsNotEmpty() const { return !m_s.empty(); }
    void Empty() { m_s.clear(); }
    // Swaps with an empty temporary to release the memory, whereas Empty only clears the text and
    // keeps its capacity.
    void Destroy() { std::wstring().swap(m_s); }
    const wchar_t* Array() const { return m_s.c_str(); }
    operator const wchar_t*() const { return m_s.c_str(); }
    const std::wstring& str() const { return m_s; }
    // Unchecked: i must be in 0 .. Length()-1.
    wchar_t operator[](int i) const { return m_s[static_cast<size_t>(i)]; }
    wchar_t& operator[](int i) { return m_s[static_cast<size_t>(i)]; }
    void SetLength(int length) { m_s.resize(length > 0 ? static_cast<size_t>(length) : 0u); }

    int Compare(const wchar_t* s) const { return m_s.compare(s ? s : L""); }
    // Compares after lower-casing letters with towlower (C locale: ASCII letters).
    int CompareNoCase(const wchar_t* s) const;
    // UTF-8 copy of the text.
    std::string ToUtf8() const;

    ON_wString& operator=(const wchar_t* s)
    {
        m_s = s ? s : L"";
        return *this;
    }
    ON_wString& operator+=(const ON_wString& s)
    {
        m_s += s.m_s;
        return *this;
    }
    ON_wString& operator+=(const wchar_t* s)
    {
        m_s += s ? s : L"";
        return *this;
    }
    friend ON_wString operator+(ON_wString a, const ON_wString& b) { return a += b; }
    bool operator==(const ON_wString& o) const { return m_s == o.m_s; }
    bool operator!=(const ON_wString& o) const { return m_s != o.m_s; }
    bool operator==(const wchar_t* s) const { return Compare(s) == 0; }
    bool operator!=(const wchar_t* s) const { return Compare(s) != 0; }

private:
    std::wstring m_s;
};
