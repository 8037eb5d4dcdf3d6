/*
 * Provides Windows C runtime calls on POSIX. _wgetenv reads the UTF-8 environment and returns a
 * wide copy of a value; _wunlink removes a file by its UTF-8 path; _wsplitpath splits a path into
 * drive, folder, name and extension.
 */
#include "framework/RuntimeLibrary.h"

#include <cwctype>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>

#include "framework/TextEncoding.h"

extern char** environ;

namespace
{
// Compares the lengths first, then the characters one by one after towupper.
bool SameNameAnyCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i])))
            return false;
    return true;
}
} // namespace

const wchar_t* _wgetenv(const wchar_t* name)
{
    if (!name || !*name)
        return nullptr;
    // One stored value per name asked for, so the pointer outlives the call as on Windows.
    static std::mutex lock;
    static std::map<std::wstring, std::wstring> values;
    std::wstring wanted = name;
    std::lock_guard<std::mutex> guard(lock);
    const char* exact = nullptr;
    const char* anyCase = nullptr;
    // An exact match ends the scan; otherwise the first case-insensitive match is used, so "Path"
    // finds "PATH" when no "Path" entry exists.
    for (char** e = environ; e && *e; ++e)
    {
        std::string_view entry(*e);
        size_t eq = entry.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::wstring key = framework::FromUtf8(entry.substr(0, eq));
        if (key == wanted)
        {
            exact = *e + eq + 1;
            break;
        }
        if (!anyCase && SameNameAnyCase(key, wanted))
            anyCase = *e + eq + 1;
    }
    const char* value = exact ? exact : anyCase;
    if (!value)
        return nullptr;
    // Each name has one slot, so the returned pointer stays valid until a later call for the same
    // name overwrites it.
    auto& slot = values[wanted];
    slot = framework::FromUtf8(value);
    return slot.c_str();
}

int _wunlink(const wchar_t* path)
{
    if (!path)
        return -1;
    // Every failure gives -1.
    return ::unlink(framework::ToUtf8(path).c_str()) == 0 ? 0 : -1;
}

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext)
{
    std::wstring p = path ? path : L"";
    std::wstring d, folder, name, extension;
    // A drive is split off only for a letter followed by ':': "C:\dir\a.txt" gives "C:", "\dir\",
    // "a" and ".txt".
    if (p.size() >= 2 && p[1] == L':' && std::iswalpha(static_cast<wint_t>(p[0])))
    {
        d = p.substr(0, 2);
        p = p.substr(2);
    }
    // Both '/' and '\' count as separators, and the folder keeps its trailing one.
    size_t slash = p.find_last_of(L"/\\");
    if (slash != std::wstring::npos)
    {
        folder = p.substr(0, slash + 1);
        p = p.substr(slash + 1);
    }
    // The last dot in the file name starts the extension, so ".profile" gives an empty name and
    // the extension ".profile".
    size_t dot = p.rfind(L'.');
    if (dot != std::wstring::npos)
    {
        extension = p.substr(dot);
        p = p.substr(0, dot);
    }
    name = p;
    // Callers pass MAX_PATH-sized buffers (the call takes no sizes): a part is cut to 259
    // characters and its terminator.
    auto put = [](wchar_t* out, const std::wstring& value)
    {
        // A null output pointer is skipped.
        if (!out)
            return;
        size_t n = std::min<size_t>(value.size(), 259);
        value.copy(out, n);
        out[n] = 0;
    };
    put(drive, d);
    put(dir, folder);
    put(fname, name);
    put(ext, extension);
}
