/*
 * Converts between wide and UTF-8 text. ToUtf8 delegates to the text codec, while FromUtf8 decodes
 * by hand, writing U+FFFD for a bad lead byte or a short or broken sequence and going on from the
 * next byte.
 */
#include "framework/TextEncoding.h"

#include "textcodec/Utf8.h"

namespace framework
{
std::string ToUtf8(std::wstring_view text)
{
    return textcodec::WideToUtf8(text);
}

std::wstring FromUtf8(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the count of continuation bytes. A byte of the form 10xxxxxx, or
        // 0xF8 and above, gives -1.
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        // A sequence reaching past the end is refused. For a single byte the added 1 makes the
        // test always pass.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0))
        {
            out += L'\xFFFD';
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            auto cb = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            // Example: "é" is C3 A9. Its lead keeps 0x03, and (0x03 << 6) | 0x29 gives 0xE9.
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok)
        {
            out += L'\xFFFD';
            // Only the lead byte is consumed, so the next byte is tried as the start of a new
            // character.
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}
} // namespace framework
