#include "WorkerProcess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <type_traits>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ModuleFiles.h"
#include "ReadingWatch.h"
#include "WorkerLimits.h"
#include "exchange/QVLSTL2.h"
#include "framework/Module.h"
#include "framework/SignalCleanup.h"
#include "framework/WideFormat.h"

extern char** environ;

namespace exchange
{
namespace
{
constexpr char kProgramName[] = "tarvex-exchange-worker";
using Clock = std::chrono::steady_clock;
using Process = WorkerSession::Process;

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd)
    {
        Close();
        m_fd = fd;
    }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

// Starts the program with `channel` as its standard input, nothing on its output, no other file of
// ours, default signal handling and no blocked signals. 0 or an errno value.
int Spawn(const std::string& program, const std::vector<std::string>& arguments, int channel, pid_t& pid)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, channel, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const int error = ::posix_spawn(&pid, program.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return error;
}

// Sends `bytes` before the deadline; false when the worker went or the time ran out.
bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline)
{
    while (!bytes.empty())
    {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0)
        {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        pollfd wait{fd, POLLOUT, 0};
        const int ready = ::poll(&wait, 1, MillisecondsLeft(deadline));
        if (ready == 0)
            return false;
        if (ready > 0 && (wait.revents & (POLLERR | POLLHUP)))
            return false;
    }
    return true;
}

enum class Reception
{
    kDone,     // the worker said it has done the job
    kClosed,   // the worker closed its end: it ended or is ending
    kTimedOut, // the deadline came first
};

// How often the reading of a file is looked at while the worker reads it.
constexpr int kReadingWatchMilliseconds = 100;

void Report(const WorkerProgress& progress, WorkerStage stage, double fraction)
{
    if (progress)
        progress(stage, fraction);
}

Reception ReceiveJob(const Process& worker, const WorkerJob& job, Clock::time_point deadline,
                     const WorkerProgress& progress, WorkerRun& run)
{
    FrameSplitter splitter;
    ReadingWatch reading;
    std::vector<char> buffer(1 << 18);
    for (;;)
    {
        const ssize_t got = ::recv(worker.fd, buffer.data(), buffer.size(), 0);
        if (got > 0)
        {
            splitter.Append(buffer.data(), static_cast<std::size_t>(got));
            Frame frame;
            while (splitter.Next(frame))
            {
                run.heard = true;
                PayloadReader payload(frame.payload);
                switch (frame.kind)
                {
                case FrameKind::kEnd: // nothing follows a job's end until the next job is sent
                    return Reception::kDone;
                case FrameKind::kReadingFile:
                {
                    std::uint64_t fileSize = 0, readBefore = 0;
                    if (payload.Get(fileSize) && payload.Get(readBefore))
                        reading.Start(fileSize, readBefore);
                    break;
                }
                case FrameKind::kProgress:
                {
                    WorkerStage stage{};
                    double fraction = 0.0;
                    if (!payload.Get(stage) || !payload.Get(fraction))
                        break;
                    if (stage != WorkerStage::kReading || fraction >= 1.0)
                        reading.Stop();
                    Report(progress, stage, fraction);
                    break;
                }
                default:
                    if (!job.take || !job.take(frame))
                        run.frames.push_back(std::move(frame));
                    break;
                }
            }
            continue;
        }
        if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return Reception::kClosed;
        if (errno == EINTR)
            continue;
        const int left = MillisecondsLeft(deadline);
        pollfd wait{worker.fd, POLLIN, 0};
        if (::poll(&wait, 1, reading.Active() ? std::min(left, kReadingWatchMilliseconds) : left) != 0)
            continue;
        if (MillisecondsLeft(deadline) == 0)
            return Reception::kTimedOut;
        if (const std::optional<std::uint64_t> readNow = BytesReadBy(worker.pid))
            if (const std::optional<double> fraction = reading.Advance(*readNow))
                Report(progress, WorkerStage::kReading, *fraction);
    }
}

