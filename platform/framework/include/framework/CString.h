/*
 * Wraps one std::wstring, so every member reads or writes m_text. Null wide pointers count as
 * empty text in construction, assignment, += and the + operators. Equality against a wide pointer
 * goes through Compare, which is defined elsewhere.
 */
#pragma once
// The framework's wide string, with the members the system uses.
#include <string>
#include <string_view>

#include "framework/Export.h"
#include "framework/WinTypes.h"

class FRAMEWORK_API CString
{
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    // A null pointer gives empty text whatever the length. Otherwise exactly `length` characters
    // are copied, so `text` must hold that many.
    CString(const wchar_t* text, int length) : m_text(text ? std::wstring(text, length) : std::wstring()) {}
    // A repeat of zero or less gives an empty string. For example, CString(L'-', 3) is "---".
    CString(wchar_t ch, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, ch) {}
    // Narrow text is taken as UTF-8.
    CString(const char* text);
    CString(std::wstring text) : m_text(std::move(text)) {}

    // Counted in wchar_t units and cast to int.
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    // The pointer, like that of GetString, stays valid only until the string is next changed or
    // destroyed.
    operator const wchar_t*() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }
    // A negative index becomes a huge size_t, so at throws std::out_of_range for it just as for an
    // index past the end. SetAt does the same.
    wchar_t GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    wchar_t operator[](int index) const { return GetAt(index); }
    void SetAt(int index, wchar_t ch) { m_text.at(static_cast<size_t>(index)) = ch; }

    // Exact, case-sensitive comparison: <0, 0, >0.
    int Compare(const wchar_t* other) const;
    int CompareNoCase(const wchar_t* other) const;

    void Format(const wchar_t* format, ...);
    void AppendFormat(const wchar_t* format, ...);

    // Index of the first / last occurrence, or -1.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;

    // Out-of-range arguments are clamped, as the framework does.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    CString& MakeLower();
    CString& MakeUpper();
    CString& Trim();
    int Replace(const wchar_t* from, const wchar_t* to);

    // Null assigns empty text.
    CString& operator=(const wchar_t* text)
    {
        m_text = text ? text : L"";
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const wchar_t* other)
    {
        if (other)
            m_text += other;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        m_text += ch;
        return *this;
    }

    // Each operator builds the joined std::wstring and wraps it. A null pointer operand adds
    // nothing.
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.m_text + (b ? b : L"")); }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.m_text); }
    friend CString operator+(const CString& a, wchar_t b) { return CString(a.m_text + b); }

    // Two CStrings compare their stored text directly, without going through Compare.
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
    friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    // Orders by wchar_t values as std::wstring does, which lets CString key ordered containers.
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    std::wstring m_text;
};

namespace framework
{
// UTF-8 form of a wide string, for the C library and OpenCASCADE.
FRAMEWORK_API std::string ToUtf8(const CString& text);
} // namespace framework
