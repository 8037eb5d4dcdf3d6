#pragma once
// Warnings that code deep under a command collects for the host to show once the command ends:
// what the command's own report leaves unsaid (a file read in spite of errors, shapes left out).
// Equal texts are counted together, so that a thousand faces failing for one reason make one line.
// Process-wide and safe to call from any thread; nothing is shown unless a host takes the warnings.
#include <cstddef>
#include <string>
#include <vector>

#include "framework/Export.h"

namespace framework
{
struct CountedWarning
{
    std::wstring text;
    std::size_t count = 0;
};

FRAMEWORK_API void LogWarning(const std::wstring& text);
// The warnings logged since the last call, in the order of their first appearance; the log is
// empty afterwards.
FRAMEWORK_API std::vector<CountedWarning> TakeWarnings();
} // namespace framework
