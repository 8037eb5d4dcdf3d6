// The scripts a new user runs first, through the real host: the options they stand for, and paths
// taken from the folder they are called from. Setup, build and LibreCAD are stood in for.
#include <gtest/gtest.h>

#include "Cadhost.h"
#include "DxfCheck.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
namespace fs = std::filesystem;

void WriteProgram(const fs::path& path, const std::string& text)
{
    WriteFile(path, "#!/bin/sh\n" + text);
    fs::permissions(path, fs::perms::owner_all);
}

class SampleScripts : public testing::Test
{
protected:
    // A repository of the script alone, whose setup and build find nothing to do, beside the
    // programs of this build.
    void SetUp() override
    {
        fs::create_directories(m_root / "scripts");
        fs::create_directories(m_root / "build");
        fs::create_directories(m_caller);
        fs::create_directories(m_tools);
        fs::create_directory_symlink(fs::path(CadhostPath()).parent_path(), m_root / "build/bin");
        WriteProgram(m_root / "scripts/setup.sh", "exit 0\n");
        WriteProgram(m_root / "scripts/build.sh", "exit 0\n");
        WriteBoxFile(m_caller / "box.step");
    }

    // Runs the repository's script `name` from the caller's folder.
    ProcessResult RunScript(const std::string& name, const std::vector<std::string>& arguments)
    {
        fs::copy_file(fs::path(TARVEX_SCRIPTS_DIR) / name, m_root / "scripts" / name);
        std::vector<std::string> command = {"/bin/sh",
                                            "-c",
                                            "cd \"$1\" && shift && exec \"$@\"",
                                            "sh",
                                            m_caller.string(),
                                            (m_root / "scripts" / name).string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProcess(command, {{"XDG_CONFIG_HOME", (m_work / "settings").string()},
                                    {"PATH", m_tools.string() + ":/usr/bin:/bin"}});
    }

    TempFolder m_work{"tarvex scripts"};
    const fs::path m_root = m_work / "repository";
    const fs::path m_caller = m_work / "caller";
    const fs::path m_tools = m_work / "tools";
};

// Regression: the sample import took the options an earlier import remembered (curves, say).
TEST_F(SampleScripts, TheSampleImportGivesTheMeshesItStandsFor)
{
    const ProcessResult curves = RunCadhost({"import", (m_caller / "box.step").string(), "-o",
                                             (m_work / "curves.dxf").string(), "--surfaces", "curves"},
                                            m_work / "settings");
    ASSERT_EQ(curves.exitStatus, 0) << curves.err;

    const ProcessResult run = RunScript("import-sample.sh", {"box.step", "box.dxf"});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_NE(
        run.out.find("Import options: --surfaces mesh (command line), --mesh-type polyface (command line)"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(CountDxf((m_caller / "box.dxf").string()).counts["POLYFACE"], 1);
}

// Regression: relative paths were taken from the repository, not from where the script was called.
TEST_F(SampleScripts, RenderingTakesPathsFromTheCallersFolderAndImportsThreeDFaces)
{
    // LibreCAD and pdftoppm as far as the script sees them: each writes the file it is asked for.
    WriteProgram(m_tools / "librecad",
                 "while [ $# -gt 0 ]; do if [ \"$1\" = -o ]; then echo pdf > \"$2\"; fi; shift; done\n");
    WriteProgram(m_tools / "pdftoppm", "for last; do :; done; echo png > \"$last.png\"\n");

    const ProcessResult run = RunScript("render-with-librecad.sh", {"box.step", "pictures"});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_NE(run.out.find((m_caller / "pictures/box.pdf").string()), std::string::npos) << run.out;
    EXPECT_TRUE(FileExists(m_caller / "pictures/box.png"));
    EXPECT_FALSE(fs::exists(m_root / "pictures"));
    const DxfReport drawing = CountDxf((m_caller / "pictures/box.dxf").string());
    EXPECT_GT(drawing.counts.at("3DFACE"), 0) << Describe(drawing.counts);
}
} // namespace
} // namespace tarvex_test
