#include "framework/WideFormat.h"

#include "framework/TextEncoding.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace framework
{
namespace
{
// Formats one conversion with the C library, growing the buffer until it fits.
template <typename T> void AppendOne(std::wstring& out, const std::wstring& spec, T value)
{
    std::vector<wchar_t> buffer(64);
    for (;;)
    {
        int n = std::swprintf(buffer.data(), buffer.size(), spec.c_str(), value);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size())
        {
            out.append(buffer.data(), static_cast<size_t>(n));
            return;
        }
        if (buffer.size() > (1u << 26))
            return; // a conversion this large is not text anyone asked for
        buffer.resize(buffer.size() * 4);
    }
}

// A narrow string as the original platform shows it: bytes taken as UTF-8 here.
std::wstring WidenNarrow(const char* text)
{
    return text ? FromUtf8(text) : std::wstring(L"(null)");
}

// Pads a string argument by the flags, width and precision of its conversion.
void AppendText(std::wstring& out, std::wstring text, bool leftAlign, int width, int precision)
{
    if (precision >= 0 && static_cast<size_t>(precision) < text.size())
        text.resize(static_cast<size_t>(precision));
    size_t pad = width > 0 && static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
    if (!leftAlign)
        out.append(pad, L' ');
    out += text;
    if (leftAlign)
        out.append(pad, L' ');
}
} // namespace

std::wstring FormatWideV(const wchar_t* format, va_list args)
{
    std::wstring out;
    if (!format)
        return out;
    va_list ap;
    va_copy(ap, args);
    const wchar_t* p = format;
    while (*p)
    {
        if (*p != L'%')
        {
            out += *p++;
            continue;
        }
        const wchar_t* start = p++;
        if (*p == L'%')
        {
            out += L'%';
            ++p;
            continue;
        }
        // flags
        bool leftAlign = false;
        std::wstring flags;
        while (*p && std::wcschr(L"-+ #0", *p))
        {
            if (*p == L'-')
                leftAlign = true;
            flags += *p++;
        }
        // width
        int width = -1;
        if (*p == L'*')
        {
            width = va_arg(ap, int);
            if (width < 0)
            {
                leftAlign = true;
                flags += L'-';
                width = -width;
            }
            ++p;
        }
        else if (*p >= L'0' && *p <= L'9')
        {
            width = 0;
            while (*p >= L'0' && *p <= L'9')
                width = width * 10 + (*p++ - L'0');
        }
        // precision
        int precision = -1;
        if (*p == L'.')
        {
            ++p;
            precision = 0;
            if (*p == L'*')
            {
                precision = va_arg(ap, int);
                ++p;
            }
            else
                while (*p >= L'0' && *p <= L'9')
                    precision = precision * 10 + (*p++ - L'0');
        }
        // length
        enum class Len { None, h, hh, l, ll, j, z, t, L } len = Len::None;
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4')
        {
            len = Len::ll;
            p += 3;
        }
        else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2')
            p += 3;
        else if (*p == L'h')
        {
            len = p[1] == L'h' ? (++p, Len::hh) : Len::h;
            ++p;
        }
        else if (*p == L'l')
        {
            len = p[1] == L'l' ? (++p, Len::ll) : Len::l;
            ++p;
        }
        else if (*p == L'w')
        {
            len = Len::l;
            ++p;
        }
        else if (*p == L'j' || *p == L'z' || *p == L't' || *p == L'L')
        {
            len = *p == L'j' ? Len::j : *p == L'z' ? Len::z : *p == L't' ? Len::t : Len::L;
            ++p;
        }
        wchar_t conv = *p;
        if (!conv)
        {
            out.append(start); // an incomplete conversion stays as text
            break;
        }
        ++p;

        std::wstring spec = L"%" + flags;
        if (width >= 0)
            spec += std::to_wstring(width);
        if (precision >= 0)
            spec += L"." + std::to_wstring(precision);

        switch (conv)
        {
        case L's':
        case L'S':
        {
            // Wide unless the length or the upper-case letter says narrow.
            bool narrow = (conv == L'S') ? len != Len::l : len == Len::h;
            if (narrow)
                AppendText(out, WidenNarrow(va_arg(ap, const char*)), leftAlign, width, precision);
            else
            {
                const wchar_t* s = va_arg(ap, const wchar_t*);
                AppendText(out, s ? s : L"(null)", leftAlign, width, precision);
            }
            break;
        }
        case L'c':
        case L'C':
        {
            bool narrow = (conv == L'C') ? len != Len::l : len == Len::h;
            int value = va_arg(ap, int);
            wchar_t ch = narrow ? static_cast<wchar_t>(static_cast<unsigned char>(value)) : static_cast<wchar_t>(value);
            AppendText(out, std::wstring(1, ch), leftAlign, width, -1);
            break;
        }
        case L'd':
        case L'i':
        case L'o':
        case L'u':
        case L'x':
        case L'X':
        {
            bool isSigned = conv == L'd' || conv == L'i';
            std::wstring s = spec;
            if (len == Len::ll || len == Len::j)
            {
                s += L"ll";
                s += conv;
                if (isSigned)
                    AppendOne(out, s, va_arg(ap, long long));
                else
                    AppendOne(out, s, va_arg(ap, unsigned long long));
            }
            else if (len == Len::l || len == Len::z || len == Len::t)
            {
                s += L"l";
                s += conv;
                if (isSigned)
                    AppendOne(out, s, va_arg(ap, long));
                else
                    AppendOne(out, s, va_arg(ap, unsigned long));
            }
            else
            {
                if (len == Len::h)
                    s += L"h";
                else if (len == Len::hh)
                    s += L"hh";
                s += conv;
                if (isSigned)
                    AppendOne(out, s, va_arg(ap, int));
                else
                    AppendOne(out, s, va_arg(ap, unsigned int));
            }
            break;
        }
        case L'e':
        case L'E':
        case L'f':
        case L'F':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
        {
            std::wstring s = spec;
            if (len == Len::L)
            {
                s += L"L";
                s += conv;
                AppendOne(out, s, va_arg(ap, long double));
            }
            else
            {
                s += conv;
                AppendOne(out, s, va_arg(ap, double));
            }
            break;
        }
        case L'p':
            AppendOne(out, spec + L"p", va_arg(ap, void*));
            break;
        case L'n':
            (void)va_arg(ap, void*); // writing through an argument is never honoured
            break;
        default:
            out.append(start, p); // unknown conversions stay as they were written
            break;
        }
    }
    va_end(ap);
    return out;
}

std::wstring FormatWide(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = FormatWideV(format, args);
    va_end(args);
    return out;
}
} // namespace framework
