// The process's one progress line (drawn in place on a terminal, nowhere else) and the warning log
// that the host empties after a command.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "framework/ProgressLine.h"
#include "framework/WarningLog.h"

namespace
{
// What a child process draws on a pseudo-terminal as its standard error.
template <typename Job> std::string DrawnOnATerminal(Job job)
{
    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0)
    {
        job();
        ::_exit(0);
    }
    std::string seen;
    char buffer[512];
    for (ssize_t n; child > 0 && (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
        seen.append(buffer, static_cast<size_t>(n));
    ::close(terminal);
    int status = 0;
    ::waitpid(child, &status, 0);
    return seen;
}

TEST(ProgressLine, OneLineRedrawnInPlaceWithStageCountPercentAndTime)
{
    const std::string seen = DrawnOnATerminal(
        []
        {
            framework::ProgressStage("reading");
            framework::ProgressStage("meshing", 1200);
            framework::ProgressCount(37);
            framework::ProgressCount(1200);
            framework::ProgressStage("transferring");
            framework::ProgressPart(0.5);
            framework::ProgressStage("saving");
            framework::ProgressClear();
        });
    EXPECT_EQ(seen.find('\n'), std::string::npos) << seen;
    for (const char* drawn :
         {"\rreading       0:00", "\rmeshing 0 of 1200   0%  0:00", "\rmeshing 1200 of 1200 100%  0:00",
          "\rtransferring       0:00", "\rsaving       0:00", "\r\033[K"})
        EXPECT_NE(seen.find(drawn), std::string::npos) << drawn << " not in " << seen;
}

TEST(ProgressLine, CountsTheItemPartOfACountedStage)
{
    const std::string seen = DrawnOnATerminal(
        []
        {
            framework::ProgressStage("meshing", 4);
            framework::ProgressCount(1);
            framework::ProgressEnter("meshing"); // a library inside the stage keeps its count
            framework::ProgressClear();
            framework::ProgressPart(0.5);
        });
    EXPECT_NE(seen.find("\rmeshing 1 of 4  37%"), std::string::npos) << seen;
}

TEST(ProgressLine, NothingWithoutATerminal)
{
    testing::internal::CaptureStderr();
    framework::ProgressStage("meshing", 10);
    framework::ProgressCount(5);
    framework::ProgressPart(0.5);
    framework::ProgressClear();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(WarningLog, CountsEqualTextsInOrderOfFirstAppearanceAndEmptiesWhenTaken)
{
    framework::TakeWarnings();
    framework::LogWarning(L"face left out: Unable to create a temporary file");
    framework::LogWarning(L"edge left out: Unable to process curve");
    framework::LogWarning(L"face left out: Unable to create a temporary file");
    const std::vector<framework::CountedWarning> taken = framework::TakeWarnings();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].text, L"face left out: Unable to create a temporary file");
    EXPECT_EQ(taken[0].count, 2u);
    EXPECT_EQ(taken[1].text, L"edge left out: Unable to process curve");
    EXPECT_EQ(taken[1].count, 1u);
    EXPECT_TRUE(framework::TakeWarnings().empty());
}
} // namespace
