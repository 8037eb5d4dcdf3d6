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

// A narrow string argument: its bytes are taken as UTF-8, the encoding of narrow text here.
std::wstring WidenNarrow(const char* text)
{
    return text ? FromUtf8(text) : std::wstring(L"(null)");
}

// Pads a string argument by the flags, width and precision of its conversion.
void AppendText(std::wstring& out, std::wstring text, bool leftAlign, int width, int precision)
{
    if (precision >= 0 && static_cast<size_t>(precision) < text.size())
        text.resize(static_cast<size_t>(precision));
    size_t pad =
        width > 0 && static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
    if (!leftAlign)
        out.append(pad, L' ');
    out += text;
    if (leftAlign)
        out.append(pad, L' ');
}

enum class Length
{
    None,
    h,
    hh,
    l,
    ll,
    j,
    z,
    t,
    L
};

// One conversion as the format writes it, read from after its '%' up to its letter.
struct Conversion
{
    std::wstring flags;
    bool leftAlign = false;
    int width = -1;     // none
    int precision = -1; // none
    Length length = Length::None;
    wchar_t letter = 0;

    // The conversion for the C library up to its length and letter: '%', flags, width, precision.
    std::wstring Spec() const
    {
        std::wstring spec = L"%" + flags;
        if (width >= 0)
            spec += std::to_wstring(width);
        if (precision >= 0)
            spec += L"." + std::to_wstring(precision);
        return spec;
    }
};

void ReadFlags(const wchar_t*& p, Conversion& conversion)
{
    while (*p && std::wcschr(L"-+ #0", *p))
    {
        if (*p == L'-')
            conversion.leftAlign = true;
        conversion.flags += *p++;
    }
}

// The readers take the arguments through a pointer to the va_list, so that each moves the
// caller's list on. A width from the arguments ('*') that is negative means left alignment by
// its size.
void ReadWidth(const wchar_t*& p, va_list* ap, Conversion& conversion)
{
    if (*p == L'*')
    {
        int width = va_arg(*ap, int);
        if (width < 0)
        {
            conversion.leftAlign = true;
            conversion.flags += L'-';
            width = -width;
        }
        conversion.width = width;
        ++p;
    }
    else if (*p >= L'0' && *p <= L'9')
    {
        int width = 0;
        while (*p >= L'0' && *p <= L'9')
            width = width * 10 + (*p++ - L'0');
        conversion.width = width;
    }
}

void ReadPrecision(const wchar_t*& p, va_list* ap, Conversion& conversion)
{
    if (*p != L'.')
        return;
    ++p;
    int precision = 0;
    if (*p == L'*')
    {
        precision = va_arg(*ap, int);
        ++p;
    }
    else
        while (*p >= L'0' && *p <= L'9')
            precision = precision * 10 + (*p++ - L'0');
    conversion.precision = precision;
}

// The C length modifiers, and the I64, I32 and w modifiers that the system's formats also use.
Length ReadLength(const wchar_t*& p)
{
    if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4')
    {
        p += 3;
        return Length::ll;
    }
    if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2')
    {
        p += 3;
        return Length::None;
    }
    if (*p == L'h' || *p == L'l')
    {
        const bool doubled = p[1] == *p;
        const Length length =
            *p == L'h' ? (doubled ? Length::hh : Length::h) : (doubled ? Length::ll : Length::l);
        p += doubled ? 2 : 1;
        return length;
    }
    if (*p == L'w')
    {
        ++p;
        return Length::l;
    }
    if (*p == L'j' || *p == L'z' || *p == L't' || *p == L'L')
    {
        const wchar_t letter = *p++;
        return letter == L'j'   ? Length::j
               : letter == L'z' ? Length::z
               : letter == L't' ? Length::t
                                : Length::L;
    }
    return Length::None;
}

