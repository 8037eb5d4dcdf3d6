#pragma once
// Running the host program as a user does, with its settings in a folder of the test's own.
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/ProcessRunner.h"

namespace tarvex_test
{
std::string CadhostPath();

// Runs cadhost with `arguments` in batch mode, XDG_CONFIG_HOME at `settings`, `input` on its
// standard input.
testsupport::ProcessResult RunCadhost(const std::vector<std::string>& arguments,
                                      const std::filesystem::path& settings, const std::string& input = {});

// The number N of "Successfully imported N objects", or -1 when the text has no such line.
long ImportedCount(const std::string& output);
} // namespace tarvex_test
