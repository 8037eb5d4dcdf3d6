#include "framework/SignalCleanup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

namespace framework
{
namespace
{
enum class Kind : int
{
    File,
    Folder,
    Process
};

// A slot's word holds its generation and its state, so that a stale handle (its slot since freed
// and reused) can never end someone else's registration. States: Free -> Filling (the one thread
// registering) -> Live -> Free (RemoveCleanup), or Live -> Acting (taken by the signal handler).
enum State : int
{
    Free = 0,
    Filling = 1,
    Live = 2,
    Acting = 3
};
constexpr int kStateBits = 2;
constexpr int kStateMask = (1 << kStateBits) - 1;
constexpr int kSlots = 128;
constexpr int kGenerations = 1 << 22; // kGenerations * kSlots and kGenerations << kStateBits fit an int

struct Entry
{
    std::atomic<int> word{0};
    Kind kind = Kind::File;
    pid_t pid = 0;
    pid_t registeredBy = 0; // a forked child that inherits the table leaves its parent's entries alone
    char path[PATH_MAX] = {};
};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs lock-free atomics");

Entry g_entries[kSlots];
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

int StateOf(int word)
{
    return word & kStateMask;
}

int GenerationOf(int word)
{
    return word >> kStateBits;
}

// Async-signal-safe: only atomics, system calls and the stack.
extern "C" void OnTerminatingSignal(int signal)
{
    const int savedErrno = errno;
    const pid_t self = ::getpid();
    int taken[kSlots];
    int count = 0;
    for (int i = 0; i < kSlots; ++i)
    {
        int word = g_entries[i].word.load(std::memory_order_acquire);
        if (StateOf(word) == Live && g_entries[i].registeredBy == self &&
            g_entries[i].word.compare_exchange_strong(word, (word & ~kStateMask) | Acting,
                                                      std::memory_order_acq_rel))
            taken[count++] = i;
    }
    // Processes first, so that none of them writes another file; then files; then the folders
    // that held them, in passes until none goes, so nested folders go whatever their order.
    for (int k = 0; k < count; ++k)
    {
        const Entry& entry = g_entries[taken[k]];
        if (entry.kind != Kind::Process)
            continue;
        if (::kill(entry.pid, SIGKILL) == 0)
            while (::waitpid(entry.pid, nullptr, 0) == -1 && errno == EINTR)
                ; // not a child of ours: ECHILD, nothing to wait for
    }
    for (int k = 0; k < count; ++k)
        if (g_entries[taken[k]].kind == Kind::File)
            ::unlink(g_entries[taken[k]].path);
    bool removed[kSlots] = {};
    for (bool progress = true; progress;)
    {
        progress = false;
        for (int k = 0; k < count; ++k)
            if (g_entries[taken[k]].kind == Kind::Folder && !removed[k] &&
                ::rmdir(g_entries[taken[k]].path) == 0)
                removed[k] = progress = true;
    }
    struct sigaction byDefault
    {
    };
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    errno = savedErrno;
    // Blocked while this handler runs; delivered with the default action as soon as it returns.
    ::raise(signal);
}

void InstallHandlers()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       struct sigaction action
                       {
                       };
                       action.sa_handler = OnTerminatingSignal;
                       sigemptyset(&action.sa_mask);
                       for (int signal : kSignals)
                           sigaddset(&action.sa_mask, signal);
                       action.sa_flags = SA_RESTART;
                       for (int signal : kSignals)
                       {
                           struct sigaction current
                           {
                           };
                           if (::sigaction(signal, nullptr, &current) == 0 &&
                               !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL)
                               ::sigaction(signal, &action, nullptr);
                       }
                   });
}

int Register(Kind kind, const std::string& path, pid_t pid)
{
    if (kind == Kind::Process
            ? pid <= 0
            : (path.empty() || path.size() >= PATH_MAX || path.find('\0') != std::string::npos))
        return -1;
    InstallHandlers();
    for (int i = 0; i < kSlots; ++i)
    {
        Entry& entry = g_entries[i];
        int word = entry.word.load(std::memory_order_relaxed);
        if (StateOf(word) != Free)
            continue;
        const int generation = (GenerationOf(word) + 1) % kGenerations;
        if (!entry.word.compare_exchange_strong(word, (generation << kStateBits) | Filling,
                                                std::memory_order_acquire))
            continue;
        entry.kind = kind;
        entry.pid = pid;
        entry.registeredBy = ::getpid();
        std::memcpy(entry.path, path.c_str(), path.size() + 1);
        entry.word.store((generation << kStateBits) | Live, std::memory_order_release);
        return generation * kSlots + i;
    }
    return -1;
}
} // namespace

int AddCleanupFile(const std::string& path)
{
    return Register(Kind::File, path, 0);
}

int AddCleanupFolder(const std::string& path)
{
    return Register(Kind::Folder, path, 0);
}

int AddCleanupProcess(pid_t pid)
{
    return Register(Kind::Process, std::string(), pid);
}

void RemoveCleanup(int handle)
{
    if (handle < 0)
        return;
    Entry& entry = g_entries[handle % kSlots];
    int live = ((handle / kSlots) << kStateBits) | Live;
    entry.word.compare_exchange_strong(live, (live & ~kStateMask) | Free, std::memory_order_acq_rel);
}
} // namespace framework
