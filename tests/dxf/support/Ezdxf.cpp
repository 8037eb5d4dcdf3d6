#include "Ezdxf.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace dxftest
{
namespace
{
std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}
} // namespace

ScriptRun RunEzdxfScript(const std::string& script, const std::vector<std::string>& arguments)
{
    // Debian's interpreter: the python3 first on PATH may not see the ezdxf package.
    std::string command =
        "/usr/bin/python3 " + quoted(std::string(TARVEX_SOURCE_DIR) + "/tests/dxf/ezdxf/" + script);
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    command += " 2>&1";
    ScriptRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 65536> buffer;
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
} // namespace dxftest
