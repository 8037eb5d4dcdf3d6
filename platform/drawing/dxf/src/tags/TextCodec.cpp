/*
 * Converts text in both directions between wide strings and DXF bytes. Encoding writes printable
 * ASCII as it stands, then tries the target encoding, and otherwise writes \U+XXXX escapes of
 * UTF-16 units, splitting characters above U+FFFF into surrogate pairs. Decoding picks one of
 * three modes in the constructor: UTF-8, the built-in Windows-1252 table, or an iconv handle that
 * the decoder owns and closes. decode() turns the bytes into a wide string and then replaces the
 * escapes, joining surrogate pairs again. FindInvalidUtf8 stands apart and only checks bytes that
 * should be UTF-8.
 */
#include "tags/TextCodec.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "framework/TextEncoding.h"
#include "textcodec/Utf8.h"

namespace dxf::detail
{
namespace
{
// Windows-1252 at 0x80 to 0x9F; the rest of the upper half is Latin-1. Unused bytes give U+FFFD.
constexpr wchar_t kWindows1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

const char kHex[] = "0123456789ABCDEF";

// Only the low 16 bits are written, as four upper-case hex digits (0x41 gives \U+0041), so a
// character above U+FFFF must be split into surrogates first.
void AppendEscape(unsigned unit, std::string& out)
{
    out += "\\U+";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The UTF-16 unit of a \U+XXXX escape at text[i], or -1.
long EscapeAt(std::wstring_view text, std::size_t i)
{
    // An escape takes seven characters: a backslash, U or u, a plus sign and four hex digits. A
    // shorter tail or any other character refuses it.
    if (i + 7 > text.size() || text[i] != L'\\' || (text[i + 1] != L'U' && text[i + 1] != L'u') ||
        text[i + 2] != L'+')
        return -1;
    long unit = 0;
    for (std::size_t k = 3; k < 7; ++k)
    {
        const wchar_t c = text[i + k];
        // A wide character above 127 is no hex digit; without this test, narrowing it to char
        // could turn it into one.
        const int digit = c < 128 ? HexValue(static_cast<char>(c)) : -1;
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// Replaces the escapes by their characters, joining surrogate pairs.
std::wstring Unescape(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        const long unit = EscapeAt(text, i);
        if (unit < 0)
        {
            out += text[i++];
            continue;
        }
        i += 7;
        // A high surrogate is joined only when the next seven characters are a low-surrogate
        // escape. For example, \U+D83D\U+DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
        // lone surrogate is kept as its own unit.
        if (unit >= 0xD800 && unit < 0xDC00)
        {
            const long low = EscapeAt(text, i);
            if (low >= 0xDC00 && low < 0xE000)
            {
                out += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 7;
                continue;
            }
        }
        out += static_cast<wchar_t>(unit);
    }
    return out;
}

// A backslash counts as not plain because it may start an escape.
bool IsPlainAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\')
            return false;
    return true;
}

// The Windows-1252 byte of a character, or 0 when the code page lacks it.
unsigned char Windows1252Byte(unsigned long code)
{
    // Code points 0xA0 to 0xFF keep their own byte. Any other code point is looked up in the table
    // for bytes 0x80 to 0x9F, skipping its U+FFFD fillers so that U+FFFD never becomes one of
    // those bytes.
    if (code >= 0xA0 && code <= 0xFF)
        return static_cast<unsigned char>(code);
    for (unsigned i = 0; i < 32; ++i)
        if (static_cast<unsigned long>(kWindows1252[i]) == code && code != 0xFFFD)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}
} // namespace

void EncodeText(std::wstring_view text, std::string& out, TextEncoding encoding)
{
    for (wchar_t ch : text)
    {
        const auto code = static_cast<unsigned long>(ch);
        // Control characters below 0x20 and DEL fall through to escapes. So do 0x80 to 0x9F under
        // UTF-8 and every non-ASCII character under kAscii. A value above U+10FFFF is escaped as
        // U+FFFD.
        if (code >= 0x20 && code < 0x7F)
            out += static_cast<char>(code);
        else if (encoding == TextEncoding::kUtf8 && code >= 0xA0 && code <= 0x10FFFF &&
                 (code < 0xD800 || code > 0xDFFF))
            textcodec::AppendUtf8(static_cast<char32_t>(code), out);
        else if (const unsigned char byte =
                     code >= 0x80 && encoding == TextEncoding::kWindows1252 ? Windows1252Byte(code) : 0)
            out += static_cast<char>(byte);
        else if (code > 0xFFFF && code <= 0x10FFFF)
        {
            // The surrogate pair of the character: U+1F600 gives \U+D83D\U+DE00.
            AppendEscape(static_cast<unsigned>(0xD800 + ((code - 0x10000) >> 10)), out);
            AppendEscape(static_cast<unsigned>(0xDC00 + ((code - 0x10000) & 0x3FF)), out);
        }
        else
            AppendEscape(code > 0x10FFFF ? 0xFFFD : static_cast<unsigned>(code), out);
    }
}

std::string EncodeText(std::wstring_view text, TextEncoding encoding)
{
    std::string out;
    // One byte per character is the common size; escapes and UTF-8 sequences grow the string past
    // it.
    out.reserve(text.size());
    EncodeText(text, out, encoding);
    return out;
}

TextDecoder::TextDecoder(std::string_view codePage, bool utf8)
{
    // The utf8 flag wins over any code page name.
    if (utf8 || codePage == "UTF-8" || codePage == "UTF8")
    {
        m_mode = Mode::kUtf8;
        return;
    }
    // An empty name, these Latin names and DOS437 all use the built-in table, without iconv.
    if (codePage.empty() || codePage == "ANSI_1252" || codePage == "ISO8859-1" ||
        codePage == "ANSI_ISO8859-1" || codePage == "DOS437")
    {
        m_mode = Mode::kWindows1252;
        return;
    }
    // "ANSI_1251" and the like are Windows code pages that iconv knows as "CP1251".
    std::string name(codePage);
    // Only a leading prefix is replaced: "DOS850" becomes "CP850". Any other name goes to iconv
    // unchanged.
    if (name.rfind("ANSI_", 0) == 0)
        name = "CP" + name.substr(5);
    else if (name.rfind("DOS", 0) == 0)
        name = "CP" + name.substr(3);
    // Converts to the platform's wchar_t. If iconv does not know the name, the decoder stays on
    // Windows-1252 and codePageKnown() reports false, so reading still goes on.
    iconv_t handle = iconv_open("WCHAR_T", name.c_str());
    if (handle == reinterpret_cast<iconv_t>(-1))
    {
        m_known = false;
        m_mode = Mode::kWindows1252;
        return;
    }
    m_iconv = handle;
    m_mode = Mode::kIconv;
}

TextDecoder::~TextDecoder()
{
    // Only the iconv mode holds a handle. Copying is deleted, so the handle is closed once.
    if (m_iconv)
        iconv_close(static_cast<iconv_t>(m_iconv));
}

void TextDecoder::decodeBytes(std::string_view text, std::wstring& out) const
{
    switch (m_mode)
    {
    case Mode::kUtf8:
        out = framework::FromUtf8(text);
        return;
    // This mode appends to out, while the other two replace it; decode() always passes an empty
    // string.
    case Mode::kWindows1252:
        out.reserve(text.size());
        for (char c : text)
        {
            const auto byte = static_cast<unsigned char>(c);
            // Bytes 0x80 to 0x9F come from the table; every other byte is its own code point.
            out += byte >= 0x80 && byte < 0xA0 ? kWindows1252[byte - 0x80] : static_cast<wchar_t>(byte);
        }
        return;
    case Mode::kIconv:
    {
        iconv_t handle = static_cast<iconv_t>(m_iconv);
        // Resets the shift state left by an earlier call, because every decode() call shares the
        // one handle.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        // A copy, because iconv takes a non-const input pointer.
        std::string input(text);
        char* in = input.data();
        std::size_t inLeft = input.size();
        // Room for one wide character per input byte, plus one. If the room runs out, the loop
        // stops with what was converted so far. outLeft counts bytes, not characters.
        std::wstring buffer(input.size() + 1, L'\0');
        char* outPtr = reinterpret_cast<char*>(buffer.data());
        std::size_t outLeft = buffer.size() * sizeof(wchar_t);
        while (inLeft > 0)
        {
            // A complete conversion ends the loop; E2BIG and other errors also stop it, keeping
            // the output so far.
            if (iconv(handle, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
                break;
            if (errno != EILSEQ && errno != EINVAL)
                break;
            // A byte the code page does not have: U+FFFD, and go on after it.
            if (outLeft < sizeof(wchar_t))
                break;
            const wchar_t replacement = 0xFFFD;
            std::memcpy(outPtr, &replacement, sizeof(wchar_t));
            outPtr += sizeof(wchar_t);
            outLeft -= sizeof(wchar_t);
            // Only the one offending byte is skipped, so an incomplete sequence at the end
            // (EINVAL) is replaced one byte at a time.
            ++in;
            --inLeft;
        }
        // Keeps only the units that were written, counted from the output pointer.
        buffer.resize(static_cast<std::size_t>(reinterpret_cast<wchar_t*>(outPtr) - buffer.data()));
        out = std::move(buffer);
        return;
    }
    }
}

InvalidUtf8 FindInvalidUtf8(std::string_view text)
{
    InvalidUtf8 found;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size)
    {
        const unsigned char lead = bytes[i];
        if (lead < 0x80)
        {
            ++i;
            continue;
        }
        // The length of the sequence and the range its second byte must lie in (which rules out
        // overlong forms, surrogates and code points above U+10FFFF).
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        // The leads 0xC0, 0xC1 and 0xF5 and above, and stray continuation bytes 0x80 to 0xBF, get
        // length 0 and are always invalid.
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            length = 3;
            // After E0 the second byte must be A0 to BF, which excludes forms below U+0800. After
            // ED it must be 80 to 9F, which excludes surrogates.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            length = 4;
            // After F0 the second byte must be 90 to BF, which excludes overlong forms. After F4
            // it must be 80 to 8F, which keeps the value at or below U+10FFFF.
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        bool valid = length > 0 && i + length <= size && bytes[i + 1] >= low && bytes[i + 1] <= high;
        for (std::size_t k = 2; valid && k < length; ++k)
            valid = (bytes[i + k] & 0xC0) == 0x80;
        if (valid)
        {
            i += length;
            continue;
        }
        // Each bad byte is counted and skipped on its own. C3 41 counts one, because 41 is ASCII.
        // E2 82 at the end counts two, because the cut lead and then its stray continuation byte
        // are each counted.
        if (found.count++ == 0)
            found.first = i;
        ++i;
    }
    return found;
}

OdString TextDecoder::decode(std::string_view text) const
{
    // Printable-or-control ASCII without a backslash is widened byte for byte, whatever the mode.
    if (IsPlainAscii(text))
        return OdString(std::wstring(text.begin(), text.end()));
    std::wstring wide;
    decodeBytes(text, wide);
    // Unescape runs only when a backslash remains after decoding.
    if (wide.find(L'\\') == std::wstring::npos)
        return OdString(std::move(wide));
    return OdString(Unescape(wide));
}
} // namespace dxf::detail