// Waits for the process to end; it has closed its socket, so it is on its way out. With the host's
// SIGCHLD ignored the system reaps it itself and there is no status to be had.
bool WaitFor(pid_t pid, int& status)
{
    for (;;)
    {
        if (::waitpid(pid, &status, 0) == pid)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// The signals of a crash: a fault of the program itself, its own abort among them.
bool IsCrashSignal(int signal)
{
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE ||
           signal == SIGABRT || signal == SIGSYS || signal == SIGTRAP;
}

// How many processes the kernel's out-of-memory killer has killed since the system started; nullopt
// where that is not to be read. A worker killed (SIGKILL) while the count grew was, as far as can be
// known, one of them.
std::optional<std::uint64_t> OutOfMemoryKills()
{
    std::ifstream counts("/proc/vmstat");
    std::string name;
    std::uint64_t count = 0;
    while (counts >> name >> count)
        if (name == "oom_kill")
            return count;
    return std::nullopt;
}
} // namespace

std::string BesideThisLibrary(const char* name)
{
    const std::string library = framework::ModuleFileOf(reinterpret_cast<const void*>(&BesideThisLibrary));
    std::string folder = library.empty() ? ProgramFolder() : FolderOf(library);
    if (char* resolved = ::realpath(folder.c_str(), nullptr))
    {
        folder = resolved;
        std::free(resolved);
    }
    return folder + "/" + name;
}

std::string WorkerProgramPath()
{
    return BesideThisLibrary(kProgramName);
}

namespace
{
// Workers let go of that may not have ended yet: reaped once they have, so that none lingers as a
// zombie. (With the host's SIGCHLD ignored the system reaps them itself.) The table is used while
// this library's globals are being destroyed (the model of the last read lets its worker go then),
// so it is constant-initialised, holds nothing on the heap and is never destroyed.
struct EndingWorkers
{
    std::mutex lock;
    std::array<pid_t, 16> pids{};
    std::size_t count = 0;
};
static_assert(std::is_trivially_destructible_v<EndingWorkers>);
EndingWorkers g_ending;

// Reaps those that have ended; with `oldest`, waits for the first if none has.
void ReapEnded(bool oldest = false)
{
    const std::lock_guard<std::mutex> guard(g_ending.lock);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < g_ending.count; ++i)
    {
        int status = 0;
        const pid_t pid = g_ending.pids[i];
        const pid_t reaped = ::waitpid(pid, &status, oldest && i == 0 ? 0 : WNOHANG);
        if (reaped == 0 || (reaped < 0 && errno == EINTR))
            g_ending.pids[kept++] = pid;
    }
    g_ending.count = kept;
}

// Closes its socket, which ends it, and leaves the reaping for later.
void LetGo(const Process& worker)
{
    ::close(worker.fd);
    framework::RemoveCleanup(worker.cleanup);
    ReapEnded();
    if (g_ending.count == g_ending.pids.size())
        ReapEnded(true);
    const std::lock_guard<std::mutex> guard(g_ending.lock);
    if (g_ending.count < g_ending.pids.size())
        g_ending.pids[g_ending.count++] = worker.pid;
}

// Ends it at once (it may be loading still, or be working) and waits for it; its status.
int Kill(const Process& worker)
{
    ::close(worker.fd);
    ::kill(worker.pid, SIGKILL);
    int status = 0;
    WaitFor(worker.pid, status);
    framework::RemoveCleanup(worker.cleanup);
    return status;
}

// Starts the program; false with the reason in `detail`.
bool StartWorker(Process& worker, std::string& detail)
{
    ReapEnded();
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
    {
        detail = std::strerror(errno);
        return false;
    }
    Descriptor ours(pair[0]);
    Descriptor theirs(pair[1]);
    // Moved above the standard descriptors, which the child's own are made from.
    if (theirs.Get() <= STDERR_FILENO)
        theirs.Reset(::fcntl(theirs.Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));

    worker.memoryMegabytes = MemoryLimitMegabytes();
    const std::vector<std::string> arguments{"--host", std::to_string(::getpid()), "--memory",
                                             std::to_string(worker.memoryMegabytes)};
    const std::string program = WorkerProgramPath();
    pid_t pid = 0;
    if (const int error = Spawn(program, arguments, theirs.Get(), pid))
    {
        detail = program + ": " + std::strerror(error);
        return false;
    }
    // Interrupted, terminated or hung up, this process takes the worker with it. (Ended any other
    // way, the worker's parent-death signal ends it.)
    worker.cleanup = framework::AddCleanupProcess(pid);
    ::fcntl(ours.Get(), F_SETFL, ::fcntl(ours.Get(), F_GETFL) | O_NONBLOCK);
    worker.pid = pid;
    worker.fd = ours.Release();
    worker.owner = ::getpid();
    return true;
}

// A process forked from the one that started a worker (after a read, say) inherits the worker's
// socket: it must neither send the worker jobs nor stop it, since both processes would talk to it
// at once. It closes its own end of the socket and forgets the worker, which stays its parent's.
bool LeftToItsOwner(const Process& worker)
{
    if (worker.owner == ::getpid())
        return false;
    ::close(worker.fd);
    framework::RemoveCleanup(worker.cleanup);
    return true;
}

// A worker started ahead of its job: its start-up then overlaps what comes before the job.
std::mutex g_spareLock;
std::optional<Process> g_spare;

// The spare, if one waits that was started with the bounds a worker gets now (the memory limit
// can be changed between jobs).
std::optional<Process> TakeSpare()
{
    std::optional<Process> spare;
    {
        const std::lock_guard<std::mutex> guard(g_spareLock);
        spare.swap(g_spare);
    }
    if (spare && LeftToItsOwner(*spare))
        spare.reset();
    if (spare && spare->memoryMegabytes != MemoryLimitMegabytes())
    {
        Kill(*spare);
        spare.reset();
    }
    return spare;
}

// Whether a spare started now, while a job runs, can wait for the next job:
// - this process may run on more than one CPU, so that the spare loads on one the job does not
//   need (on a single CPU it would hold the job up by its whole start-up);
// - this is the main thread: a worker ends with the thread that started it (its parent-death
//   signal), and only the main thread lasts as long as the process.
bool SpareCanStartNow()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return ::gettid() == ::getpid() && ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 &&
           CPU_COUNT(&cpus) > 1;
}

