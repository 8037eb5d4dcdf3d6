#pragma once
// The import options that the plug-in's options dialog stored in an earlier run, as the host reads
// them to tell the user where the options of this run came from and what is wrong with them.
#include <optional>
#include <string>

namespace cadhost
{
struct StoredImportOptions
{
    std::string settingsFile;       // where the dialog keeps them; empty when there is no place
    std::optional<int> surfaceType; // nullopt: not stored (the dialog shows its default)
    std::optional<int> meshType;
    std::optional<int> warning;
};

StoredImportOptions ReadStoredImportOptions();

// Warnings for settings that the dialog would ignore without a word, each naming the file: one
// that cannot be read (its options come back as the defaults), one moved aside as damaged, and
// options chosen that could not be written (they will not be remembered). The import goes on all
// the same.
void WarnAboutUnusableSettings(const StoredImportOptions& stored);
// The same for what went wrong with the settings files since the last warnings (a write, say).
void WarnAboutSettingsProblems();
// Warnings for stored values outside their lists, which the dialog shows as no choice at all.
void WarnAboutValuesOutOfList(const StoredImportOptions& stored);
} // namespace cadhost
