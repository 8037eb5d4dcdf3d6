// The import's report as the host reads it back (brelix/ImportReport.h): the count of a line that
// reports an import, and whether a line reports a failure, in what a command wrote.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "brelix/ImportReport.h"
#include "framework/TextEncoding.h"
#include "framework/WideFormat.h"

namespace
{
// Round trip through the real formats: every count written with kImportedReport must read back
// unchanged, including zero and 2147483647, the largest 32-bit int, so neither end of the range is
// lost.
TEST(ImportReport, ReadsBackWhatTheFormatsWrite)
{
    for (const int count : {0, 7, 2147483647})
        EXPECT_EQ(brelix::ImportedCountIn(framework::FormatWide(brelix::kImportedReport, count)), count);
    const std::wstring failure = framework::FormatWide(brelix::kFailureReport, L"Unable to read file: a.igs");
    EXPECT_TRUE(brelix::ReportsFailureIn(failure));
    // A failure line carries no count, so ImportedCountIn gives nothing for it.
    EXPECT_FALSE(brelix::ImportedCountIn(failure));
    // The cancel message is checked as it stands, since it needs no formatting.
    EXPECT_TRUE(brelix::ReportsFailureIn(brelix::kCancelledReport));
}

TEST(ImportReport, CountsOnlyALineThatIsAReport)
{
    // Each case pairs some command output with the count and failure flag expected from it. A
    // report is only recognised at the start of a line, with a non-negative number and the word
    // "objects"; the final newline is optional, and earlier lines such as "Loading..." are
    // skipped.
    const struct
    {
        const wchar_t* output;
        std::optional<long> count;
        bool failed;
    } cases[] = {
        {L"", std::nullopt, false},
        {L"Successfully imported 12 objects\n", 12, false},
        {L"Successfully imported 12 objects", 12, false},
        {L"Loading...\nSuccessfully imported 3 objects\n", 3, false},
        {L"not Successfully imported 3 objects\n", std::nullopt, false},
        {L"Successfully imported objects\n", std::nullopt, false},
        {L"Successfully imported 3 things\n", std::nullopt, false},
        {L"Successfully imported -3 objects\n", std::nullopt, false},
        {L"Failure [Command cancelled]\n", std::nullopt, true},
        {L"Loading...\nFailure [Unable to show the import options]\n", std::nullopt, true},
        {L"The reason: Failure [x]\n", std::nullopt, false},
    };
    // Both readers run on every case, so each case also shows that a line of one kind is never
    // taken for the other.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(framework::ToUtf8(c.output));
        EXPECT_EQ(brelix::ImportedCountIn(c.output), c.count);
        EXPECT_EQ(brelix::ReportsFailureIn(c.output), c.failed);
    }
}
} // namespace
