// The worker loads each format's reader from a module beside it. A worker installed without its
// modules must say so as a failure of the read, not crash or pass the file off as damaged.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/FixtureFiles.h"
#include "WorkerFrames.h"
#include "testsupport/TempFolder.h"

extern char** environ;

namespace
{
using namespace exchange;

// Runs the worker at `program` on one read job and collects its frames up to the job's end.
std::vector<Frame> ReadWith(const std::filesystem::path& program, ReadFormat format,
                            const std::filesystem::path& file)
{
    // pair[1] becomes the worker's standard input. Because it is a stream socket, the worker both
    // reads the job and writes its frames through it. SOCK_CLOEXEC keeps the test's end out of the
    // child, and the dup2 onto stdin gives the child a copy without that flag.
    int pair[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pair[1], STDIN_FILENO);
    const std::string host = std::to_string(::getpid());
    // argv points into the strings of `arguments`, so the vector must stay alive and unchanged
    // until posix_spawn has returned.
    std::vector<std::string> arguments{program.string(), "--host", host};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    ::close(pair[1]);

    PayloadWriter job;
    job.Put(format).PutBytes(file.string());
    const std::string frame = FrameHeader(FrameKind::kReadJob, job.Bytes().size()) + job.Bytes();
    // MSG_NOSIGNAL turns a worker that has already died into a failed send, not a SIGPIPE that
    // would kill the test process.
    EXPECT_EQ(::send(pair[0], frame.data(), frame.size(), MSG_NOSIGNAL), static_cast<ssize_t>(frame.size()));

    // The test closed its copy of pair[1] above, so recv returns 0 once the worker exits. A worker
    // that dies without an end frame therefore ends the loop instead of blocking it.
    std::vector<Frame> frames;
    FrameSplitter splitter;
    char buffer[4096];
    for (bool ended = false; !ended;)
    {
        const ssize_t got = ::recv(pair[0], buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        splitter.Append(buffer, static_cast<std::size_t>(got));
        // One recv can carry several frames or part of one. The splitter buffers the bytes and
        // yields whole frames, and anything after kEnd is left unread.
        for (Frame next; !ended && splitter.Next(next);)
        {
            ended = next.kind == FrameKind::kEnd;
            // Progress and reading-file frames can come in any number, so they are dropped to let
            // the test count the frames that matter.
            if (next.kind != FrameKind::kProgress && next.kind != FrameKind::kReadingFile)
                frames.push_back(std::move(next));
        }
    }
    ::close(pair[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return frames;
}

TEST(WorkerReaderModule, AMissingModuleFailsTheReadWithWhy)
{
    // The worker alone, away from its modules.
    testsupport::TempFolder folder;
    const std::filesystem::path lonely = folder / "tarvex-exchange-worker";
    // Only the executable is copied into an empty folder, so no format module sits beside it.
    std::filesystem::copy_file(std::filesystem::path(TARVEX_BIN_DIR) / "tarvex-exchange-worker", lonely);

    for (const auto& [format, sample, module] :
         {std::tuple{ReadFormat::kIges, "iges/bearing.iges", "tarvex-exchange-iges.so"},
          std::tuple{ReadFormat::kStep, "step/screw.step", "tarvex-exchange-step.so"}})
    {
        SCOPED_TRACE(module);
        const std::vector<Frame> frames = ReadWith(lonely, format, testsupport::SampleFile(sample));
        // A missing module must produce exactly one failure frame followed by the end frame, and
        // no shapes.
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].kind, FrameKind::kFailure);
        PayloadReader failure(frames[0].payload);
        FailureKind kind{};
        ASSERT_TRUE(failure.Get(kind));
        EXPECT_EQ(kind, FailureKind::kNoReader);
        // After the failure kind, the rest of the payload is text that has to name the module it
        // could not find.
        EXPECT_NE(std::string(failure.Rest()).find(module), std::string::npos) << failure.Rest();
        EXPECT_EQ(frames[1].kind, FrameKind::kEnd);
    }

    // Beside its modules, the same worker reads.
    const std::vector<Frame> frames =
        ReadWith(std::filesystem::path(TARVEX_BIN_DIR) / "tarvex-exchange-worker", ReadFormat::kStep,
                 testsupport::SampleFile("step/screw.step"));
    ASSERT_FALSE(frames.empty());
    // This control run uses the same sample from the build folder, where the modules sit beside
    // the worker.
    EXPECT_EQ(frames.front().kind, FrameKind::kShapes);
    EXPECT_EQ(frames.back().kind, FrameKind::kEnd);
}
} // namespace
