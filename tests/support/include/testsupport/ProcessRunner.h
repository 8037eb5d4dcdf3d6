#pragma once
// Runs a program as a separate process, with no shell in between, and collects what it wrote.
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport
{
struct ProcessResult
{
    int exitStatus = -1; // the exit status, or 128 + signal number when a signal ended it
    std::string out;
    std::string err;
};

// Standard input reads `input` (empty: nothing), never a terminal. `environment` adds or replaces
// variables of this process's environment (nullopt removes one).
ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& environment = {},
                         const std::string& input = {});

// The processes `parent` started that are still listed: running, or ended and not yet reaped.
std::vector<pid_t> ChildrenOf(pid_t parent);

// Whether the process has ended: gone, or a zombie waiting to be reaped.
bool HasEnded(pid_t pid);
} // namespace testsupport