// %s and %S: wide unless the length or the upper-case letter says narrow.
void AppendString(std::wstring& out, const Conversion& conversion, va_list* ap)
{
    const bool narrow =
        conversion.letter == L'S' ? conversion.length != Length::l : conversion.length == Length::h;
    if (narrow)
        AppendText(out, WidenNarrow(va_arg(*ap, const char*)), conversion.leftAlign, conversion.width,
                   conversion.precision);
    else
    {
        const wchar_t* s = va_arg(*ap, const wchar_t*);
        AppendText(out, s ? s : L"(null)", conversion.leftAlign, conversion.width, conversion.precision);
    }
}

// %c and %C, narrow or wide as for strings.
void AppendCharacter(std::wstring& out, const Conversion& conversion, va_list* ap)
{
    const bool narrow =
        conversion.letter == L'C' ? conversion.length != Length::l : conversion.length == Length::h;
    const int value = va_arg(*ap, int);
    const wchar_t ch =
        narrow ? static_cast<wchar_t>(static_cast<unsigned char>(value)) : static_cast<wchar_t>(value);
    AppendText(out, std::wstring(1, ch), conversion.leftAlign, conversion.width, -1);
}

template <typename Signed, typename Unsigned>
void AppendSignedOrUnsigned(std::wstring& out, const std::wstring& spec, bool isSigned, va_list* ap)
{
    if (isSigned)
        AppendOne(out, spec, va_arg(*ap, Signed));
    else
        AppendOne(out, spec, va_arg(*ap, Unsigned));
}

// %d %i %o %u %x %X, with the argument of the size the length names.
void AppendInteger(std::wstring& out, const Conversion& conversion, va_list* ap)
{
    const bool isSigned = conversion.letter == L'd' || conversion.letter == L'i';
    const Length length = conversion.length;
    const std::wstring spec = conversion.Spec();
    if (length == Length::ll || length == Length::j)
        AppendSignedOrUnsigned<long long, unsigned long long>(out, spec + L"ll" + conversion.letter, isSigned,
                                                              ap);
    else if (length == Length::l || length == Length::z || length == Length::t)
        AppendSignedOrUnsigned<long, unsigned long>(out, spec + L"l" + conversion.letter, isSigned, ap);
    else
    {
        const wchar_t* modifier = length == Length::h ? L"h" : length == Length::hh ? L"hh" : L"";
        AppendSignedOrUnsigned<int, unsigned int>(out, spec + modifier + conversion.letter, isSigned, ap);
    }
}

// %e %E %f %F %g %G %a %A: a double, or a long double with L.
void AppendFloating(std::wstring& out, const Conversion& conversion, va_list* ap)
{
    if (conversion.length == Length::L)
        AppendOne(out, conversion.Spec() + L"L" + conversion.letter, va_arg(*ap, long double));
    else
        AppendOne(out, conversion.Spec() + conversion.letter, va_arg(*ap, double));
}

// Appends the formatted argument; false for a letter that is no conversion.
bool AppendConversion(std::wstring& out, const Conversion& conversion, va_list* ap)
{
    switch (conversion.letter)
    {
    case L's':
    case L'S':
        AppendString(out, conversion, ap);
        return true;
    case L'c':
    case L'C':
        AppendCharacter(out, conversion, ap);
        return true;
    case L'd':
    case L'i':
    case L'o':
    case L'u':
    case L'x':
    case L'X':
        AppendInteger(out, conversion, ap);
        return true;
    case L'e':
    case L'E':
    case L'f':
    case L'F':
    case L'g':
    case L'G':
    case L'a':
    case L'A':
        AppendFloating(out, conversion, ap);
        return true;
    case L'p':
        AppendOne(out, conversion.Spec() + L"p", va_arg(*ap, void*));
        return true;
    case L'n':
        (void)va_arg(*ap, void*); // writing through an argument is never honoured
        return true;
    default:
        return false;
    }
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
        Conversion conversion;
        ReadFlags(p, conversion);
        ReadWidth(p, &ap, conversion);
        ReadPrecision(p, &ap, conversion);
        conversion.length = ReadLength(p);
        conversion.letter = *p;
        if (!conversion.letter)
        {
            out.append(start); // an incomplete conversion stays as text
            break;
        }
        ++p;
        if (!AppendConversion(out, conversion, &ap))
            out.append(start, p); // unknown conversions stay as they were written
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
