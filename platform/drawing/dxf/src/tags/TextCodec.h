#pragma once
// Text between the drawing (wide strings) and DXF files. Writing gives Windows-1252, the code
// page our files name (ANSI_1252), as R2000 readers expect it; every character that code page
// lacks, control characters included, as \U+XXXX (UTF-16 units, as R2000 files carry them).
// Reading takes the code page the file names ($DWGCODEPAGE; UTF-8 from R2007 on) and the
// \U+XXXX escapes.
#include <memory>
#include <string>
#include <string_view>

#include "drawing/OdString.h"

namespace dxf::detail
{
// The code page our files are written in, as $DWGCODEPAGE names it.
constexpr const char* kFileCodePage = "ANSI_1252";

// How text goes into a file: Windows-1252 for our own files; plain ASCII for a drawing opened
// from a file of another code page, whose kept text stays in that code page; UTF-8 from R2007
// (AC1021) on. Characters the encoding lacks, and control characters, become \U+XXXX.
enum class TextEncoding
{
    kWindows1252,
    kAscii,
    kUtf8
};

void EncodeText(std::wstring_view text, std::string& out, TextEncoding encoding = TextEncoding::kWindows1252);
std::string EncodeText(std::wstring_view text, TextEncoding encoding = TextEncoding::kWindows1252);

// Where text that should be UTF-8 is not: the offset of the first byte that starts no valid
// sequence (an overlong form, a surrogate and a code point above U+10FFFF count as invalid), and
// how many such bytes there are. first is npos for valid text.
struct InvalidUtf8
{
    std::size_t first = std::string_view::npos;
    std::size_t count = 0;
};
InvalidUtf8 FindInvalidUtf8(std::string_view text);

class TextDecoder
{
public:
    // codePage as $DWGCODEPAGE names it ("ANSI_1252"); utf8 for files of R2007 and later.
    TextDecoder(std::string_view codePage, bool utf8);
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;
    ~TextDecoder();

    OdString decode(std::string_view text) const;
    // False when the code page is one this platform cannot convert; Windows-1252 is used then.
    bool codePageKnown() const { return m_known; }

private:
    void decodeBytes(std::string_view text, std::wstring& out) const;

    enum class Mode
    {
        kUtf8,
        kWindows1252,
        kIconv
    };
    Mode m_mode = Mode::kWindows1252;
    bool m_known = true;
    void* m_iconv = nullptr;
};
} // namespace dxf::detail
