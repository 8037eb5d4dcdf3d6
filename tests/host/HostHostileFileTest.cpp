// The host program given files that would take a reading process down: it ends with a failure of
// its own, saves nothing and leaves nothing in the temporary folder.
#include <chrono>
#include <cerrno>
#include <map>
#include <optional>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "Cadhost.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/HostileFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/Files.h"
#include "testsupport/ProcessRunner.h"
#include "testsupport/TempFolder.h"

using namespace tarvex_test;
using namespace testsupport;

// The spawned host gets a copy of this environment list with XDG_CONFIG_HOME appended, so it sees
// the test's own variables plus its settings folder.
extern char** environ;

namespace
{
// One hostile file: a writer that creates it in the given folder and returns its path, the
// --surfaces value to import it with, and a text the host must print on either stream.
struct HostileRun
{
    const char* name;
    std::filesystem::path (*make)(const std::filesystem::path& folder);
    const char* surfaces;
    const char* reason;
};

// Lets gtest show a failing case as its name and surfaces value instead of the struct's raw bytes.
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
    // TMPDIR and temp both name this folder while the guards live, so any temporary file the host
    // or its reader makes lands where the last check can see it.
    TempFolder temporary("tarvex-temp");
    const EnvironmentGuard tmpdir("TMPDIR", temporary.path().c_str());
    const EnvironmentGuard temp("temp", temporary.path().c_str());
    const std::string input = c.make(work.path()).u8string();
    const std::string output = (work / "out.dxf").u8string();

    // The five-second limit is what makes LineToInfinity end; its expected reason quotes that same
    // value.
    const ProcessResult run = RunCadhost(
        {"import", input, "-o", output, "--surfaces", c.surfaces, "--time-limit", "5"}, work / "settings");
    EXPECT_NE(run.exitStatus, 0) << run.out << run.err;
    // Only a non-zero status below 128 passes both checks, so a run that merely succeeds or dies
    // still fails.
    EXPECT_LT(run.exitStatus, 128) << "the host itself died: " << run.err;
    // The reason is searched in standard output and error joined, so the host may report it on
    // either.
    EXPECT_NE((run.out + run.err).find(c.reason), std::string::npos) << run.out << run.err;
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

// Two cases share a name; the name function appends surfaces, e.g.
// CompositeCurvesNested10000Deep_mesh and _curves, keeping test names unique.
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
// A host importing a file that hangs its reader (a line to infinity), started without waiting for
// it, its output going to `out` and `err`.
class HangingImport
{
public:
    // Builds the argument and environment arrays, redirects the child's output and error through
    // file actions, and spawns the host without waiting; the 600-second limit keeps the host's own
    // timeout out of the way while the test signals it.
    HangingImport(const TempFolder& work, const std::string& out = "/dev/null",
                  const std::string& err = "/dev/null")
        : m_output((work / "out.dxf").u8string())
    {
        const std::string input = WriteIgesLineToInfinity(work.path()).u8string();
        const std::string settings = "XDG_CONFIG_HOME=" + (work / "settings").u8string();
        std::vector<std::string> arguments{CadhostPath(), "--batch",    "import", input,          "-o",
                                           m_output,      "--surfaces", "curves", "--time-limit", "600"};
        std::vector<char*> argv;
        // argv points into the strings in arguments, and environment into environ and settings;
        // posix_spawn copies them into the child, so they only need to live until it returns.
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
        // Both streams are opened in the child before it runs, created or truncated; with the
        // defaults they go to /dev/null.
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // Started records only that posix_spawn returned 0; Host and Wait are meaningful only when
        // it did.
        m_started = ::posix_spawn(&m_host, argv[0], &files, nullptr, argv.data(), environment.data()) == 0;
        posix_spawn_file_actions_destroy(&files);
    }

    bool Started() const { return m_started; }
    pid_t Host() const { return m_host; }
    const std::string& Output() const { return m_output; }

    // The host's workers, once one is seen and has had the time to get into the file; empty when
    // none came.
    std::vector<pid_t> Workers() const
    {
        std::vector<pid_t> workers;
        // Polls every 50 ms, up to 600 times (about 30 s), until the host has a child; after a
        // further 500 ms the children are read again, so the list returned may hold more than the
        // first sighting.
        for (int wait = 0; wait < 600 && workers.empty(); ++wait)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            workers = ChildrenOf(m_host);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return ChildrenOf(m_host);
    }

