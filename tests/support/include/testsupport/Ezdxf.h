#pragma once
// ezdxf, the independent DXF library that checks the drawings of the suites, as Debian packages it:
// a script that uses it runs under Debian's own interpreter, /usr/bin/python3, since the python3
// first on PATH may be another one that does not see the package.
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport
{
struct ScriptRun
{
    int exitCode = -1; // -1 when a signal ended the script
    std::string out;
    std::string err;
    std::string output; // standard output and standard error together, for messages
};

// Runs the Python script `script` with `arguments`, no shell in between.
ScriptRun RunEzdxf(const std::filesystem::path& script, const std::vector<std::string>& arguments);
} // namespace testsupport
