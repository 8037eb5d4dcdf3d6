// QVLDD's form, its error text, command-line output, string helpers and colours.
#include <cstdarg>

#include "DrawingSdk.h"
#include "QVLDD.h"
#include "framework/WideFormat.h"

namespace
{
// The reason of the most recent failure of any QVLDD operation.
CString g_strQVLDDError;
} // namespace

QVLDD::QVLDD() = default;
QVLDD::~QVLDD() = default;
QVLDD& QVLDD::operator=(const QVLDD&)
{
    return *this;
}

CString QVLDD::GetError()
{
    return g_strQVLDDError;
}

void QVLDD::SetError(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    CString text(framework::FormatWideV(format, args));
    va_end(args);
    g_strQVLDDError = text;
}

void QVLDD::Print(OdEdUserIO* io, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring text = framework::FormatWideV(format, args);
    va_end(args);
    // The SDK's own way of refusing a missing object, rather than a stray dereference.
    if (!io)
        throw OdError(eNullObjectPointer);
    io->putString(OdString(std::move(text)));
}

int QVLDD::Contains(const CStringArray& array, CString text)
{
    for (int i = 0; i < array.GetSize(); ++i)
        if (array.GetAt(i) == text)
            return i;
    return -1;
}

CString QVLDD::GetCString(const OdString& text)
{
    return CString(text.c_str(), text.getLength());
}

OdCmColor QVLDD::GetOdCmColor(unsigned long rgb)
{
    OdCmColor colour;
    if (rgb == 0)
    {
        colour.setColorMethod(OdCmEntityColor::kByACI);
        colour.setColorIndex(7);
    }
    else
    {
        colour.setColorMethod(OdCmEntityColor::kByColor);
        colour.setRGB(static_cast<OdUInt8>(rgb & 0xFF), static_cast<OdUInt8>((rgb >> 8) & 0xFF),
                      static_cast<OdUInt8>((rgb >> 16) & 0xFF));
    }
    return colour;
}
