/*
 * Tests ShellExecuteW, which hands a file to the xdg-open found on PATH. Failures come back as
 * codes of 32 or less, and a missing opener or a missing display gives SE_ERR_NOASSOC. The file
 * name reaches the opener as a single argument, with no shell in between. A script named xdg-open,
 * placed first on PATH, records the arguments it received. WaitForFile polls for that record
 * because the opener runs separately from the call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include "TestSupport.h"
#include "framework/Shell.h"
#include "framework/TextEncoding.h"

namespace
{
int Code(HINSTANCE result)
{
    // ShellExecuteW returns its result code in the handle's pointer value, so the code is read
    // back from the handle's integer value.
    return static_cast<int>(reinterpret_cast<std::intptr_t>(result));
}

std::wstring Wide(const std::filesystem::path& p)
{
    return framework::FromUtf8(p.string());
}

// A stand-in desktop opener that writes the arguments it was given, one a line.
void WriteFakeOpener(const std::filesystem::path& folder, const std::filesystem::path& record)
{
    std::filesystem::path script = folder / "xdg-open";
    // The script writes to a .tmp file and then renames it, so WaitForFile never reads a record
    // that is only partly written.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << record.string() << ".tmp'\nmv '" << record.string() << ".tmp' '"
                          << record.string() << "'\n";
    ::chmod(script.c_str(), 0755);
}

std::string WaitForFile(const std::filesystem::path& path)
{
    // Waits at most 500 times 10 ms, about 5 seconds; if the file never appears, the result is an
    // empty string and the comparison fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(ShellExecute, FailuresAreAtMost32)
{
    testsupport::TempFolder folder("shell");
    std::ofstream(folder.path() / "help.chm") << "x";
    // A display is set so these failures can only come from the file or the verb, not from having
    // no display.
    testsupport::EnvironmentGuard display("DISPLAY", ":0");
    struct Case
    {
        const char* what;
        const wchar_t* verb;
        std::wstring file;
        int code;
    };
    const std::vector<Case> cases = {
        {"missing file", L"open", Wide(folder.path() / "Tarvex_Bricscad.chm"), SE_ERR_FNF},
        {"missing folder", L"open", Wide(folder.path() / "nowhere" / "a.chm"), SE_ERR_PNF},
        {"no file", L"open", L"", SE_ERR_FNF},
        {"unknown verb", L"print", Wide(folder.path() / "help.chm"), SE_ERR_NOASSOC},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        int code = Code(ShellExecuteW(nullptr, c.verb, c.file.c_str(), L"", nullptr, SW_SHOW));
        EXPECT_EQ(code, c.code);
        EXPECT_LE(code, 32);
    }
    // A null file name fails the same way as an empty one.
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", nullptr, nullptr, nullptr, SW_SHOW)), SE_ERR_FNF);
}

TEST(ShellExecute, NeedsAnOpenerAndADisplay)
{
    testsupport::TempFolder folder("noopener");
    std::ofstream(folder.path() / "help.chm") << "x";
    const std::wstring file = Wide(folder.path() / "help.chm");
    {
        // PATH holds only the temporary folder, where no xdg-open exists yet, so no opener can be
        // found.
        testsupport::EnvironmentGuard path("PATH", folder.path().c_str()); // no xdg-open there
        testsupport::EnvironmentGuard display("DISPLAY", ":0");
        EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", file.c_str(), L"", nullptr, SW_SHOW)), SE_ERR_NOASSOC);
    }
    WriteFakeOpener(folder.path(), folder.path() / "args.txt");
    testsupport::EnvironmentGuard path("PATH", folder.path().c_str());
    // Both display variables are removed; with an opener now on PATH, the call must still refuse,
    // and the missing args.txt shows the script never ran.
    testsupport::EnvironmentGuard display("DISPLAY", nullptr);
    testsupport::EnvironmentGuard wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(Code(ShellExecuteW(nullptr, L"open", file.c_str(), L"", nullptr, SW_SHOW)), SE_ERR_NOASSOC);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "args.txt"));
}

TEST(ShellExecute, HandsTheFileToTheOpenerAsOneArgumentWithoutAShell)
{
    testsupport::TempFolder folder("opener");
    // Characters a shell would act on, and letters outside ASCII.
    const std::filesystem::path help = folder.path() / "Tarvex $(touch pwned) 'x' ; \u00e9.chm";
    std::ofstream(help) << "x";
    WriteFakeOpener(folder.path(), folder.path() / "args.txt");
    // The folder comes first so its script is found before any system opener; /usr/bin and /bin
    // stay on PATH for the script's printf and mv.
    testsupport::EnvironmentGuard path("PATH", (folder.path().string() + ":/usr/bin:/bin").c_str());
    testsupport::EnvironmentGuard display("DISPLAY", ":0");

    int code = Code(ShellExecuteW(nullptr, L"open", Wide(help).c_str(), L"", nullptr, SW_SHOW));
    EXPECT_GT(code, 32);
    // Exactly one line equal to the whole path shows the name arrived as one argument, with its
    // quote, semicolon and $( ) left untouched.
    EXPECT_EQ(WaitForFile(folder.path() / "args.txt"), help.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));

    // A relative name is taken from the given folder.
    std::filesystem::remove(folder.path() / "args.txt");
    // A null verb opens the file, and a bare file name is resolved against the given folder.
    code = Code(ShellExecuteW(nullptr, nullptr, Wide(help.filename()).c_str(), nullptr,
                              Wide(folder.path()).c_str(), SW_SHOW));
    EXPECT_GT(code, 32);
    EXPECT_EQ(WaitForFile(folder.path() / "args.txt"), help.string() + "\n");
}
