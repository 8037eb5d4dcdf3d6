#pragma once
// Runs jobs in a worker process (tarvex-exchange-worker, installed beside this library): started
// with posix_spawn, bounded in time here and in memory and stack there, and stopped for good
// whatever happens, so that nothing it meets can take the calling process with it.
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "WorkerFrames.h"

namespace exchange
{
struct WorkerJob
{
    FrameKind kind = FrameKind::kReadJob; // the frame the worker gets: kReadJob, kMeshJob, ...
    std::string payload;
    int timeLimitSeconds = 60;
    // The caller's own work, done once the job is sent, while the worker does it. (Work done on a
    // thread instead would make every allocation of this process take a lock from then on.)
    std::function<void()> meanwhile;
    // Takes a frame as it comes, while the worker goes on; a frame it takes (true) is not kept in
    // WorkerRun::frames.
    std::function<bool(const Frame&)> take;
};

enum class WorkerEnd
{
    kFinished,    // the job ran to its end (its own failures are in the frames)
    kNotStarted,  // the program could not be started; `detail` says why
    kCrashed,     // the process died or stopped before the end of its job
    kTimedOut,    // it ran past the time limit and was stopped
    kOutOfMemory, // it ran out of its memory limit and said so as it ended, or the kernel's
                  // out-of-memory killer stopped it (WorkerRun::signal SIGKILL)
    kKilled,      // a signal from outside ended it (WorkerRun::signal): neither a crash nor ours
};

struct WorkerRun
{
    WorkerEnd end = WorkerEnd::kNotStarted;
    int signal = 0; // the signal that ended the process, when one did
    std::string detail;
    std::vector<Frame> frames; // what the worker sent, its progress left out
    bool heard = false;        // the worker sent something for this job, progress included
};

// Why a worker ended as kOutOfMemory or kKilled, for the user; `who` names it ("the reader").
std::wstring StoppedReason(const WorkerRun& run, const wchar_t* who);

// Called with each piece of progress the worker reports.
using WorkerProgress = std::function<void(WorkerStage stage, double fraction)>;

// A worker process and the jobs it runs one after the other: a read's worker keeps what it read,
// so the meshing of it that often follows costs neither a process start nor sending the model.
class WorkerSession
{
public:
    WorkerSession() = default;
    ~WorkerSession() { Close(); }
    WorkerSession(const WorkerSession&) = delete;
    WorkerSession& operator=(const WorkerSession&) = delete;

    // Runs the job: the first in the spare worker if one waits, or else in one started for it;
    // later ones in the same worker. Returns when the worker has done the job, or ended, or ran out
    // of time; in the last two cases the worker is gone and the session holds none.
    WorkerRun Run(const WorkerJob& job, const WorkerProgress& progress);
    // Whether the session holds a worker for another job. It may have ended meanwhile (killed, say):
    // a job it never took ends without a word from it (WorkerRun::heard). A session that a forked
    // child of the worker's process holds holds none: the worker stays its parent's.
    bool Open() const;
    // Lets the worker go: it ends as soon as it sees its socket close, without being waited for.
    void Close();

    struct Process
    {
        pid_t pid = 0;
        int fd = -1;      // our end of its socket
        int cleanup = -1; // its registration with the signal clean-up
        std::size_t memoryMegabytes = 0;
        pid_t owner = 0; // the process that started it, the only one that talks to it
    };

private:
    std::optional<Process> m_worker;
};

// Starts a worker ahead of its job, unless one waits already: the next job goes to it, its start-up
// (mostly loading OpenCASCADE) done while the caller did something else. One is started when a
// module loads this library at run time (WorkerProcess.cpp, SpareAtLoad), and another whenever a job
// on the main thread goes to a new worker, the one waiting or one started for it (when this process
// may use more than one CPU). A spare that no job comes to sees its socket close when this
// process ends, and ends.
void StartSpareWorker();

// The worker program: beside the file of this library.
std::string WorkerProgramPath();

// The path of `name` in the folder of this library's file, where its programs and modules are.
std::string BesideThisLibrary(const char* name);
} // namespace exchange
