#include "ModuleFile.h"

#include <vector>

#include "framework/Module.h"
#include "framework/RuntimeLibrary.h"

namespace tarvex
{
CString ModuleFilePath(HINSTANCE instance)
{
    // GetModuleFileNameW returns the buffer size when the path did not fit: grow and ask again.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;)
    {
        DWORD length = GetModuleFileNameW(instance, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return CString();
        if (length < path.size())
            return CString(path.data(), static_cast<int>(length));
        path.resize(path.size() * 2);
    }
}

ModuleLocation ModuleFolder(HINSTANCE instance)
{
    CString path = ModuleFilePath(instance);
    // _wsplitpath writes without bounds: every part gets room for the whole path.
    const size_t room = static_cast<size_t>(path.GetLength()) + 1;
    std::vector<wchar_t> drive(room), folder(room);
    _wsplitpath(path, drive.data(), folder.data(), nullptr, nullptr);
    return {CString(drive.data()), CString(folder.data())};
}
} // namespace tarvex
