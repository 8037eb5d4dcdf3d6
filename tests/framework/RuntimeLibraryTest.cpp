/*
 * Tests the wide-character runtime calls the framework supplies. These cover environment lookup
 * that ignores case but prefers an exact match, removing a file whose name has non-ASCII letters,
 * and splitting both POSIX paths and drive-letter paths.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "framework/RuntimeLibrary.h"
#include "framework/TextEncoding.h"
#include "testsupport/Environment.h"

TEST(RuntimeLibrary, GetenvMatchesNameInAnyCase)
{
    // The null value makes sure no lower-case variable exists, so the mixed-case lookup below can
    // only match the upper-case one.
    testsupport::EnvironmentGuard lower("tarvex_test_var", nullptr);
    testsupport::EnvironmentGuard upper("TARVEX_TEST_VAR", "/tmp/x y/\xC3\xA9");
    const wchar_t* v = _wgetenv(L"Tarvex_Test_Var");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::wstring(v), L"/tmp/x y/\u00e9");
    EXPECT_EQ(_wgetenv(L"TARVEX_NOT_SET_ANYWHERE"), nullptr);
}

TEST(RuntimeLibrary, GetenvPrefersTheExactName)
{
    testsupport::EnvironmentGuard a("TARVEX_CASE", "upper");
    testsupport::EnvironmentGuard b("tarvex_case", "lower");
    // With both spellings set, each exact spelling returns its own value instead of the first
    // match in any case.
    EXPECT_EQ(std::wstring(_wgetenv(L"tarvex_case")), L"lower");
    EXPECT_EQ(std::wstring(_wgetenv(L"TARVEX_CASE")), L"upper");
}

TEST(RuntimeLibrary, UnlinkRemovesNonAsciiPath)
{
    std::string path = ::testing::TempDir() + "d\xC3\xA9l \xE2\x82\xAC.tmp";
    std::ofstream(path) << "x";
    std::wstring wide = framework::FromUtf8(path);
    EXPECT_EQ(_wunlink(wide.c_str()), 0);
    // The first call removed the file, so the second finds nothing and reports -1.
    EXPECT_EQ(_wunlink(wide.c_str()), -1);
}

TEST(RuntimeLibrary, SplitPath)
{
    wchar_t drive[MAX_PATH], dir[MAX_PATH], name[MAX_PATH], ext[MAX_PATH];
    _wsplitpath(L"/opt/Apps/Plug/Tarvex_Bricscad_9.so", drive, dir, name, ext);
    EXPECT_EQ(std::wstring(drive), L"");
    EXPECT_EQ(std::wstring(dir), L"/opt/Apps/Plug/");
    EXPECT_EQ(std::wstring(name), L"Tarvex_Bricscad_9");
    EXPECT_EQ(std::wstring(ext), L".so");
    // Null name and extension pointers are accepted, and a backslashed path with a drive letter is
    // split as well: the drive keeps its colon, and the folder keeps its leading and trailing
    // separators.
    _wsplitpath(L"D:\\Apps\\Plug\\x.dll", drive, dir, nullptr, nullptr);
    EXPECT_EQ(std::wstring(drive), L"D:");
    EXPECT_EQ(std::wstring(dir), L"\\Apps\\Plug\\");
}
