// The worker that read a file stays to mesh what it read. Reads one after the other must not
// gather workers, each read after the first goes to a worker started ahead of it (from the main
// thread, which outlasts it), a worker that went away while it waited must not cost the meshing,
// and a worker reads on one thread (a second one would make every allocation of the reader take a
// lock).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "testsupport/FixtureFiles.h"
#include "testsupport/ProcessRunner.h"
#include "testsupport/TempFolder.h"
#include "exchange/QVLIGES2.h"
#include "exchange/QVLSTEP2.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"

namespace
{
std::vector<pid_t> Children()
{
    return testsupport::ChildrenOf(::getpid());
}

// The children that have not ended (an ended one may wait to be reaped).
std::vector<pid_t> LiveChildren()
{
    std::vector<pid_t> live;
    for (const pid_t child : Children())
        if (!testsupport::HasEnded(child))
            live.push_back(child);
    return live;
}

Handle(TopTools_HSequenceOfShape) ReadBearing()
{
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    const CString path(framework::FromUtf8(testsupport::SampleFile("iges/bearing.iges").string()).c_str());
    EXPECT_EQ(QVLIGES2::Read(path, shapes, 1), 1);
    return shapes;
}

Handle(TopTools_HSequenceOfShape) ReadScrew()
{
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    const CString path(framework::FromUtf8(testsupport::SampleFile("step/screw.step").string()).c_str());
    EXPECT_EQ(QVLSTEP2::Read(path, shapes, 1), 1);
    return shapes;
}

std::uintmax_t WrittenStlSize(const Handle(TopTools_HSequenceOfShape) & shapes)
{
    testsupport::TempFolder folder;
    const std::filesystem::path stl = folder / "shapes.stl";
    EXPECT_EQ(QVLSTL2::Write(CString(framework::FromUtf8(stl.string()).c_str()), shapes, 1), 1)
        << framework::ToUtf8(QVLSTL2::GetError());
    return std::filesystem::exists(stl) ? std::filesystem::file_size(stl) : 0;
}

bool SeveralCpus()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 1;
}

// The children that have not ended, once those that are ending have: the worker of the last read,
// waiting to mesh it, and (on more than one CPU) the spare waiting for the next job. A worker let
// go of takes a moment to end: the same children, no more than these, for 200 ms.
std::vector<pid_t> WaitingWorkers()
{
    const std::size_t expected = SeveralCpus() ? 2 : 1;
    std::vector<pid_t> waiting;
    int unchanged = 0;
    for (int wait = 0; wait < 400 && unchanged < 4; ++wait)
    {
        const std::vector<pid_t> now = LiveChildren();
        unchanged = now == waiting && now.size() <= expected ? unchanged + 1 : 0;
        waiting = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return waiting;
}

TEST(ReadWorker, ReadsOneAfterTheOtherLeaveNoWorkersBehind)
{
    for (int read = 0; read < 6; ++read)
        ReadScrew();
    // Each read let the worker of the one before go. Once they have ended, the next read reaps
    // them: what is left is its own worker and the spare, waiting, and the one it let go, maybe
    // still ending.
    ASSERT_EQ(WaitingWorkers().size(), SeveralCpus() ? 2u : 1u);
    ReadScrew();
    EXPECT_LE(Children().size(), SeveralCpus() ? 3u : 2u);
}

TEST(ReadWorker, EachReadGoesToAWorkerStartedAheadOfIt)
{
    if (!SeveralCpus())
        GTEST_SKIP() << "on one CPU no spare is started while a job runs";
    ReadScrew();
    for (int read = 1; read <= 3; ++read)
    {
        const std::vector<pid_t> before = WaitingWorkers();
        ReadScrew();
        // The read let the worker of the one before go; once it has ended, what is left of the
        // workers there before the read is the spare, now the worker of this read.
        const auto staying = [&before]
        {
            return static_cast<std::size_t>(std::count_if(
                before.begin(), before.end(), [](pid_t worker) { return !testsupport::HasEnded(worker); }));
        };
        for (int wait = 0; wait < 500 && staying() == before.size(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(staying(), 1u) << "read " << read << " did not go to a spare";
    }
}

// A worker ends with the thread that started it: a read on a thread that ends soon after leaves no
// spare behind, which would be gone by the next job.
TEST(ReadWorker, AReadOnAnotherThreadStartsNoSpare)
{
    std::vector<pid_t> waiting;
    std::thread reader(
        [&waiting]
        {
            ReadScrew();
            waiting = WaitingWorkers();
        });
    reader.join();
    EXPECT_EQ(waiting.size(), 1u) << "the read's worker, and no spare";
}

// The threads of a process, from /proc; 0 once it has gone.
int ThreadsOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return 0;
}

TEST(ReadWorker, ReadsOnOneThread)
{
    ReadScrew();
    // The read's worker waits for the meshing; one let go of before may be ending still.
    const std::vector<pid_t> workers = Children();
    ASSERT_FALSE(workers.empty());
    for (const pid_t worker : workers)
        EXPECT_LE(ThreadsOf(worker), 1) << "worker " << worker;
}

// The screw is one solid; the bearing one compound of faces, which comes from the worker in parts.
TEST(ReadWorker, WhatItReadIsMeshedAlikeAfterItWentAway)
{
    for (const auto read : {ReadScrew, ReadBearing})
    {
        const std::uintmax_t expected = WrittenStlSize(read());
        ASSERT_GT(expected, 84u);

        const Handle(TopTools_HSequenceOfShape) shapes = read();
        const std::vector<pid_t> waiting = LiveChildren();
        ASSERT_FALSE(waiting.empty()) << "the read's worker should wait for the meshing";
        // The read's worker, the spare, and one let go of before that may be ending still: none of
        // them meshes what was read.
        for (const pid_t worker : waiting)
            ::kill(worker, SIGKILL);
        for (const pid_t worker : waiting)
        {
            for (int wait = 0; wait < 500 && !testsupport::HasEnded(worker); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(testsupport::HasEnded(worker));
        }

        EXPECT_EQ(WrittenStlSize(shapes), expected);
    }
}

// A child forked after a read inherits the sockets of the read's worker, waiting to mesh it, and of
// the spare. It leaves both to its parent: it reads and meshes with workers of its own, and the
// parent's meshing and next read go on as if there were no child.
TEST(ReadWorker, AForkedChildLeavesItsParentsWorkersAlone)
{
    const Handle(TopTools_HSequenceOfShape) first = ReadScrew();
    testsupport::TempFolder folder;
    const std::string stl = (folder / "child.stl").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
        const CString path(framework::FromUtf8(testsupport::SampleFile("step/screw.step").string()).c_str());
        const bool read = QVLSTEP2::Read(path, shapes, 1) == 1;
        const bool written = QVLSTL2::Write(CString(framework::FromUtf8(stl).c_str()), first, 1) == 1;
        ::_exit(read && written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's read or write failed";
    EXPECT_EQ(WrittenStlSize(first), std::filesystem::file_size(stl));
    ReadScrew();
}
} // namespace
