#include "gui/SettingsProblems.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "SettingsFiles.h"

namespace qvlgui
{
namespace
{
std::mutex g_lock;
std::vector<SettingsProblem> g_problems;
} // namespace

void NoteSettingsProblem(SettingsProblem::Kind kind, const std::filesystem::path& file, std::string reason)
{
    const SettingsProblem problem{kind, file.string(), std::move(reason)};
    const std::lock_guard<std::mutex> guard(g_lock);
    // A value is read many times from one file: its problem is told once.
    if (std::find(g_problems.begin(), g_problems.end(), problem) == g_problems.end())
        g_problems.push_back(problem);
}

std::vector<SettingsProblem> TakeSettingsProblems()
{
    const std::lock_guard<std::mutex> guard(g_lock);
    return std::exchange(g_problems, {});
}
} // namespace qvlgui
