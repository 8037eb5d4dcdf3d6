/*
 * Checks that FormatWide follows wide printf rules: %s and %c take wide arguments while %S and %C
 * take narrow ones, with widths, precisions, star widths, 64-bit and floating conversions, %%, a
 * null string, a lone trailing % and argument text that looks like a conversion, plus output
 * longer than any fixed buffer.
 */
#include <gtest/gtest.h>

#include "framework/WideFormat.h"

using framework::FormatWide;

TEST(WideFormat, ConversionsFollowWidePrintfRules)
{
    struct Case
    {
        // Each got is formatted while the table is built, so every case is formatted before the
        // first comparison.
        std::wstring got, want;
    };
    const Case cases[] = {
        {FormatWide(L"Successfully imported %d objects\n", 3), L"Successfully imported 3 objects\n"},
        {FormatWide(L"Failure [%s]\n", L"Unable to read file"), L"Failure [Unable to read file]\n"},
        {FormatWide(L"[%S]", "narrow"), L"[narrow]"},
        {FormatWide(L"[%hs|%ls]", "n", L"w"), L"[n|w]"},
        {FormatWide(L"%c%C", L'\u00e9', 'x'), L"\u00e9x"},
        {FormatWide(L"%5s|%-4s|%.2s", L"ab", L"c", L"xyz"), L"   ab|c   |xy"},
        {FormatWide(L"%I64d %lld %u", 1234567890123LL, -5LL, 7u), L"1234567890123 -5 7"},
        {FormatWide(L"%.3f %g %e", 1.5, 0.25, 1e10), L"1.500 0.25 1.000000e+10"},
        {FormatWide(L"%*d|%-*d|", 4, 7, 3, 1), L"   7|1  |"},
        {FormatWide(L"100%% %x", 255), L"100% ff"},
        {FormatWide(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
        {FormatWide(L"tail %"), L"tail %"},
        {FormatWide(L"%s", L"keeps %d and %s as text"), L"keeps %d and %s as text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(WideFormat, LongTextGrowsTheBuffer)
{
    std::wstring big(10000, L'x');
    EXPECT_EQ(FormatWide(L"%s!", big.c_str()), big + L"!");
    // Width alone makes the output long here: the single digit 1 is padded to 300 characters.
    EXPECT_EQ(FormatWide(L"%300d", 1).size(), 300u);
}
