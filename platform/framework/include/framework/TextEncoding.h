#pragma once
// Wide text and UTF-8 meet here: paths go to the C library and to OpenCASCADE as UTF-8.
#include <string>
#include <string_view>

#include "framework/Export.h"

namespace framework
{
FRAMEWORK_API std::string ToUtf8(std::wstring_view text);
// Exact matches, so that a std::wstring or a literal never has to choose between the view and CString.
inline std::string ToUtf8(const std::wstring& text)
{
    return ToUtf8(std::wstring_view(text));
}
inline std::string ToUtf8(const wchar_t* text)
{
    return ToUtf8(std::wstring_view(text ? text : L""));
}
// Invalid UTF-8 sequences become U+FFFD rather than failing.
FRAMEWORK_API std::wstring FromUtf8(std::string_view text);
} // namespace framework