    // Waits for the host; its wait status.
    int Wait() const
    {
        int status = 0;
        // waitpid is repeated only when a signal interrupts it.
        while (::waitpid(m_host, &status, 0) < 0 && errno == EINTR)
            ;
        return status;
    }

private:
    // The path the host is told to save to; the tests check it never appears.
    std::string m_output;
    pid_t m_host = 0;
    bool m_started = false;
};

class InterruptedImport : public testing::TestWithParam<int>
{
};

// Ctrl+C, a terminate request or a hang-up while a file is read: the host ends by the signal and
// its worker goes with it.
TEST_P(InterruptedImport, StopsTheWorkerToo)
{
    TempFolder work;
    const HangingImport import(work);
    ASSERT_TRUE(import.Started());
    const std::vector<pid_t> workers = import.Workers();
    ASSERT_FALSE(workers.empty()) << "no worker was seen";
    ::kill(import.Host(), GetParam());
    const int status = import.Wait();
    // The host must be ended by the very signal sent, not exit with a status of its own.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam()) << status;
    for (const pid_t worker : workers)
    {
        bool gone = false;
        // Each worker gets up to 100 polls 50 ms apart, about five seconds, to end.
        for (int wait = 0; wait < 100 && !gone; ++wait)
        {
            gone = testsupport::HasEnded(worker);
            if (!gone)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(gone) << "the worker " << worker << " outlived the host";
    }
    EXPECT_FALSE(std::filesystem::exists(import.Output()));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedImport, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             // Any value other than SIGINT or SIGTERM is named SIGHUP, which holds
                             // for the three values instantiated.
                             return info.param == SIGINT    ? "SIGINT"
                                    : info.param == SIGTERM ? "SIGTERM"
                                                            : "SIGHUP";
                         });

// A signal sent to every worker and the tail the failure line must end with, including the closing
// ")]".
struct KilledWorker
{
    const char* name;
    int signal;
    const char* reason;
};

class WorkerKilledFromOutside : public testing::TestWithParam<KilledWorker>
{
};

// Regression: a worker killed by someone else was reported as "not enough memory", and one sent a
// segmentation fault as a file that holds no geometry.
TEST_P(WorkerKilledFromOutside, IsReportedForWhatIsKnown)
{
    TempFolder work;
    const std::string out = (work / "out.txt").u8string();
    const std::string err = (work / "err.txt").u8string();
    const HangingImport import(work, out, err);
    ASSERT_TRUE(import.Started());
    const std::vector<pid_t> workers = import.Workers();
    ASSERT_FALSE(workers.empty()) << "no worker was seen";
    // The one reading and the spare beside it.
    for (const pid_t worker : workers)
        ::kill(worker, GetParam().signal);
    const int status = import.Wait();
    // Asserted first so that WEXITSTATUS is never read from the status of a host ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status)) << "the host itself died: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string report = ReadFile(out);
    EXPECT_NE(report.find("Failure [Unable to read file: "), std::string::npos) << report;
    EXPECT_NE(report.find(GetParam().reason), std::string::npos) << report << ReadFile(err);
    EXPECT_FALSE(std::filesystem::exists(import.Output()));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, WorkerKilledFromOutside,
    testing::Values(KilledWorker{"SIGKILL", SIGKILL, "(the reader was killed (signal 9))]"},
                    KilledWorker{"SIGTERM", SIGTERM, "(the reader was killed (signal 15))]"},
                    KilledWorker{"SIGSEGV", SIGSEGV, "(the reader crashed on this file)]"}),
    [](const testing::TestParamInfo<KilledWorker>& info) { return info.param.name; });

// Regression: a memory limit too small ended as "it is not a valid STEP file", or as faces that
// "could not be meshed", with status 0.
TEST(MemoryLimit, RunningOutOfItIsToldWithTheLimitAndHowToRaiseIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // GCC marks sanitizer builds with __SANITIZE_ADDRESS__ or __SANITIZE_THREAD__, Clang through
    // __has_feature; the nested #if keeps __has_feature out of compilers that lack it.
    GTEST_SKIP() << "sanitizer builds leave the worker without a memory limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "sanitizer builds leave the worker without a memory limit";
#endif
#endif
    TempFolder work;
    const std::string cylinders = (work / "cylinders.step").u8string();
    WriteCylindersFile(cylinders, 600);
    // The limit is given in MB, as the expected message states: 64 here.
    const std::map<std::string, std::optional<std::string>> limit = {
        {"XDG_CONFIG_HOME", (work / "settings").u8string()}, {"TARVEX_MEMORY_LIMIT", "64"}};
    const std::string output = (work / "out.dxf").u8string();
    const std::string tooSmall = "ran out of memory: its limit is 64 MB, set by TARVEX_MEMORY_LIMIT; set "
                                 "TARVEX_MEMORY_LIMIT to more MB to raise it";
    ProcessResult run = RunProcess(
        {CadhostPath(), "--batch", "import", cylinders, "-o", output, "--surfaces", "curves"}, limit);
    EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
    // The reader's text is wrapped in the failure line, e.g. "Failure [Unable to read file: <path>
    // (the reader ran out of memory: its limit is 64 MB, ...)]".
    EXPECT_NE(run.out.find("Failure [Unable to read file: " + cylinders + " (the reader " + tooSmall + ")]"),
              std::string::npos)
        << run.out;
    EXPECT_FALSE(std::filesystem::exists(output));

    // The bearing reads in that much, and its meshing does not: whatever is left out says why.
    run = RunProcess({CadhostPath(), "--batch", "import", SampleFile("iges/bearing.iges").u8string(), "-o",
                      output, "--surfaces", "mesh"},
                     limit);
    // The exit status of this run is not checked: only that running out is never called "no
    // surface could be meshed", and that anything left out carries the mesher's same limit text.
    EXPECT_EQ(run.err.find("no surface could be meshed"), std::string::npos) << run.err;
    if (run.err.find("left out") != std::string::npos)
    {
        EXPECT_NE(run.err.find("the mesher " + tooSmall), std::string::npos) << run.err;
    }
}
} // namespace
