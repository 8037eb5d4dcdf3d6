#pragma once
// ezdxf, the independent DXF library, run as Debian's Python module on the scripts of this
// folder.
#include <string>
#include <vector>

namespace dxftest
{
struct ScriptRun
{
    int exitCode = -1;
    // Standard output and standard error together.
    std::string output;
};

// Runs tests/dxf/ezdxf/<script> with the arguments under /usr/bin/python3.
ScriptRun RunEzdxfScript(const std::string& script, const std::vector<std::string>& arguments);
} // namespace dxftest
