// Where the host saves: checked before the import starts, links followed, devices written and not
// replaced, long names and permissions kept, and a drawing saved over itself keeps its backup.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Cadhost.h"
#include "EntityTotal.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"

namespace tarvex_test
{
namespace
{
namespace fs = std::filesystem;
using namespace testsupport;

const std::string kEarlierDrawing = "an earlier drawing that must survive\n";

class HostSave : public testing::Test
{
protected:
    void SetUp() override { WriteBoxFile(m_input); }

    ProcessResult Import(const std::vector<std::string>& more)
    {
        std::vector<std::string> arguments = {"import", m_input, "--surfaces", "curves"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return RunCadhost(arguments, m_work / "settings");
    }

    TempFolder m_work{"tarvex host save"};
    const std::string m_input = (m_work / "box.igs").string();
};

// A mistake in the output is found before the import runs: no import message, nothing changed.
TEST_F(HostSave, AnOutputThatCannotBeWrittenIsRefusedBeforeTheImport)
{
    const std::string readOnlyFile = (m_work / "read only.dxf").string();
    WriteFile(readOnlyFile, kEarlierDrawing);
    ::chmod(readOnlyFile.c_str(), 0444);
    const std::string readOnlyFolder = (m_work / "locked").string();
    fs::create_directory(readOnlyFolder);
    ::chmod(readOnlyFolder.c_str(), 0555);

    struct Refused
    {
        std::string output;
        std::string says;
    };
    std::vector<Refused> refused = {{(m_work / "missing/out.dxf").string(), "does not exist"},
                                    {readOnlyFile, "read-only"},
                                    {(m_work / "box.igs/out.dxf").string(), "not a folder"}};
    // Permissions do not stop the super-user.
    if (::geteuid() != 0)
        refused.push_back({readOnlyFolder + "/out.dxf", "not writable"});
    for (const Refused& target : refused)
    {
        const ProcessResult run = Import({"-o", target.output, "--verbose"});
        EXPECT_EQ(run.exitStatus, 4) << target.output << "\n" << run.out << run.err;
        EXPECT_NE(run.err.find(target.says), std::string::npos) << run.err;
        // Not even the module was loaded.
        EXPECT_EQ(run.out.find("Successfully imported"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Menu"), std::string::npos) << run.out;
    }
    EXPECT_EQ(ReadFile(readOnlyFile), kEarlierDrawing);
    EXPECT_TRUE(fs::is_empty(readOnlyFolder));
}

// -d without -o: the drawing is saved over itself and its previous file stays as DRAWING.bak.
TEST_F(HostSave, SavingInPlaceKeepsThePreviousDrawingAsItsBackup)
{
    const std::string drawing = (m_work / "plan.dxf").string();
    ASSERT_EQ(Import({"-o", drawing}).exitStatus, 0);
    const std::string first = ReadFile(drawing);
    const long firstCount = EntityTotal(drawing);
    ::chmod(drawing.c_str(), 0640);

    const ProcessResult run = Import({"-d", drawing, "--verbose"});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("plan.bak"), std::string::npos) << run.out;
    EXPECT_EQ(ReadFile((m_work / "plan.bak").string()), first);
    EXPECT_EQ(EntityTotal(drawing), 2 * firstCount);
    struct stat info;
    ASSERT_EQ(::stat(drawing.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Into another drawing with -o: the opened one and its backup stay as they are.
    const std::string other = (m_work / "other.dxf").string();
    ASSERT_EQ(Import({"-d", drawing, "-o", other}).exitStatus, 0);
    EXPECT_FALSE(fs::exists(m_work / "other.bak"));
    EXPECT_EQ(ReadFile((m_work / "plan.bak").string()), first);
}

// A drawing that holds what saving cannot keep is not saved over itself without an explicit -o.
TEST_F(HostSave, ADrawingThatWouldLoseSomethingIsNotSavedOverItself)
{
    const std::string drawing = (m_work / "old.dxf").string();
    const std::string file = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
                             "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n1.0\n21\n1.0\n"
                             "0\nMYSHAPE\n8\n0\n10\n0.0\n20\n0.0\n0\nENDSEC\n0\nEOF\n";
    WriteFile(drawing, file);

    const ProcessResult refused = Import({"-d", drawing});
    EXPECT_EQ(refused.exitStatus, 4) << refused.out << refused.err;
    EXPECT_NE(refused.err.find("MYSHAPE"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("not saved over itself"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out.find("Successfully imported"), std::string::npos) << refused.out;
    EXPECT_EQ(ReadFile(drawing), file);
    EXPECT_FALSE(fs::exists(m_work / "old.bak"));

    // Saved elsewhere, or over itself when -o names it: done, the loss told.
    const ProcessResult elsewhere = Import({"-d", drawing, "-o", (m_work / "new.dxf").string()});
    EXPECT_EQ(elsewhere.exitStatus, 0) << elsewhere.out << elsewhere.err;
    const ProcessResult explicitly = Import({"-d", drawing, "-o", drawing});
    EXPECT_EQ(explicitly.exitStatus, 0) << explicitly.out << explicitly.err;
    EXPECT_EQ(ReadFile((m_work / "old.bak").string()), file);
    EXPECT_GT(EntityTotal(drawing), 1);
}

TEST_F(HostSave, ALinkStaysALinkAndItsDrawingIsSaved)
{
    fs::create_directory(m_work / "drawings");
    const std::string target = (m_work / "drawings/plan.dxf").string();
    const std::string link = (m_work / "plan link.dxf").string();
    ASSERT_EQ(::symlink("drawings/plan.dxf", link.c_str()), 0);

    ASSERT_EQ(Import({"-o", link}).exitStatus, 0);
    ASSERT_EQ(Import({"-d", link}).exitStatus, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_GT(EntityTotal(target), 0);
    EXPECT_TRUE(fs::exists(m_work / "drawings/plan.bak"));
}

TEST_F(HostSave, TheNullDeviceIsWrittenNotReplaced)
{
    const ProcessResult run = Import({"-o", "/dev/null"});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Ctrl-C while the drawing is being written: the host ends as the signal asks, the temporary
// file goes with it and the earlier drawing stays whole. The save of a large mesh is caught under
// way by watching its folder; a save that ends between two looks is tried again.
TEST_F(HostSave, AnInterruptDuringTheSaveLeavesNoTemporaryFile)
{
    const std::string input = (m_work / "bellows.igs").string();
    WriteBellowsFile(input, 12);
    fs::create_directory(m_work / "out");
    const std::string output = (m_work / "out/bellows.dxf").string();
    const std::string errors = (m_work / "errors.txt").string();
    const SaveUnderWay save =
        CatchSaveUnderWay({"import", input, "-o", output, "--mesh-type", "3dfaces"}, m_work / "settings",
                          errors, m_work / "out", 0, [&] { WriteFile(output, kEarlierDrawing); });
    ASSERT_NE(save.pid, -1) << save.failure;
    ::kill(save.pid, SIGINT);
    int status = 0;
    ::waitpid(save.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status << ": " << ReadFile(errors);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_work / "out"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"bellows.dxf"});
    EXPECT_EQ(ReadFile(output), kEarlierDrawing);
}

TEST_F(HostSave, TheLongestLegalNameWorks)
{
    const std::string output = (m_work / (std::string(251, 'n') + ".dxf")).string();
    const ProcessResult run = Import({"-o", output});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_GT(EntityTotal(output), 0);
}
} // namespace
} // namespace tarvex_test
