// A process that registers a file, its folder and a sleeping child for cleanup, says so on standard
// output ("ready <child pid>") and waits for a signal. Usage: signal_cleanup_probe FOLDER MODE, where
// MODE is
//   plain        registered while other threads register and end entries of their own;
//   removed      the registrations ended again before the signal;
//   stale        a handle ended twice, its slot reused in between by the real registration;
//   own-handler  the program handles the signals itself (exits 3) before registering;
//   forked       as plain, and a child forked without exec waits too ("ready <pid> <forked pid>").
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "framework/SignalCleanup.h"

extern char** environ;

namespace
{
extern "C" void ExitThree(int)
{
    _exit(3);
}

// Registrations that come and go on other threads meanwhile.
void Churn()
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [t]
            {
                for (int i = 0; i < 5000; ++i)
                {
                    const int handle = framework::AddCleanupFile("/nonexistent/churn" + std::to_string(t));
                    if (handle < 0)
                        std::abort();
                    framework::RemoveCleanup(handle);
                }
            });
    for (auto& thread : threads)
        thread.join();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string folder = std::string(argv[1]) + "/private";
    const std::string file = folder + "/part.stl";
    const std::string mode = argv[2];
    if (mode == "own-handler")
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signal, ExitThree);
    if (::mkdir(folder.c_str(), 0700) != 0)
        return 2;
    std::ofstream(file) << "solid x\nendsolid x\n";
    char sleepProgram[] = "sleep";
    char forever[] = "600";
    char* sleepArgs[] = {sleepProgram, forever, nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "sleep", nullptr, nullptr, sleepArgs, environ) != 0)
        return 2;

    if (mode == "stale")
    {
        const int stale = framework::AddCleanupFile("/nonexistent/stale");
        framework::RemoveCleanup(stale);
        framework::AddCleanupFile(file);
        framework::RemoveCleanup(stale);
    }
    else
    {
        std::thread churn;
        if (mode == "plain" || mode == "forked")
            churn = std::thread(Churn);
        const int handles[] = {framework::AddCleanupFolder(folder), framework::AddCleanupFile(file),
                               framework::AddCleanupProcess(child)};
        if (churn.joinable())
            churn.join();
        for (int handle : handles)
        {
            if (handle < 0)
                return 2;
            if (mode == "removed")
                framework::RemoveCleanup(handle);
        }
    }
    if (mode == "stale")
        framework::AddCleanupFolder(folder), framework::AddCleanupProcess(child);
    pid_t forked = 0;
    if (mode == "forked")
    {
        std::fflush(stdout);
        forked = ::fork();
        if (forked == 0)
            for (;;)
                ::pause();
    }
    std::printf("ready %d %d\n", static_cast<int>(child), static_cast<int>(forked));
    std::fflush(stdout);
    for (;;)
        ::pause();
}
