#include "Cadhost.h"

#include <regex>

using namespace testsupport;

namespace tarvex_test
{
std::string CadhostPath()
{
    return std::string(TARVEX_BIN_DIR) + "/cadhost";
}

ProcessResult RunCadhost(const std::vector<std::string>& arguments, const std::filesystem::path& settings,
                         const std::string& input)
{
    std::vector<std::string> command = {CadhostPath(), "--batch"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProcess(command, {{"XDG_CONFIG_HOME", settings.string()}}, input);
}

long ImportedCount(const std::string& output)
{
    static const std::regex kReport("Successfully imported (\\d+) objects\n");
    std::smatch match;
    if (!std::regex_search(output, match, kReport))
        return -1;
    return std::stol(match[1].str());
}
} // namespace tarvex_test
