#pragma once
// Runs one job in a worker process (tarvex-exchange-worker, installed beside this library): started
// with posix_spawn, bounded in time here and in memory and stack there, and stopped for good
// whatever happens, so that nothing it meets can take the calling process with it.
#include <functional>
#include <string>
#include <vector>

#include "WorkerFrames.h"

namespace exchange
{
struct WorkerJob
{
    FrameKind kind = FrameKind::kReadJob; // kReadJob or kMeshJob: the first frame the worker gets
    std::string payload;
    int timeLimitSeconds = 60;
};

enum class WorkerEnd
{
    kFinished,    // the job ran to its end (its own failures are in the frames)
    kNotStarted,  // the program could not be started; `detail` says why
    kCrashed,     // the process died or stopped before the end of its job
    kTimedOut,    // it ran past the time limit and was stopped
    kOutOfMemory, // the system stopped it for want of memory
};

struct WorkerRun
{
    WorkerEnd end = WorkerEnd::kNotStarted;
    std::string detail;
    std::vector<Frame> frames; // what the worker sent, its progress left out
};

// Called with each piece of progress the worker reports.
using WorkerProgress = std::function<void(WorkerStage stage, double fraction)>;

// Runs the job in the spare worker if one waits, or else in one started for it. A read starts the
// spare for the job likely to come next (the meshing of its shapes) while it runs.
WorkerRun RunWorker(const WorkerJob& job, const WorkerProgress& progress);

// Starts a worker ahead of its job, unless one waits already: the next job goes to it, its start-up
// (mostly loading OpenCASCADE) done while the caller did something else. One is started when this
// library is loaded. A spare that no job comes to sees its socket close when this process ends,
// and ends.
void StartSpareWorker();

// The worker program: beside the file of this library.
std::string WorkerProgramPath();
} // namespace exchange
