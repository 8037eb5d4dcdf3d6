/*
 * Runs a separate probe program that registers a temporary folder and a sleeping child for
 * cleanup, then signals it and checks what was cleaned up and how the probe ended. StartProbe
 * reads the probe's "ready" line through a pipe to learn the child's pid and the forked copy's
 * pid, and signals are sent only after that. Each parameter set names a probe mode, the signal to
 * send, the status WaitStatus should report, and whether the folder and child should be gone
 * afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "TestSupport.h"

// Passed to posix_spawn so the probe gets this process's environment.
extern char** environ;

namespace
{
// True while `pid` is a running (not a zombie) process.
bool Running(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The command name in parentheses can itself contain spaces or parentheses, so the search
    // starts from the last ')'. The state letter sits two characters after it: in "42 (a b) S 1
    // ...", close+2 is 'S'.
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

struct Probe
{
    pid_t pid = -1;
    pid_t child = -1;  // the sleeping child it registered
    pid_t forked = -1; // a copy of it forked without exec, or 0
};

// Starts the probe program and waits until it has registered everything.
Probe StartProbe(const std::filesystem::path& folder, const std::string& mode)
{
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The probe's standard output goes to the pipe's write end, and the read end is closed in the
    // probe so that only the parent reads.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = std::string(TARVEX_BIN_DIR) + "/signal_cleanup_probe";
    std::string folderArg = folder.string();
    std::vector<char*> args = {const_cast<char*>(program.c_str()), folderArg.data(),
                               const_cast<char*>(mode.c_str()), nullptr};
    Probe probe;
    EXPECT_EQ(posix_spawn(&probe.pid, program.c_str(), &actions, nullptr, args.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        text += c;
    ::close(out[0]);
    // Without a "ready" line, child stays -1 and the test stops at its ASSERT rather than
    // signalling an unknown process.
    if (text.rfind("ready ", 0) == 0)
        std::sscanf(text.c_str(), "ready %d %d", &probe.child, &probe.forked);
    return probe;
}

// The status a shell reports: the exit code, or 128 + the signal that ended the process.
int WaitStatus(pid_t pid)
{
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    // SIGTERM, for example, is 15, so a process ended by it gives 143.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

struct Case
{
    const char* mode;
    int signal;
    int expectedStatus;
    bool cleanedUp;
};

class SignalCleanup : public ::testing::TestWithParam<Case>
{
};

TEST_P(SignalCleanup, ActsOnLiveEntriesAndEndsWithTheSignal)
{
    const Case& c = GetParam();
    testsupport::TempFolder folder("signal");
    const Probe probe = StartProbe(folder.path(), c.mode);
    ASSERT_GT(probe.pid, 0);
    ASSERT_GT(probe.child, 0) << "the probe did not get ready";
    ASSERT_TRUE(Running(probe.child));
    if (probe.forked > 0)
    {
        // The forked copy inherited the entries and the handler: signalled, it leaves them alone.
        ASSERT_EQ(::kill(probe.forked, c.signal), 0);
        // Waits up to about 5 seconds for the forked copy to die before checking that it left the
        // folder and the child alone.
        for (int i = 0; i < 500 && Running(probe.forked); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(Running(probe.forked));
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "private" / "part.stl"));
        EXPECT_TRUE(Running(probe.child));
    }
    ASSERT_EQ(::kill(probe.pid, c.signal), 0);
    EXPECT_EQ(WaitStatus(probe.pid), c.expectedStatus);

    const auto privateFolder = folder.path() / "private";
    // Where cleanup is expected, both the file and the private folder itself must be gone;
    // otherwise both must remain.
    EXPECT_EQ(std::filesystem::exists(privateFolder / "part.stl"), !c.cleanedUp);
    EXPECT_EQ(std::filesystem::exists(privateFolder), !c.cleanedUp);
    bool childRunning = Running(probe.child);
    // A killed child may show for a moment before its new parent reaps it.
    for (int i = 0; i < 200 && c.cleanedUp && childRunning; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        childRunning = Running(probe.child);
    }
    // A child that is still alive after the wait is killed below, so no sleeping process outlives
    // a test that failed.
    EXPECT_EQ(childRunning, !c.cleanedUp);
    if (childRunning)
        ::kill(probe.child, SIGKILL);
}

// Only the "removed" and "own-handler" modes expect the folder and child to survive; the
// "own-handler" probe ends with exit code 3 instead of with the signal.
INSTANTIATE_TEST_SUITE_P(
    Signals, SignalCleanup,
    ::testing::Values(Case{"plain", SIGTERM, 128 + SIGTERM, true}, Case{"plain", SIGINT, 128 + SIGINT, true},
                      Case{"plain", SIGHUP, 128 + SIGHUP, true}, Case{"stale", SIGTERM, 128 + SIGTERM, true},
                      Case{"removed", SIGTERM, 128 + SIGTERM, false}, Case{"own-handler", SIGINT, 3, false},
                      Case{"forked", SIGTERM, 128 + SIGTERM, true}),
    [](const ::testing::TestParamInfo<Case>& info)
    {
        // googletest accepts only letters, digits and underscores in parameter names, so dashes in
        // the mode become underscores.
        std::string name = info.param.mode;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        const char* signal = info.param.signal == SIGTERM  ? "SIGTERM"
                             : info.param.signal == SIGINT ? "SIGINT"
                                                           : "SIGHUP";
        return name + "_" + signal;
    });
} // namespace
