/*
 * Stores text in a std::wstring and gives it the SDK's interface, with int lengths and indices. A
 * null OdChar pointer is treated as empty text in construction, assignment and concatenation.
 * Equality between two OdStrings compares the stored text directly, while comparison with a raw
 * pointer goes through compare.
 */
#pragma once
// The SDK's wide string. Narrow text given to it is taken as UTF-8.
#include <string>

#include "drawing/DrawingExport.h"
#include "drawing/OdTypes.h"

class DRAWING_API OdString
{
public:
    static const OdString kEmpty;

    OdString() = default;
    // A null pointer gives an empty string instead of undefined behaviour in the wstring
    // constructor.
    OdString(const OdChar* text) : m_text(text ? text : L"") {}
    OdString(const OdChar* text, int length);
    OdString(OdChar ch, int repeat);
    OdString(const char* text);
    OdString(const std::wstring& text) : m_text(text) {}
    // Takes over the wstring's buffer by move instead of copying it.
    OdString(std::wstring&& text) : m_text(std::move(text)) {}

    // Counts OdChar units, not characters: where wchar_t is 16 bits, a character outside the Basic
    // Multilingual Plane counts as 2.
    int getLength() const { return static_cast<int>(m_text.size()); }
    int length() const { return getLength(); }
    bool isEmpty() const { return m_text.empty(); }
    // Despite its name, this clears the text and returns nothing; use isEmpty to test for
    // emptiness.
    void empty() { m_text.clear(); }
    const OdChar* c_str() const { return m_text.c_str(); }
    // The pointer belongs to the string and stays valid only until the string is changed or
    // destroyed.
    operator const OdChar*() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }
    OdChar getAt(int index) const;
    void setAt(int index, OdChar ch);
    OdChar operator[](int index) const { return getAt(index); }

    // Exact comparison (<0, 0, >0) and comparison without regard to letter case.
    int compare(const OdChar* other) const;
    int iCompare(const OdChar* other) const;

    // printf-style, with the platform's wide rules: "%s" takes a wide string.
    OdString& format(const OdChar* format, ...);

    OdString& makeUpper();
    OdString& makeLower();
    OdString& trimLeft();
    OdString& trimRight();
    int replace(const OdChar* from, const OdChar* to);
    int replace(OdChar from, OdChar to);
    int find(OdChar ch, int start = 0) const;
    int find(const OdChar* sub, int start = 0) const;
    int reverseFind(OdChar ch) const;
    OdString mid(int first) const;
    OdString mid(int first, int count) const;
    OdString left(int count) const;
    OdString right(int count) const;

    OdString& operator=(const OdChar* text)
    {
        m_text = text ? text : L"";
        return *this;
    }
    OdString& operator+=(const OdString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    OdString& operator+=(const OdChar* other)
    {
        // A null pointer appends nothing.
        if (other)
            m_text += other;
        return *this;
    }
    OdString& operator+=(OdChar ch)
    {
        m_text += ch;
        return *this;
    }
    friend OdString operator+(const OdString& a, const OdString& b) { return OdString(a.m_text + b.m_text); }
    friend OdString operator+(const OdString& a, const OdChar* b)
    {
        return OdString(a.m_text + (b ? b : L""));
    }
    friend OdString operator+(const OdChar* a, const OdString& b)
    {
        return OdString((a ? a : L"") + b.m_text);
    }

    // Exact, case-sensitive comparison of the stored text.
    friend bool operator==(const OdString& a, const OdString& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const OdString& a, const OdString& b) { return a.m_text != b.m_text; }
    friend bool operator==(const OdString& a, const OdChar* b) { return a.compare(b) == 0; }
    friend bool operator!=(const OdString& a, const OdChar* b) { return a.compare(b) != 0; }
    // Orders by wide-character code values, which lets OdString serve as a key in ordered
    // containers; it is not a locale ordering.
    friend bool operator<(const OdString& a, const OdString& b) { return a.m_text < b.m_text; }

private:
    std::wstring m_text;
};
