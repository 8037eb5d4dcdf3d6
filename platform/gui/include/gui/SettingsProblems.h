#pragma once
// Why settings were not read or not stored. The registry answers as the Windows registry does (the
// default for a value it cannot read, 0 for a write that failed) and notes the reason here, so that
// a program can tell its user which file is at fault and why. Process-wide, safe from any thread.
#include <string>
#include <vector>

#include "gui/GuiExport.h"

namespace qvlgui
{
struct SettingsProblem
{
    enum class Kind
    {
        kUnreadable, // the file is there but cannot be read as settings: its values read as defaults
        kMovedAside, // such a file was kept as `file`.damaged when a value was written in its place
        kUnwritable, // a value could not be stored
    };
    Kind kind = Kind::kUnreadable;
    std::string file;   // the settings file, UTF-8
    std::string reason; // why, in words

    bool operator==(const SettingsProblem& other) const
    {
        return kind == other.kind && file == other.file && reason == other.reason;
    }
};

// The problems noted since the last call, each once, in the order they first came; none are
// kept afterwards.
QVLGUI_API std::vector<SettingsProblem> TakeSettingsProblems();
} // namespace qvlgui
