#include "Ezdxf.h"

#include "testsupport/ProcessRunner.h"

namespace dxftest
{
ScriptRun RunEzdxfScript(const std::string& script, const std::vector<std::string>& arguments)
{
    // Debian's interpreter: the python3 first on PATH may not see the ezdxf package.
    std::vector<std::string> command = {"/usr/bin/python3",
                                        std::string(TARVEX_SOURCE_DIR) + "/tests/dxf/ezdxf/" + script};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const testsupport::ProcessResult result = testsupport::RunProcess(command);
    ScriptRun run;
    run.output = result.out + result.err;
    run.exitCode = result.exitStatus < 128 ? result.exitStatus : -1;
    return run;
}
} // namespace dxftest
