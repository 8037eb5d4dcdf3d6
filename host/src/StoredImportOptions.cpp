#include "StoredImportOptions.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "HostMessages.h"
#include "brelix/ImportVocabulary.h"
#include "framework/TextEncoding.h"
#include "gui/QVLRegistry.h"

namespace cadhost
{
namespace
{
namespace fs = std::filesystem;

// A stored value, told apart from a missing or unreadable one by reading it with two defaults.
std::optional<int> StoredInt(QVLRegistry& registry, const wchar_t* name)
{
    const int first = registry.ReadInt(name, 0);
    if (first != 0 || registry.ReadInt(name, 1) == 0)
        return first;
    return std::nullopt;
}

// The folder that will hold the file, or the nearest one above it that exists.
fs::path NearestExistingFolder(fs::path folder)
{
    std::error_code error;
    while (!fs::exists(folder, error) && folder.has_relative_path())
        folder = folder.parent_path();
    return folder;
}
} // namespace

StoredImportOptions ReadStoredImportOptions()
{
    StoredImportOptions stored;
    QVLRegistry registry;
    registry.SetKey(brelix::kOptionsSettingsKey, 1);
    stored.settingsFile = framework::ToUtf8(registry.GetSettingsFile());
    stored.surfaceType = StoredInt(registry, brelix::kSurfaceTypeSetting);
    stored.meshType = StoredInt(registry, brelix::kMeshTypeSetting);
    stored.warning = StoredInt(registry, brelix::kWarningSetting);
    return stored;
}

void WarnAboutUnusableSettings(const StoredImportOptions& stored)
{
    if (stored.settingsFile.empty())
    {
        SayWarning("there is no folder for settings ($XDG_CONFIG_HOME or $HOME): the import options "
                   "chosen will not be remembered");
        return;
    }
    const fs::path file = fs::u8path(stored.settingsFile);
    std::error_code error;
    const bool exists = fs::exists(file, error);
    if (exists)
    {
        std::ifstream in(file);
        errno = 0;
        if (!in || (in.peek() == std::ifstream::traits_type::eof() && !in.eof()) || in.bad())
            SayWarning("the stored import options cannot be read (" + stored.settingsFile + ": " +
                       std::strerror(errno ? errno : EIO) + "); the dialog shows its defaults");
    }
    // The file is replaced through a new file beside it (a damaged one is moved aside): the folder
    // must take new files.
    const fs::path folder = NearestExistingFolder(file.parent_path());
    std::string why;
    if (!fs::is_directory(folder, error))
        why = folder.u8string() + " is not a folder";
    else if (::access(folder.c_str(), W_OK | X_OK) != 0)
        why = folder.u8string() + ": " + std::strerror(errno);
    if (!why.empty())
        SayWarning("the import options chosen will not be remembered: " + stored.settingsFile +
                   " cannot be written (" + why + ")");
}

void WarnAboutValuesOutOfList(const StoredImportOptions& stored)
{
    if (stored.surfaceType && !brelix::IsSurfaceType(*stored.surfaceType))
        SayWarning("the stored surface type " + std::to_string(*stored.surfaceType) + " (in " +
                   stored.settingsFile + ") is neither mesh (0) nor curves (1); choose one with --surfaces");
    if (stored.meshType && !brelix::IsMeshType(*stored.meshType))
        SayWarning(
            "the stored mesh type " + std::to_string(*stored.meshType) + " (in " + stored.settingsFile +
            ") is not one of polyface (0), 3dfaces (1), lines (2), points (3); choose one with --mesh-type");
}
} // namespace cadhost
