// The worker that read a file stays to mesh what it read. Reads one after the other must not
// gather workers, a worker that went away while it waited must not cost the meshing, and a worker
// reads on one thread (a second one would make every allocation of the reader take a lock).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "FixtureFiles.h"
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

TEST(ReadWorker, ReadsOneAfterTheOtherLeaveNoWorkersBehind)
{
    for (int read = 0; read < 6; ++read)
        ReadScrew();
    // Each read let the worker of the one before go. Once they have ended, the next read reaps
    // them: what is left is its own worker, waiting, and the one it let go, maybe still ending.
    const auto waiting = [](const std::vector<pid_t>& children)
    {
        return std::count_if(children.begin(), children.end(),
                             [](pid_t child) { return !testsupport::HasEnded(child); });
    };
    for (int wait = 0; wait < 1000 && waiting(Children()) > 1; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(waiting(Children()), 1);
    ReadScrew();
    EXPECT_LE(Children().size(), 2u);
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
        std::vector<pid_t> waiting;
        for (const pid_t child : Children())
            if (!testsupport::HasEnded(child))
                waiting.push_back(child);
        ASSERT_FALSE(waiting.empty()) << "the read's worker should wait for the meshing";
        // The read's worker, and one let go of before that may be ending still.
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
} // namespace
