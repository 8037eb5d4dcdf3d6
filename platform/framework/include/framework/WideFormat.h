#pragma once
// The one printf-style formatter of the system. The system's formats are written for wide-character
// printf, where in a wide format "%s" takes a wide string and "%c" a wide character,
// while "%S", "%hs" and "%C", "%hc" take narrow ones; "%I64d" is a 64-bit integer.
// glibc's swprintf reads "%s" as a narrow string, so nothing else may format wide text.
#include <cstdarg>
#include <string>

#include "framework/Export.h"

namespace framework
{
FRAMEWORK_API std::wstring FormatWideV(const wchar_t* format, va_list args);
FRAMEWORK_API std::wstring FormatWide(const wchar_t* format, ...);
} // namespace framework
