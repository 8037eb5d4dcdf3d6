#include "ProcessBounds.h"

#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace exchange
{
namespace
{
constexpr bool kSanitized = TARVEX_WORKER_SANITIZED;

struct Job
{
    void (*run)(void*);
    void* argument;
};

void* RunJob(void* job)
{
    static_cast<Job*>(job)->run(static_cast<Job*>(job)->argument);
    return nullptr;
}
} // namespace

void EndWithHost(pid_t host)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The host may have gone between starting us and the line above.
    if (::getppid() != host)
        ::_exit(1);
}

void LimitMemory(std::size_t megabytes)
{
    if (kSanitized || megabytes == 0)
        return;
    const rlim_t bytes = static_cast<rlim_t>(megabytes) << 20;
    struct rlimit limit
    {
    };
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && (limit.rlim_max == RLIM_INFINITY || bytes < limit.rlim_max))
    {
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_AS, &limit);
    }
}

void RunWithStack(std::size_t bytes, void (*job)(void*), void* argument)
{
    // The main thread's stack grows on demand up to the soft limit, whatever it was when the
    // program started: the kernel keeps at least 128 MiB free below it.
    struct rlimit stack
    {
    };
    if (::getrlimit(RLIMIT_STACK, &stack) == 0 &&
        (stack.rlim_max == RLIM_INFINITY || stack.rlim_max >= bytes))
    {
        stack.rlim_cur = static_cast<rlim_t>(bytes);
        if (::setrlimit(RLIMIT_STACK, &stack) == 0)
        {
            job(argument);
            return;
        }
    }
    Job work{job, argument};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, RunJob, &work) != 0)
        RunJob(&work); // no thread to be had: the job runs on what this one has
    else
        pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
} // namespace exchange