// Sends the job's frame; false when the worker went or the time ran out.
bool SendJob(const Process& worker, const WorkerJob& job, Clock::time_point deadline)
{
    return SendAll(worker.fd, FrameHeader(job.kind, job.payload.size()), deadline) &&
           SendAll(worker.fd, job.payload, deadline);
}

// Whether the program was linked with this library (a test, a tool, a benchmark), rather than
// loading it at run time as what a module needs (a host loading the plug-in): what a program is
// linked with is in its global scope, what a module brings along with dlopen is not.
bool LinkedWithTheProgram()
{
    void* const ours = reinterpret_cast<void*>(&QVLSTL2::GetError);
    Dl_info info{};
    if (::dladdr(ours, &info) == 0 || !info.dli_sname)
        return true;
    void* const program = ::dlopen(nullptr, RTLD_LAZY);
    const bool global = program && ::dlsym(program, info.dli_sname) == ours;
    if (program)
        ::dlclose(program);
    return global;
}

// The first spare, started as the library loads. The fixed interfaces give the library no call
// before a host's first read, which would then wait for a worker's whole start-up (mostly loading
// OpenCASCADE); started here, that start-up overlaps the host's loading of the plug-in, its
// commands and dialogs. Only in a program that loads the library at run time with a module: one
// linked with it (every test program, say) starts its workers as it reads. At the end of the
// process the spare sees its socket close and ends.
struct SpareAtLoad
{
    SpareAtLoad()
    {
        if (!LinkedWithTheProgram())
            StartSpareWorker();
    }
    ~SpareAtLoad()
    {
        const std::lock_guard<std::mutex> guard(g_spareLock);
        if (g_spare)
            ::close(g_spare->fd);
    }
} g_spareAtLoad;
} // namespace

