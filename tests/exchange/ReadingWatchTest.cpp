// The library's watch over how far a worker has read its file.
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>
#include <vector>

#include "ReadingWatch.h"
#include "testsupport/TempFolder.h"

namespace
{
using exchange::ReadingWatch;

TEST(ReadingWatch, GivesTheShareReadAtEachWholePercentUpToAll)
{
    ReadingWatch watch;
    // Advance before Start gives nothing, whatever the counter says.
    EXPECT_FALSE(watch.Advance(5000)) << "not started";
    // The table shows the roles: 1000 is the file's size and 4000 the counter at start. The share
    // is (readNow - 4000) / 1000. For example, 4010 gives 10 / 1000 = 0.01, while 4005 gives
    // 0.005, short of the first whole percent.
    watch.Start(1000, 4000);
    struct Step
    {
        std::uint64_t readNow;
        std::optional<double> share;
    };
    // A share comes only when a new whole percent is reached. A counter below the start, or below
    // what was last reported, gives nothing. Anything past the file's size is capped at 1.0, which
    // is given once.
    for (const Step& step : std::vector<Step>{{3000, std::nullopt},  // counters never go back
                                              {4000, std::nullopt},  // nothing read yet
                                              {4005, std::nullopt},  // half a percent
                                              {4010, 0.01},          // the first percent
                                              {4019, std::nullopt},  // still the first
                                              {4500, 0.5},           // half
                                              {4400, std::nullopt},  // less than given before
                                              {9000, 1.0},           // more than the file: all
                                              {9500, std::nullopt}}) // all was given
    {
        // Labels each failure with the counter value that caused it.
        SCOPED_TRACE(step.readNow);
        const std::optional<double> share = watch.Advance(step.readNow);
        // Presence is checked first and ASSERTed, so an absent share is never dereferenced.
        ASSERT_EQ(share.has_value(), step.share.has_value());
        if (share)
        {
            EXPECT_DOUBLE_EQ(*share, *step.share);
        }
    }
    // After Stop the watch is inactive and no counter value gives a share.
    watch.Stop();
    EXPECT_FALSE(watch.Active());
    EXPECT_FALSE(watch.Advance(20000));
}

TEST(ReadingWatch, AnEmptyFileIsNotWatched)
{
    ReadingWatch watch;
    // With a size of zero there is nothing to divide by; the watch never becomes active.
    watch.Start(0, 0);
    EXPECT_FALSE(watch.Active());
    EXPECT_FALSE(watch.Advance(100));
}

TEST(ReadingWatch, CountsTheBytesAProcessReads)
{
    testsupport::TempFolder folder;
    const std::string file = (folder / "data.bin").string();
    std::ofstream(file, std::ios::binary) << std::string(100000, 'x');

    const std::optional<std::uint64_t> before = exchange::BytesReadBy(::getpid());
    ASSERT_TRUE(before);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes(100000);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::optional<std::uint64_t> after = exchange::BytesReadBy(0);
    ASSERT_TRUE(after);
    // Checked as at least 100000, because buffering and other reads in the process may add bytes.
    EXPECT_GE(*after - *before, 100000u);
    // An id with no process behind it gives no value.
    EXPECT_FALSE(exchange::BytesReadBy(-1)) << "no such process";
}
} // namespace
