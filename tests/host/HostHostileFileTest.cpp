// The host program given files that would take a reading process down: it ends with a failure of
// its own, saves nothing and leaves nothing in the temporary folder.
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Cadhost.h"
#include "testsupport/HostileFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/ProcessRunner.h"
#include "testsupport/TempFolder.h"

using namespace tarvex_test;
using namespace testsupport;

extern char** environ;

namespace
{
struct HostileRun
{
    const char* name;
    std::filesystem::path (*make)(const std::filesystem::path& folder);
    const char* surfaces;
    const char* reason;
};

void PrintTo(const HostileRun& c, std::ostream* out)
{
    *out << c.name << " " << c.surfaces;
}

class HostileFileImport : public testing::TestWithParam<HostileRun>
{
};

TEST_P(HostileFileImport, FailsSavesNothingAndLeavesNothingBehind)
{
    const HostileRun& c = GetParam();
    TempFolder work;
    TempFolder temporary("tarvex-temp");
    const EnvironmentGuard tmpdir("TMPDIR", temporary.path().c_str());
    const EnvironmentGuard temp("temp", temporary.path().c_str());
    const std::string input = c.make(work.path()).u8string();
    const std::string output = (work / "out.dxf").u8string();

    const ProcessResult run = RunCadhost(
        {"import", input, "-o", output, "--surfaces", c.surfaces, "--time-limit", "5"}, work / "settings");
    EXPECT_NE(run.exitStatus, 0) << run.out << run.err;
    EXPECT_LT(run.exitStatus, 128) << "the host itself died: " << run.err;
    EXPECT_NE((run.out + run.err).find(c.reason), std::string::npos) << run.out << run.err;
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileImport,
    testing::Values(HostileRun{"CompositeCurvesNested10000Deep", WriteIgesCompositeCurvesNested10000, "mesh",
                               "the reader crashed on this file"},
                    HostileRun{"CompositeCurvesNested10000Deep", WriteIgesCompositeCurvesNested10000,
                               "curves", "the reader crashed on this file"},
                    HostileRun{"LineToInfinity", WriteIgesLineToInfinity, "curves",
                               "reading took longer than 5 s"},
                    HostileRun{"StepOrientedEdgeOfItself", WriteStepOrientedEdgeOfItself, "mesh",
                               "the reader crashed on this file"}),
    [](const testing::TestParamInfo<HostileRun>& info)
    { return std::string(info.param.name) + "_" + info.param.surfaces; });
} // namespace

namespace
{
class InterruptedImport : public testing::TestWithParam<int>
{
};

// Ctrl+C, a terminate request or a hang-up while a file is read: the host ends by the signal and
// its worker goes with it.
TEST_P(InterruptedImport, StopsTheWorkerToo)
{
    TempFolder work;
    const std::string input = WriteIgesLineToInfinity(work.path()).u8string();
    const std::string output = (work / "out.dxf").u8string();
    const std::string settings = "XDG_CONFIG_HOME=" + (work / "settings").u8string();
    std::vector<std::string> arguments{CadhostPath(), "--batch", "import",       input,
                                       "-o",          output,    "--time-limit", "600"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(const_cast<char*>(settings.c_str()));
    environment.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t host = 0;
    ASSERT_EQ(::posix_spawn(&host, argv[0], &files, nullptr, argv.data(), environment.data()), 0);
    posix_spawn_file_actions_destroy(&files);

    std::vector<pid_t> workers;
    for (int wait = 0; wait < 600 && workers.empty(); ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        workers = testsupport::ChildrenOf(host);
    }
    ASSERT_FALSE(workers.empty()) << "no worker was seen";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(host, GetParam());
    int status = 0;
    ASSERT_EQ(::waitpid(host, &status, 0), host);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    for (const pid_t worker : workers)
    {
        bool gone = false;
        for (int wait = 0; wait < 100 && !gone; ++wait)
        {
            gone = testsupport::HasEnded(worker);
            if (!gone)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(gone) << "the worker " << worker << " outlived the host";
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedImport, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == SIGINT    ? "SIGINT"
                                    : info.param == SIGTERM ? "SIGTERM"
                                                            : "SIGHUP";
                         });
} // namespace
