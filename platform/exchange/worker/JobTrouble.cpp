#include "JobTrouble.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>

#include "ProcessBounds.h"
#include "WorkerFrames.h"

namespace
{
// Allocations and thread starts that failed for want of memory.
std::atomic<std::uint64_t> g_failedAllocations{0};
volatile std::sig_atomic_t g_signals = 0;
struct sigaction g_converting[NSIG];

void Note(int signal, siginfo_t* info, void* context)
{
    g_signals = g_signals + 1;
    const struct sigaction& converting = g_converting[signal];
    if (converting.sa_flags & SA_SIGINFO)
        converting.sa_sigaction(signal, info, context);
    else if (converting.sa_handler != SIG_DFL && converting.sa_handler != SIG_IGN)
        converting.sa_handler(signal);
    else
    {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}
} // namespace

#if !TARVEX_WORKER_SANITIZED
// The C library's allocator, counting its failures: every allocation of the process, OpenCASCADE's
// and operator new's among them, comes here. A sanitizer brings its own allocator instead. Seen by
// every library of the process, whatever visibility this program is built with.
#define TARVEX_EXPORTED __attribute__((visibility("default")))
extern "C"
{
    void* __libc_malloc(std::size_t bytes);
    void* __libc_calloc(std::size_t count, std::size_t bytes);
    void* __libc_realloc(void* memory, std::size_t bytes);

    TARVEX_EXPORTED void* malloc(std::size_t bytes)
    {
        void* memory = __libc_malloc(bytes);
        if (!memory)
            g_failedAllocations.fetch_add(1, std::memory_order_relaxed);
        return memory;
    }

    TARVEX_EXPORTED void* calloc(std::size_t count, std::size_t bytes)
    {
        void* memory = __libc_calloc(count, bytes);
        if (!memory && count != 0 && bytes != 0)
            g_failedAllocations.fetch_add(1, std::memory_order_relaxed);
        return memory;
    }

    TARVEX_EXPORTED void* realloc(void* memory, std::size_t bytes)
    {
        void* moved = __libc_realloc(memory, bytes);
        if (!moved && bytes != 0)
            g_failedAllocations.fetch_add(1, std::memory_order_relaxed);
        return moved;
    }

    // A thread's stack is mapped outside the allocator: the mesher's threads fail to start first.
    TARVEX_EXPORTED int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                       void* (*start)(void*), void* argument)
    {
        using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
        static const Create create = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
        const int error = create ? create(thread, attributes, start, argument) : EAGAIN;
        if (error == EAGAIN || error == ENOMEM)
            g_failedAllocations.fetch_add(1, std::memory_order_relaxed);
        return error;
    }
}
#endif

namespace
{
// An exception that nothing caught ends the process: as out of memory when it came of that.
[[noreturn]] void Terminate()
{
    bool memory = g_failedAllocations.load() != 0;
    if (const std::exception_ptr current = std::current_exception())
    {
        try
        {
            std::rethrow_exception(current);
        }
        catch (const std::bad_alloc&)
        {
            memory = true;
        }
        catch (const std::system_error& error)
        {
            memory = memory || error.code() == std::errc::resource_unavailable_try_again ||
                     error.code() == std::errc::not_enough_memory;
        }
        catch (...)
        {
        }
    }
    if (memory)
        ::_exit(exchange::kOutOfMemoryExitStatus);
    std::abort();
}

// The C library aborts on a heap that OpenCASCADE damaged after an allocation it did not check: a
// crash that came of running out of memory. Any other abort goes on as one.
void Aborting(int)
{
    if (g_failedAllocations.load() != 0)
        ::_exit(exchange::kOutOfMemoryExitStatus);
}
} // namespace

namespace exchange
{
void WatchForTrouble()
{
    std::set_terminate(Terminate);
    struct sigaction aborting
    {
    };
    aborting.sa_handler = Aborting;
    ::sigaction(SIGABRT, &aborting, nullptr);
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE})
    {
        if (::sigaction(signal, nullptr, &g_converting[signal]) != 0)
            continue;
        struct sigaction noting = g_converting[signal];
        noting.sa_sigaction = Note;
        noting.sa_flags |= SA_SIGINFO;
        ::sigaction(signal, &noting, nullptr);
    }
}

JobTrouble::JobTrouble()
    : m_failedAllocations(g_failedAllocations.load()), m_signals(static_cast<std::uint64_t>(g_signals))
{
}

bool JobTrouble::RanOutOfMemory() const
{
    return g_failedAllocations.load() != m_failedAllocations;
}

bool JobTrouble::Crashed() const
{
    return static_cast<std::uint64_t>(g_signals) != m_signals;
}

bool AddressSpaceLeft(std::size_t bytes)
{
    void* reserved = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED)
        return false;
    ::munmap(reserved, bytes);
    return true;
}
} // namespace exchange
