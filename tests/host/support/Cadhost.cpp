/*
 * Runs the cadhost program for the host tests and reads what it prints. RunCadhost runs it to the
 * end in batch mode, with XDG_CONFIG_HOME pointing at the test's own settings folder.
 * CatchSaveUnderWay instead starts it in the background, with its output discarded and its errors
 * sent to a file. It then polls the output folder until a temporary save file of a given size
 * appears, and hands back the process while it is still running. ImportedCount reads the object
 * count from the success report.
 */
#include "Cadhost.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <regex>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "testsupport/Files.h"

using namespace testsupport;
namespace fs = std::filesystem;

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

namespace
{
pid_t StartCadhost(const std::vector<std::string>& arguments, const fs::path& settings,
                   const std::string& errors)
{
    std::vector<std::string> argv = {CadhostPath(), "--batch"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // argp points into the strings of argv, so argv must stay alive and unchanged until
    // posix_spawn has returned.
    std::vector<char*> argp;
    for (std::string& argument : argv)
        argp.push_back(argument.data());
    argp.push_back(nullptr);
    std::string configuration = "XDG_CONFIG_HOME=" + settings.string();
    std::string path = "PATH=/usr/bin:/bin";
    // The child gets only these two variables, so nothing else from the test's environment reaches
    // it.
    std::vector<char*> envp = {configuration.data(), path.data(), nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stops, signal);
    // POSIX_SPAWN_SETSIGDEF puts SIGINT, SIGTERM and SIGHUP back to their default action in the
    // child, so an "ignore" setting inherited from the test runner does not carry over.
    posix_spawnattr_setsigdefault(&attributes, &stops);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argp[0], &actions, &attributes, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        throw std::runtime_error("cannot start cadhost");
    return pid;
}

// The temporary save file in `folder` holding at least `bytes` bytes; empty for none.
fs::path temporaryFile(const fs::path& folder, std::uintmax_t bytes)
{
    std::error_code error;
    // The error_code overloads keep a folder or file that cannot be read from throwing. file_size
    // returns the largest uintmax_t on error, which is why the size test also checks !error, for
    // example when the file vanishes between listing and sizing.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind(".~dxf", 0) == 0 &&
            fs::file_size(entry.path(), error) >= bytes && !error)
            return entry.path();
    return {};
}
} // namespace

SaveUnderWay CatchSaveUnderWay(const std::vector<std::string>& arguments, const fs::path& settings,
                               const std::string& errors, const fs::path& folder, std::uintmax_t bytes,
                               const std::function<void()>& prepare)
{
    SaveUnderWay caught;
    // Each attempt first calls prepare, for example to put back the earlier drawing. It then polls
    // every 100 µs for up to two minutes. A run that saved and exited 0 before its temporary file
    // was seen simply leads to another attempt.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        prepare();
        const pid_t pid = StartCadhost(arguments, settings, errors);
        int status = 0;
        bool ended = false;
        for (auto start = std::chrono::steady_clock::now();
             !ended && std::chrono::steady_clock::now() - start < std::chrono::minutes(2);)
        {
            caught.temporary = temporaryFile(folder, bytes);
            if (!caught.temporary.empty())
            {
                caught.pid = pid;
                return caught;
            }
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // A run that hangs is killed and reaped before the next attempt, so no child is left
        // behind.
        if (!ended)
        {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            caught.failure = "status " + std::to_string(status) + ": " + ReadFile(errors);
            return caught;
        }
    }
    caught.failure = "the save was never caught under way";
    return caught;
}

long ImportedCount(const std::string& output)
{
    // The trailing newline is required. "Successfully imported 12 objects\n" gives 12; output
    // without such a report gives -1.
    static const std::regex kReport("Successfully imported (\\d+) objects\n");
    std::smatch match;
    if (!std::regex_search(output, match, kReport))
        return -1;
    return std::stol(match[1].str());
}
} // namespace tarvex_test
