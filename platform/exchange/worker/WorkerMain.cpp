// The exchange library's worker: reads, transfers and meshes exchange files in a process of its
// own, so that a file that crashes OpenCASCADE, sends it into endless recursion or an endless loop,
// or makes it allocate without bound, ends this process and never the program that asked.
//
//   tarvex-exchange-worker --host PID [--memory MiB]
//
// Standard input is a socket to the library; frames go both ways on it (WorkerFrames.h). The job
// is the first frame that comes (kReadJob or kMeshJob): the library may start a worker before it
// knows its job, so that OpenCASCADE is loaded by the time the job comes. After a read, the worker
// waits for the meshing of what it read (kMeshReadJob), until the library closes the socket.
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "JobTrouble.h"
#include "MeshShapesJob.h"
#include "ProcessBounds.h"
#include "ReadFileJob.h"
#include "SignalHandling.h"
#include "WorkerChannel.h"

namespace
{
// What a program's main thread gets here by default, as the host had when it read files itself:
// every file that read then reads the same, and endless recursion ends quickly.
constexpr std::size_t kStackBytes = std::size_t(8) << 20;
// How long a read's worker waits for the meshing of what it read.
constexpr int kMeshWaitSeconds = 30;

struct Request
{
    pid_t host = 0;
    std::size_t memoryMegabytes = 0;
};

bool Parse(int argc, char** argv, Request& request)
{
    int at = 1;
    for (; at + 1 < argc; at += 2)
    {
        if (std::strcmp(argv[at], "--host") == 0)
            request.host = static_cast<pid_t>(std::atol(argv[at + 1]));
        else if (std::strcmp(argv[at], "--memory") == 0)
            request.memoryMegabytes = static_cast<std::size_t>(std::strtoull(argv[at + 1], nullptr, 10));
        else
            return false;
    }
    return at == argc && request.host > 0;
}

struct Work
{
    Request request;
    exchange::WorkerChannel channel{STDIN_FILENO};
};

void RunJob(void* argument)
{
    Work& work = *static_cast<Work*>(argument);
    exchange::Frame job;
    // The library let this worker go without a job: it ended, or had no use for it.
    if (!work.channel.Receive(job))
        ::_exit(0);
    if (job.kind == exchange::FrameKind::kReadJob)
    {
        exchange::PayloadReader payload(job.payload);
        exchange::ReadFormat format{};
        if (!payload.Get(format) ||
            (format != exchange::ReadFormat::kIges && format != exchange::ReadFormat::kStep))
        {
            work.channel.SendFailure(exchange::FailureKind::kDamaged, "the read job could not be read");
            work.channel.Send(exchange::FrameKind::kEnd, {});
            return;
        }
        const TopoDS_Shape roots = exchange::ReadFileJob(work.channel, format, std::string(payload.Rest()));
        // What was read is kept for its meshing, which the library asks for right after the read
        // if at all; a closed socket says it will not. Past a while nobody is taken to ask, and the
        // memory goes back to the system (a later meshing sends the shapes to a fresh worker).
        if (roots.IsNull() || !work.channel.ReceiveWithin(job, kMeshWaitSeconds))
            return;
        if (job.kind == exchange::FrameKind::kMeshReadJob)
        {
            // Taken: the library tells a worker that went before it took the job from one that
            // failed at it.
            work.channel.SendProgress(exchange::WorkerStage::kMeshing, 0.0);
            exchange::MeshReadRoots(work.channel, roots);
        }
        else
            work.channel.SendFailure(exchange::FailureKind::kDamaged, "the job is of no known kind");
    }
    else if (job.kind == exchange::FrameKind::kMeshJob)
        exchange::MeshShapesJob(work.channel, std::move(job.payload));
    else
        work.channel.SendFailure(exchange::FailureKind::kDamaged, "the job is of no known kind");
    work.channel.Send(exchange::FrameKind::kEnd, {});
}
} // namespace

int main(int argc, char** argv)
{
    static Work work;
    if (!Parse(argc, argv, work.request))
    {
        static const char usage[] =
            "tarvex-exchange-worker is started by the exchange library, not by hand\n";
        (void)!::write(STDERR_FILENO, usage, sizeof usage - 1);
        return 2;
    }
    exchange::EndWithHost(work.request.host);
    exchange::LimitMemory(work.request.memoryMegabytes);
    exchange::EnsureSignalHandlers();
    exchange::WatchForTrouble();
    exchange::RunWithStack(kStackBytes, RunJob, &work);
    // OpenCASCADE's global tear-down is of no use to anybody here.
    ::_exit(0);
}
