/*
 * Runs a program to completion through posix_spawn. Its input comes from a file and its output and
 * errors go to files in a temporary folder, which are read back once it exits. The program's
 * environment is the caller's, changed by the `environment` map. ChildrenOf and HasEnded read
 * /proc, so they only work on Linux.
 */
#include "testsupport/ProcessRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"

// The current process's environment, copied as the base of the child's.
extern char** environ;

namespace testsupport
{
ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::optional<std::string>>& environment,
                         const std::string& input)
{
    // The folder and its three files are removed when `capture` goes out of scope, after the
    // output has been read.
    TempFolder capture("tarvex-process");
    const std::string inPath = (capture.path() / "in").string();
    WriteFile(inPath, input);
    const std::string outPath = (capture.path() / "out").string();
    const std::string errPath = (capture.path() / "err").string();

    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
    {
        std::string variable = *entry;
        // An inherited variable is kept only when `environment` does not name it. A name mapped to
        // nullopt is therefore removed, and a name with a value is replaced.
        if (environment.count(variable.substr(0, variable.find('='))) == 0)
            variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (value)
            variables.push_back(name + "=" + *value);

    // argv and envp point into `arguments` and `variables`, so those must stay unchanged until
    // posix_spawn returns.
    std::vector<char*> argv, envp;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so arguments[0] must be a path such as "/usr/bin/python3".
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(spawned));

    int status = 0;
    // Waiting again after an interrupted call makes sure the child has really finished before its
    // files are read.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
        ;
    ProcessResult result;
    // A child killed by signal 9 reports 137.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

// Collects the children listed under every thread of `parent`. If the process does not exist, the
// list is empty.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    const std::filesystem::path tasks = "/proc/" + std::to_string(parent) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error))
    {
        std::ifstream list(task.path() / "children");
        for (pid_t child; list >> child;)
            children.push_back(child);
    }
    return children;
}

bool HasEnded(pid_t pid)
{
    // If the stat file cannot be read, the process counts as ended. A zombie, state Z, also counts
    // as ended.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    // "pid (name) state ...": the state follows the name's closing parenthesis.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}
} // namespace testsupport
