// What reading does to the process around it: progress only on a terminal, and the host's own
// interrupt handling left in place.
#include <csignal>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/FixtureFiles.h"
#include "exchange/QVLSTEP2.h"
#include "framework/TextEncoding.h"

using namespace testsupport;

namespace
{
// Converts the sample's UTF-8 path to the CString form that QVLSTEP2::Read takes.
CString LinkrodsPath()
{
    return CString(framework::FromUtf8(SampleFile("step/linkrods.step").u8string()));
}

TEST(Progress, IsDrawnOnATerminal)
{
    int terminal = -1;
    // forkpty gives the child a pseudo-terminal as its standard streams and hands the parent the
    // master side in `terminal`, so the reader in the child writes to a terminal.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    // The child's exit code is 0 only when Read returned 1. _exit skips the exit handlers and the
    // gtest state the child inherited from the parent.
    if (child == 0)
    {
        Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
        ::_exit(QVLSTEP2::Read(LinkrodsPath(), shapes, 1) == 1 ? 0 : 1);
    }
    std::string seen;
    char buffer[512];
    // The loop reads until the child's side is gone: once the child has exited, read on the master
    // returns 0 or fails, and the loop ends.
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<size_t>(n));
    ::close(terminal);
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid reaps the child; a nonzero or abnormal exit means the read itself failed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // One line redrawn in place: no line ends, the stages one after the other.
    EXPECT_EQ(seen.find('\n'), std::string::npos) << seen;
    // A carriage return before each stage name shows that the line is rewound rather than a new
    // one begun.
    EXPECT_NE(seen.find("\rreading "), std::string::npos) << seen;
    EXPECT_NE(seen.find("\rtransferring "), std::string::npos) << seen;
}

TEST(Progress, StaysSilentWithoutATerminal)
{
    // Capturing sends both streams to files, so the reader sees no terminal however the test
    // runner was started.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    EXPECT_EQ(QVLSTEP2::Read(LinkrodsPath(), shapes, 1), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "");
}

void OwnInterruptHandler(int) {}

TEST(SignalHandling, KeepsTheProcessInterruptHandler)
{
    // `own` is the test's handler; `before` receives whatever was installed, so it can be put back
    // afterwards.
    struct sigaction own
    {
    }, before{};
    own.sa_handler = OwnInterruptHandler;
    sigemptyset(&own.sa_mask);
    ASSERT_EQ(::sigaction(SIGINT, &own, &before), 0);
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    EXPECT_EQ(QVLSTEP2::Read(LinkrodsPath(), shapes, 1), 1);
    // `after` receives the handler in force once Read has returned, while `before` is restored in
    // the same call.
    struct sigaction after
    {
    };
    ::sigaction(SIGINT, &before, &after);
    EXPECT_EQ(after.sa_handler, &OwnInterruptHandler);
}
} // namespace
