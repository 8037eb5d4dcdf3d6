/*
 * Runs a Python script through /usr/bin/python3 and turns the process result into a ScriptRun.
 */
#include "testsupport/Ezdxf.h"

#include "testsupport/ProcessRunner.h"

namespace testsupport
{
ScriptRun RunEzdxf(const std::filesystem::path& script, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command = {"/usr/bin/python3", script.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ProcessResult result = RunProcess(command);
    ScriptRun run;
    // RunProcess reports a death by signal as 128 + the signal number. Any status of 128 or more,
    // including a plain exit with such a code, becomes -1.
    run.exitCode = result.exitStatus < 128 ? result.exitStatus : -1;
    run.out = result.out;
    run.err = result.err;
    // Standard output followed by standard error, not interleaved in the order they were written.
    run.output = result.out + result.err;
    return run;
}
} // namespace testsupport
