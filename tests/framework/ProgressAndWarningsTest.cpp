// The process's one progress line (drawn in place on a terminal, nowhere else) and the warning log
// that the host empties after a command; both are called from the threads of a library too.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/ProgressLine.h"
#include "framework/TextEncoding.h"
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

// Runs `job(thread)` on `count` threads at once and waits for them all.
template <typename Job> void OnThreads(int count, Job job)
{
    std::vector<std::thread> threads;
    for (int thread = 0; thread < count; ++thread)
        threads.emplace_back(job, thread);
    for (std::thread& thread : threads)
        thread.join();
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

// Threads that move the line on at once (a mesher's threads reporting their part while the main
// thread counts) draw whole lines, one over the other, and the last count drawn is the last given.
TEST(ProgressLine, ThreadsAtOnceDrawWholeLines)
{
    const std::string seen = DrawnOnATerminal(
        []
        {
            framework::ProgressStage("meshing", 4000);
            OnThreads(4,
                      [](int thread)
                      {
                          for (int i = 0; i < 1000; ++i)
                          {
                              framework::ProgressPart(i / 1000.0);
                              framework::ProgressEnter("meshing");
                              framework::ProgressCount(thread * 1000 + i);
                          }
                      });
            framework::ProgressCount(4000);
            framework::ProgressClear();
        });
    const std::regex kLine(R"(meshing \d{1,4} of 4000 +\d{1,3}%  0:\d\d\x1b\[K|\x1b\[K)");
    std::istringstream lines(seen);
    std::string line;
    std::getline(lines, line, '\r'); // nothing before the first line
    EXPECT_EQ(line, "");
    while (std::getline(lines, line, '\r'))
        EXPECT_TRUE(std::regex_match(line, kLine)) << line;
    EXPECT_NE(seen.find("\rmeshing 4000 of 4000 100%"), std::string::npos) << seen;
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

// The faces of one shape failing on a mesher's threads at once: every warning is counted.
TEST(WarningLog, CountsWarningsFromThreadsAtOnce)
{
    framework::TakeWarnings();
    const std::wstring texts[] = {L"face left out: a", L"face left out: b", L"edge left out: c"};
    OnThreads(8,
              [&texts](int thread)
              {
                  for (int i = 0; i < 300; ++i)
                      framework::LogWarning(texts[(thread + i) % 3]);
              });
    const std::vector<framework::CountedWarning> taken = framework::TakeWarnings();
    ASSERT_EQ(taken.size(), 3u);
    for (const framework::CountedWarning& warning : taken)
        EXPECT_EQ(warning.count, 800u) << framework::ToUtf8(warning.text);
}
} // namespace