void StartSpareWorker()
{
    const std::lock_guard<std::mutex> guard(g_spareLock);
    if (g_spare)
        return;
    Process worker;
    std::string detail;
    if (StartWorker(worker, detail))
        g_spare = worker;
}

WorkerRun WorkerSession::Run(const WorkerJob& job, const WorkerProgress& progress)
{
    WorkerRun run;
    const std::optional<std::uint64_t> oomKillsBefore = OutOfMemoryKills();
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(job.timeLimitSeconds);
    bool timedOut = false;
    bool newWorker = false; // the job went to the spare or to a worker started for it
    if (m_worker && LeftToItsOwner(*m_worker))
        m_worker.reset();
    if (m_worker)
        // A send that fails finds the worker gone: its end tells what happened.
        timedOut = !SendJob(*m_worker, job, deadline) && MillisecondsLeft(deadline) == 0;
    else
    {
        bool started = false;
        if (std::optional<Process> spare = TakeSpare())
        {
            m_worker = spare;
            started = SendJob(*m_worker, job, deadline);
            if (!started)
            {
                // The spare did not live to take its job: a fresh worker gets it.
                Kill(*m_worker);
                m_worker.reset();
                deadline = Clock::now() + std::chrono::seconds(job.timeLimitSeconds);
            }
        }
        if (!started)
        {
            Process fresh;
            if (!StartWorker(fresh, run.detail))
                return run;
            m_worker = fresh;
            timedOut = !SendJob(*m_worker, job, deadline) && MillisecondsLeft(deadline) == 0;
        }
        newWorker = !timedOut;
    }
    Reception reception = Reception::kTimedOut;
    if (!timedOut && job.meanwhile)
        job.meanwhile();
    // A new worker took this job (the spare, or one started for it): another one loads meanwhile, for
    // the next job (the next import of the session, say), which would otherwise wait for a worker's
    // whole start-up.
    if (newWorker && SpareCanStartNow())
        StartSpareWorker();
    if (!timedOut)
        reception = ReceiveJob(*m_worker, job, deadline, progress, run);
    if (reception == Reception::kDone)
    {
        run.end = WorkerEnd::kFinished;
        return run;
    }
    // Ended before the end of its job, or stopped now for taking too long.
    const Process worker = *m_worker;
    m_worker.reset();
    int status = 0;
    if (reception == Reception::kTimedOut)
    {
        Kill(worker);
        run.end = WorkerEnd::kTimedOut;
        return run;
    }
    ::close(worker.fd);
    const bool known = WaitFor(worker.pid, status);
    framework::RemoveCleanup(worker.cleanup);
    run.end = known && WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemoryExitStatus
                  ? WorkerEnd::kOutOfMemory
                  : WorkerEnd::kCrashed;
    if (known && WIFSIGNALED(status))
    {
        // Not ours: the host's own stops go through Kill.
        run.signal = WTERMSIG(status);
        if (!IsCrashSignal(run.signal))
            run.end = run.signal == SIGKILL && oomKillsBefore && OutOfMemoryKills() > oomKillsBefore
                          ? WorkerEnd::kOutOfMemory
                          : WorkerEnd::kKilled;
    }
    return run;
}

std::wstring StoppedReason(const WorkerRun& run, const wchar_t* who)
{
    if (run.end == WorkerEnd::kOutOfMemory && run.signal == 0)
        return OutOfMemoryLimit(who);
    if (run.end == WorkerEnd::kOutOfMemory)
        return framework::FormatWide(L"the system ran out of memory, and its out-of-memory killer stopped %s",
                                     who);
    return framework::FormatWide(L"%s was killed (signal %d)", who, run.signal);
}

bool WorkerSession::Open() const
{
    return m_worker && m_worker->owner == ::getpid();
}

void WorkerSession::Close()
{
    if (m_worker && !LeftToItsOwner(*m_worker))
        LetGo(*m_worker);
    m_worker.reset();
}
} // namespace exchange
