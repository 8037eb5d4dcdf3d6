/*
 * Checks the CString and CStringArray behaviour the code relies on: slicing by the last dot,
 * clamping of out-of-range indices, exact versus case-blind comparison, UTF-8 narrow text,
 * wide-string Format, and adding to and clearing an array.
 */
#include <gtest/gtest.h>

#include "framework/CString.h"
#include "framework/CStringArray.h"

TEST(CString, ExtensionByLastDotAndLowerCase)
{
    CString path = L"/data/Part.v2.IGES";
    int dot = path.ReverseFind(L'.');
    // The path has 18 characters and its last dot is at index 13, so Right(18 - 13 - 1) takes the
    // 4 characters after the dot.
    ASSERT_EQ(dot, 13);
    CString ext = path.Right(path.GetLength() - dot - 1);
    EXPECT_EQ(ext, L"IGES");
    EXPECT_EQ(ext.MakeLower(), L"iges");
    EXPECT_EQ(path.Mid(dot + 1), L"IGES");
    EXPECT_EQ(CString(L"noext").ReverseFind(L'.'), -1);
}

TEST(CString, MidAndRightClampOutOfRange)
{
    CString s = L"abc";
    EXPECT_EQ(s.Mid(5), L"");
    // The expected "ab" means a negative start clamps to 0 while the count of 2 is kept.
    EXPECT_EQ(s.Mid(-2, 2), L"ab");
    EXPECT_EQ(s.Right(10), L"abc");
    EXPECT_EQ(s.Left(-1), L"");
}

TEST(CString, CompareIsExactAndConcatenationWorks)
{
    CString a = L"Layer";
    EXPECT_NE(a, CString(L"layer"));
    EXPECT_EQ(a.CompareNoCase(L"LAYER"), 0);
    EXPECT_EQ(a + L"1" + CString(L"x"), L"Layer1x");
    CString copy = a;
    copy += L"!";
    EXPECT_EQ(a, L"Layer");
}

TEST(CString, NarrowTextIsUtf8)
{
    // The narrow bytes must come out as the wide characters of the expected value, so the
    // constructor decodes them as UTF-8, not as a code page.
    CString s("Gr\xC3\xBC\xC3\x9F"
              "e");
    EXPECT_EQ(s, L"Gr\u00fc\u00dfe");
}

TEST(CString, FormatUsesWideStrings)
{
    CString s;
    s.Format(L"%s\\%s", L"C:\\temp", L"QVLTemp.stl");
    EXPECT_EQ(s, L"C:\\temp\\QVLTemp.stl");
}

TEST(CStringArray, AddAndIndex)
{
    CStringArray a;
    EXPECT_EQ(a.GetSize(), 0);
    a.Add(L"x");
    a.Add(L"y");
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], L"y");
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}
