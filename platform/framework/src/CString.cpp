/*
 * A wide string type over one std::wstring. Every operation reads or edits that text directly.
 * Positions are ints, with -1 for not found. Out-of-range starts and counts are clamped rather
 * than treated as errors. Case changes and comparisons go character by character through the C
 * wide-character functions.
 */
#include "framework/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cwctype>

#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

// A null pointer gives an empty string; any other text is decoded from UTF-8.
CString::CString(const char* text) : m_text(text ? framework::FromUtf8(text) : std::wstring()) {}

int CString::Compare(const wchar_t* other) const
{
    return m_text.compare(other ? other : L"");
}

// Lowers copies of both strings, so the sign of the result matches a case-sensitive compare of the
// lowered texts and this string is untouched.
int CString::CompareNoCase(const wchar_t* other) const
{
    std::wstring a = m_text, b = other ? other : L"";
    for (auto& c : a)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    for (auto& c : b)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return a.compare(b);
}

// Format replaces the text; AppendFormat below adds to it. Both take printf-style wide formats.
void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    m_text = framework::FormatWideV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    m_text += framework::FormatWideV(format, args);
    va_end(args);
}

int CString::Find(wchar_t ch, int start) const
{
    // A negative start counts as 0; a start past the end finds nothing and gives -1.
    if (start < 0)
        start = 0;
    size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* sub, int start) const
{
    // Unlike the single-character form, this rejects a bad start instead of clamping. An empty sub
    // is found at the start itself, so Find(L"", 2) on "ab" gives 2.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t pos = m_text.find(sub, static_cast<size_t>(start));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t pos = m_text.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // Both values are clamped in turn. On "hello", Mid(3, 10) gives "lo", and Mid(-2, 3) starts at
    // 0 and gives "hel".
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // The count is clamped first, so Right(10) on "hello" returns the whole text; Right(3) becomes
    // Mid(2, 3), "llo".
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString& CString::MakeLower()
{
    for (auto& c : m_text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::MakeUpper()
{
    for (auto& c : m_text)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::Trim()
{
    auto notSpace = [](wchar_t c) { return !std::iswspace(static_cast<wint_t>(c)); };
    // An all-space string is emptied by this first erase, and the second erase then finds nothing
    // to remove.
    m_text.erase(m_text.begin(), std::find_if(m_text.begin(), m_text.end(), notSpace));
    m_text.erase(std::find_if(m_text.rbegin(), m_text.rend(), notSpace).base(), m_text.end());
    return *this;
}

int CString::Replace(const wchar_t* from, const wchar_t* to)
{
    // An empty pattern would match everywhere forever, so it replaces nothing and returns 0.
    if (!from || !*from)
        return 0;
    std::wstring f = from, t = to ? to : L"";
    int count = 0;
    // The search resumes after the inserted text, so a replacement that holds the pattern is not
    // scanned again. Replacing "a" with "aa" in "aa" gives "aaaa" and a count of 2.
    for (size_t pos = 0; (pos = m_text.find(f, pos)) != std::wstring::npos; pos += t.size(), ++count)
        m_text.replace(pos, f.size(), t);
    return count;
}

namespace framework
{
std::string ToUtf8(const CString& text)
{
    return ToUtf8(std::wstring_view(text.str()));
}
} // namespace framework
