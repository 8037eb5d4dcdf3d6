#pragma once
// This test program stands in for the host executable: it defines the command-line services that
// the module takes from the host, and records what the module asked of them.
#include <string>
#include <vector>

namespace tarvex_test
{
struct HostServiceCalls
{
    // The string values of each sds_command call, in order ({"_menuload", path}).
    std::vector<std::vector<std::wstring>> commands;
    std::vector<std::wstring> menuCommands;
};

HostServiceCalls& RecordedHostServiceCalls();
} // namespace tarvex_test
