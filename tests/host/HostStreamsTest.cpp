// The host's standard streams and names at their edges: descriptors the caller closed, a report
// that cannot be written, output names that are not UTF-8 or not .dxf, and the prompt's end.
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

const std::string kEarlierDrawing = "an earlier drawing that must survive\n";

class HostStreams : public testing::Test
{
protected:
    void SetUp() override { WriteBoxFile(m_input); }

    // Runs cadhost through the shell with `redirections` applied to it, bounded in time (a run that
    // hangs ends as status 124).
    ProcessResult RunRedirected(const std::string& redirections, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command = {
            "/bin/sh", "-c",          "exec /usr/bin/timeout 60 \"$@\" " + redirections,
            "sh",      CadhostPath(), "--batch"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProcess(command, {{"XDG_CONFIG_HOME", (m_work / "settings").string()}});
    }

    TempFolder m_work{"tarvex streams"};
    const std::string m_input = (m_work / "box.step").string();
    const std::string m_output = (m_work / "out.dxf").string();
};

// Regression: with standard output closed, the worker's socket took descriptor 1 and the report
// went into its job channel; the import waited out its time limit and failed without a reason.
TEST_F(HostStreams, ClosedStandardDescriptorsAreNoHindrance)
{
    for (const std::string closed : {">&-", "<&- >&- 2>&-", "2>&-"})
    {
        SCOPED_TRACE(closed);
        fs::remove(m_output);
        const ProcessResult run = RunRedirected(
            closed, {"import", m_input, "-o", m_output, "--surfaces", "curves", "--time-limit", "20"});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_GT(CountDxf(m_output).counts["LINE"], 0);
    }
}

// Regression: a report written to a full disk was lost and the run ended with status 0.
TEST_F(HostStreams, AReportThatCannotBeWrittenFailsTheRun)
{
    WriteFile(m_output, kEarlierDrawing);
    ProcessResult run =
        RunRedirected(">/dev/full", {"import", m_input, "-o", m_output, "--surfaces", "curves"});
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("the report could not be written to standard output (No space left on device)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(m_output + " was not written"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(m_output), kEarlierDrawing);

    for (const std::vector<std::string>& job :
         {std::vector<std::string>{"run", "TarvexAbout"}, std::vector<std::string>{"--help"}})
    {
        run = RunRedirected(">/dev/full", job);
        EXPECT_EQ(run.exitStatus, 1) << job[0] << "\n" << run.err;
        EXPECT_NE(run.err.find("could not be written to standard output"), std::string::npos) << run.err;
    }
}

TEST_F(HostStreams, OutputNamesThatAreNotUtf8OrNotDxf)
{
    // Regression: the drawing was saved under another name (bytes replaced), with status 0.
    const std::string notUtf8 = (m_work / "Zeichnung").string() + "\xff\xfe.dxf";
    ProcessResult run =
        RunCadhost({"import", m_input, "-o", notUtf8, "--surfaces", "curves"}, m_work / "settings");
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    EXPECT_NE(run.err.find("the output has a name that is not valid UTF-8"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing was imported";
    for (const fs::directory_entry& entry : fs::directory_iterator(m_work.path()))
        EXPECT_EQ(entry.path().extension(), ".step") << "written: " << entry.path();

    // Regression: "-o part.dwg" got a DXF file without a word.
    const std::string dwg = (m_work / "part.dwg").string();
    run = RunCadhost({"import", m_input, "-o", dwg, "--surfaces", "curves"}, m_work / "settings");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("warning: " + dwg + " does not end in .dxf; the drawing is saved in it as DXF"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(CheckDxf(dwg).loaded);
    for (const std::string& quiet : {(m_work / "upper.DXF").string(), std::string("/dev/null")})
    {
        run = RunCadhost({"import", m_input, "-o", quiet, "--surfaces", "curves"}, m_work / "settings");
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err.find("does not end in .dxf"), std::string::npos) << run.err;
    }
}

TEST_F(HostStreams, ThePromptSavesOnlyARunThatSucceeded)
{
    // Regression: an import at the prompt without -o was thrown away at "quit" without a word.
    ProcessResult run =
        RunCadhost({"--file", m_input, "--surfaces", "curves"}, m_work / "settings", "Tarvex\nquit\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_GT(ImportedCount(run.out), 0) << run.out;
    EXPECT_NE(
        run.err.find("warning: the drawing is not saved, and what was imported is lost: give -o OUT.dxf"),
        std::string::npos)
        << run.err;
    run = RunCadhost({}, m_work / "settings", "TarvexAbout\nquit\n");
    EXPECT_EQ(run.err, "") << "nothing was imported, nothing is lost";

    // Regression: an unknown command ended the run with status 1, but the drawing was saved.
    WriteFile(m_output, kEarlierDrawing);
    run = RunCadhost({"--file", m_input, "--surfaces", "curves", "-o", m_output}, m_work / "settings",
                     "Tarvex\nTarvix\nquit\n");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find("unknown command \"Tarvix\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(m_output + " was not written"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(m_output), kEarlierDrawing);
}
} // namespace
} // namespace tarvex_test
