#pragma once
// Running the host program as a user does, with its settings in a folder of the test's own.
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "testsupport/ProcessRunner.h"

namespace tarvex_test
{
std::string CadhostPath();

// Runs cadhost with `arguments` in batch mode, XDG_CONFIG_HOME at `settings`, `input` on its
// standard input.
testsupport::ProcessResult RunCadhost(const std::vector<std::string>& arguments,
                                      const std::filesystem::path& settings, const std::string& input = {});

// A cadhost caught while it writes a drawing: its process, still running and not waited for, and
// the temporary file of its save.
struct SaveUnderWay
{
    pid_t pid = -1;
    std::filesystem::path temporary;
    // Why none was caught: a run that failed, with its status and standard error.
    std::string failure;
};

// Starts cadhost with `arguments` as RunCadhost does, standard error into the file `errors`, and
// SIGINT, SIGTERM and SIGHUP as at a user's terminal (the tests may run where they are ignored);
// watches `folder` until a temporary save file (".~dxf...") there holds at least `bytes` bytes. A
// run that ends first is started again after `prepare`, five times at most: pid -1 then.
SaveUnderWay CatchSaveUnderWay(const std::vector<std::string>& arguments,
                               const std::filesystem::path& settings, const std::string& errors,
                               const std::filesystem::path& folder, std::uintmax_t bytes,
                               const std::function<void()>& prepare);

// The number N of "Successfully imported N objects", or -1 when the text has no such line.
long ImportedCount(const std::string& output);
} // namespace tarvex_test
