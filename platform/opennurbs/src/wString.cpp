/*
 * Converts UTF-8 text into the wide string m_s and compares wide strings without regard to case.
 * Conversion back to UTF-8 goes through textcodec.
 */
#include "opennurbs/wString.h"

#include <cwctype>

#include "textcodec/Utf8.h"

ON_wString::ON_wString(const char* s)
{
    if (!s)
        return;
    // UTF-8 decoding; a malformed or overlong sequence yields U+FFFD and decoding goes on.
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p)
    {
        unsigned int c = *p;
        int extra = 0;
        // min is the smallest code point that this sequence length may encode; anything below it
        // is overlong. For example, C0 80 decodes to 0, which is below 0x80, so it becomes U+FFFD.
        unsigned int min = 0;
        if (c < 0x80)
            extra = 0;
        else if ((c & 0xE0) == 0xC0)
            extra = 1, c &= 0x1F, min = 0x80;
        else if ((c & 0xF0) == 0xE0)
            extra = 2, c &= 0x0F, min = 0x800;
        else if ((c & 0xF8) == 0xF0)
            extra = 3, c &= 0x07, min = 0x10000;
        else
        {
            m_s += L'\xFFFD';
            ++p;
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i)
        {
            // A byte that is not a continuation byte, including the terminating null, ends the
            // sequence without being consumed. It is then decoded on its own or stops the loop.
            if ((*p & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            c = (c << 6) | (*p & 0x3F);
            ++p;
        }
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            m_s += L'\xFFFD';
        else
            m_s += static_cast<wchar_t>(c);
    }
}

int ON_wString::CompareNoCase(const wchar_t* s) const
{
    if (!s)
        s = L"";
    size_t i = 0;
    for (;; ++i)
    {
        // Positions past the end of m_s read as 0, so a shorter string compares as less unless s
        // also ends there.
        const wint_t a = i < m_s.size() ? std::towlower(static_cast<wint_t>(m_s[i])) : 0;
        const wint_t b = std::towlower(static_cast<wint_t>(s[i]));
        if (a != b)
            return a < b ? -1 : 1;
        if (a == 0)
            return 0;
    }
}

std::string ON_wString::ToUtf8() const
{
    return textcodec::WideToUtf8(m_s);
}
