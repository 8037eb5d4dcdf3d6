/*
 * Words an unreadable file for the user; the UTF-8 overload converts its reason to wide text and
 * uses the wide one.
 */
#include "UnreadableFile.h"

#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace exchange
{
CString UnreadableFile(const CString& path, const std::wstring& why)
{
    return CString(framework::FormatWide(L"Unable to read file: %s (%s)", path.GetString(), why.c_str()));
}

CString UnreadableFile(const CString& path, const std::string& why)
{
    return UnreadableFile(path, framework::FromUtf8(why));
}
} // namespace exchange
