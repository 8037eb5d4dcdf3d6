/*
 * Reads the import options stored under the plug-in's options key and turns the problems the
 * settings layer collected into warnings; nothing here stops the import. ReadStoredImportOptions
 * fills a StoredImportOptions, whose file path and optional values the warning functions then
 * report on.
 */
#include "StoredImportOptions.h"

#include "HostMessages.h"
#include "brelix/ImportVocabulary.h"
#include "framework/TextEncoding.h"
#include "gui/QVLRegistry.h"
#include "gui/SettingsProblems.h"

namespace cadhost
{
namespace
{
// A stored value, told apart from a missing or unreadable one by reading it with two defaults.
std::optional<int> StoredInt(QVLRegistry& registry, const wchar_t* name)
{
    // A non-zero stored value comes back on the first read. A zero is ambiguous, so a second read
    // with default 1 settles it: a stored 0 still reads 0, while a missing or unreadable value
    // reads 1 and gives nullopt.
    const int first = registry.ReadInt(name, 0);
    if (first != 0 || registry.ReadInt(name, 1) == 0)
        return first;
    return std::nullopt;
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
    // Without a settings folder this warning stands alone, and the collected problems are not
    // taken.
    if (stored.settingsFile.empty())
    {
        SayWarning("there is no folder for settings ($XDG_CONFIG_HOME or $HOME): the import options "
                   "chosen will not be remembered");
        return;
    }
    WarnAboutSettingsProblems();
}

void WarnAboutSettingsProblems()
{
    using Kind = qvlgui::SettingsProblem::Kind;
    // One warning for each problem taken, each naming its file, in the order TakeSettingsProblems
    // gives them.
    for (const qvlgui::SettingsProblem& problem : qvlgui::TakeSettingsProblems())
        switch (problem.kind)
        {
        case Kind::kUnreadable:
            SayWarning("the stored import options cannot be read (" + problem.file + ": " + problem.reason +
                       "); the dialog shows its defaults");
            break;
        case Kind::kMovedAside:
            SayWarning("the unreadable settings file is kept as " + problem.file +
                       ".damaged; the options chosen are stored in a new one");
            break;
        case Kind::kUnwritable:
            SayWarning("the import options chosen will not be remembered: " + problem.file +
                       " cannot be written (" + problem.reason + ")");
            break;
        }
}

void WarnAboutValuesOutOfList(const StoredImportOptions& stored)
{
    // Only a value that is stored and outside its list is reported; nullopt means the dialog shows
    // its default and needs no warning.
    if (stored.surfaceType && !brelix::IsSurfaceType(*stored.surfaceType))
        SayWarning("the stored surface type " + std::to_string(*stored.surfaceType) + " (in " +
                   stored.settingsFile + ") is neither mesh (0) nor curves (1); choose one with --surfaces");
    if (stored.meshType && !brelix::IsMeshType(*stored.meshType))
        SayWarning(
            "the stored mesh type " + std::to_string(*stored.meshType) + " (in " + stored.settingsFile +
            ") is not one of polyface (0), 3dfaces (1), lines (2), points (3); choose one with --mesh-type");
}
} // namespace cadhost
