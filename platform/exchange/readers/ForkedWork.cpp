#include "ForkedWork.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace exchange
{
namespace
{
struct Child
{
    int slice = -1;
    pid_t pid = -1;
    int fd = -1; // the end of its pipe this process reads
    std::string bytes;
};

// The address space this process maps now.
std::uint64_t MappedBytes()
{
    unsigned long long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

struct Work
{
    const std::function<std::string(int)>* work;
    int slice;
    std::string bytes;
    bool done;
};

void* DoWork(void* argument)
{
    Work& job = *static_cast<Work*>(argument);
    try
    {
        job.bytes = (*job.work)(job.slice);
        job.done = true;
    }
    catch (...)
    {
    }
    return nullptr;
}

bool RunOnThread(Work& job)
{
    struct rlimit stack
    {
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY)
        pthread_attr_setstacksize(&attributes, static_cast<std::size_t>(stack.rlim_cur));
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, DoWork, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        return false;
    pthread_join(thread, nullptr);
    return job.done;
}

// A child's life: it ends with its parent, leaves the socket to the library alone (the library
// takes its closing for the end of the worker), may map no more than its part of what the memory
// limit left its parent, does its slice and writes the bytes with their length in front.
[[noreturn]] void RunChild(int slice, int atOnce, int fd, pid_t parent, std::uint64_t mappedAtFork,
                           const std::function<std::string(int)>& work)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(1);
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0)
        ::_exit(1);
    ::close(nothing);
    struct rlimit limit
    {
    };
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur > mappedAtFork)
    {
        limit.rlim_cur = mappedAtFork + (limit.rlim_cur - mappedAtFork) / static_cast<rlim_t>(atOnce);
        ::setrlimit(RLIMIT_AS, &limit);
    }
    // The work runs on a thread of its own, with the stack this one has: the allocator gives a new
    // thread an arena of its own, so that what the work allocates takes fresh pages, not the free
    // gaps of the parent's heap (each page of which it would copy).
    Work job{&work, slice, {}, false};
    if (!RunOnThread(job))
        ::_exit(1);
    const std::string& bytes = job.bytes;
    const std::uint64_t size = bytes.size();
    const bool written = WriteAll(fd, reinterpret_cast<const char*>(&size), sizeof size) &&
                         WriteAll(fd, bytes.data(), bytes.size());
    // No exit handlers and no flush of buffers: they are the parent's.
    ::_exit(written ? 0 : 1);
}

// Starts the child of `slice`; false when it cannot be had.
bool Start(int slice, int atOnce, std::vector<Child>& running, const std::function<std::string(int)>& work)
{
    const pid_t parent = ::getpid();
    const std::uint64_t mapped = MappedBytes();
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(pipe[0]);
        for (const Child& other : running)
            ::close(other.fd);
        RunChild(slice, atOnce, pipe[1], parent, mapped, work);
    }
    ::close(pipe[1]);
    if (pid < 0)
    {
        ::close(pipe[0]);
        return false;
    }
    running.push_back(Child{slice, pid, pipe[0], {}});
    return true;
}

// Waits for a child that has closed its pipe or is being stopped; true when it ended its work.
bool Reap(const Child& child)
{
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The bytes a child wrote, without their length; false when they did not all come.
bool Whole(std::string& bytes)
{
    std::uint64_t size = 0;
    if (bytes.size() < sizeof size)
        return false;
    std::memcpy(&size, bytes.data(), sizeof size);
    if (size != bytes.size() - sizeof size)
        return false;
    bytes.erase(0, sizeof size);
    return true;
}

void StopAll(std::vector<Child>& running)
{
    for (Child& child : running)
    {
        ::kill(child.pid, SIGKILL);
        ::close(child.fd);
        Reap(child);
    }
    running.clear();
}
} // namespace

int UsableCpus()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
}

bool ForkedWork(int slices, int atOnce, const std::function<std::string(int)>& work,
                const std::function<bool(int, std::string)>& take)
{
    std::vector<Child> running;
    std::vector<char> buffer(1 << 16);
    int next = 0;
    while (next < slices || !running.empty())
    {
        while (next < slices && static_cast<int>(running.size()) < atOnce)
            if (!Start(next++, atOnce, running, work))
            {
                StopAll(running);
                return false;
            }
        std::vector<pollfd> waiting;
        for (const Child& child : running)
            waiting.push_back(pollfd{child.fd, POLLIN, 0});
        if (::poll(waiting.data(), waiting.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            StopAll(running);
            return false;
        }
        for (std::size_t w = waiting.size(); w-- > 0;)
        {
            if (waiting[w].revents == 0)
                continue;
            Child& child = running[w];
            const ssize_t got = ::read(child.fd, buffer.data(), buffer.size());
            if (got > 0)
            {
                child.bytes.append(buffer.data(), static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            ::close(child.fd);
            Child ended = std::move(child);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(w));
            if (!Reap(ended) || !Whole(ended.bytes) || !take(ended.slice, std::move(ended.bytes)))
            {
                StopAll(running);
                return false;
            }
        }
    }
    return true;
}
} // namespace exchange
