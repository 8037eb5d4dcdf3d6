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
    std::vector<std::string> arguments; // after the program's name, e.g. {"read", "iges", file}
    std::string meshJob;                // payload of a kMeshJob frame sent first; empty: none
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

WorkerRun RunWorker(const WorkerJob& job, const WorkerProgress& progress);

// Starts a worker for a mesh job ahead of the job, unless one waits already: the next mesh job goes
// to it, its start-up done while the caller did something else (the read before the meshing). A
// spare that no job comes to waits until this process ends.
void StartSpareMesher();

// The worker program: beside the file of this library.
std::string WorkerProgramPath();
} // namespace exchange
