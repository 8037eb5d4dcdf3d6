// The settings reader on any file content: values come back, or the defaults; a write replaces
// a damaged file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzInputFile.h"
#include "framework/TextEncoding.h"
#include "gui/QVLRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The settings live beside the inputs, not in the user's folder.
    static const bool configured = []
    {
        const std::string scratch = fuzzing::WriteInputFile(nullptr, 0, ".none");
        const std::string folder = std::filesystem::path(scratch).parent_path() / "config";
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        return true;
    }();
    (void)configured;

    QVLRegistry registry;
    registry.SetKey(CString(L"Software\\Fuzzing\\Settings"), 1);
    const std::filesystem::path file = framework::ToUtf8(registry.GetSettingsFile().GetString());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    registry.ReadInt(CString(L"Mesh Type"), 2);
    registry.ReadBool(CString(L"Warning"), 1);
    registry.ReadString(CString(L"Folder"), CString(L"none"));
    registry.WriteInt(CString(L"Surface Type"), 1);
    registry.ReadInt(CString(L"Surface Type"), 0);
    return 0;
}
