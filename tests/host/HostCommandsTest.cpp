// The host's other roads: commands run by name, dialogs cancelled from the command line, options
// remembered between runs, and importing into a drawing that exists.
#include <gtest/gtest.h>

#include <algorithm>

#include "Cadhost.h"
#include "DxfCheck.h"
#include "ExpectedEntities.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/Environment.h"
#include "testsupport/Files.h"
#include "testsupport/TempFolder.h"

using namespace testsupport;

namespace tarvex_test
{
namespace
{
const std::string kCaption = "[Tarvex for Bricscad 9 version 1.0] ";
}

TEST(CommandsByName, AboutAndHelpShowTheirBoxes)
{
    TempFolder work("tarvex commands");
    struct Case
    {
        std::string command;
        std::string shown;
    };
    for (const Case& command : {Case{"TarvexAbout", kCaption + "Tarvex for Bricscad 9 version 1.0\n"},
                                Case{"TarvexHelp", kCaption + "Error displaying help file\n"},
                                Case{"tarvexabout", kCaption + "Tarvex for Bricscad 9 version 1.0\n"}})
    {
        const ProcessResult run = RunCadhost({"run", command.command}, work / "settings");
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out, command.shown);
    }
}

TEST(CommandsByName, UnknownCommandFails)
{
    TempFolder work("tarvex unknown command");
    const ProcessResult run = RunCadhost({"run", "TarvexAbout", "Tarvix"}, work / "settings");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("unknown command \"Tarvix\""), std::string::npos) << run.err;
}

// The module loads its menu beside itself at start; the host keeps the menu and says so when asked.
TEST(CommandsByName, MenuLoadedAtStart)
{
    TempFolder work("tarvex menu");
    const ProcessResult run = RunCadhost({"--verbose", "run", "TarvexAbout"}, work / "settings");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(
        run.out.find("Menu loaded: " + std::string(TARVEX_BIN_DIR) + "/Tarvex.mnu (menu group Tarvex)\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Menu command: P10=+Tarvex.pop1\n"), std::string::npos) << run.out;
}

// Without a job on the command line, command names come from standard input until "quit".
TEST(CommandsByName, ReadFromStandardInput)
{
    TempFolder work("tarvex prompt");
    const ProcessResult run =
        RunCadhost({}, work / "settings", "TarvexAbout\n\n  TarvexHelp  \nquit\nTarvexAbout\n");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out,
              kCaption + "Tarvex for Bricscad 9 version 1.0\n" + kCaption + "Error displaying help file\n");
}

TEST(Dialogs, CancellingEitherDialogImportsNothingAndWritesNoSettings)
{
    TempFolder work("tarvex cancel");
    const std::string input = (work / "box.igs").string();
    WriteBoxFile(input);
    for (const char* cancel : {"--cancel-file-dialog", "--cancel-options"})
    {
        const std::string output = (work / "out.dxf").string();
        const ProcessResult run =
            RunCadhost({"import", input, "-o", output, cancel, "--surfaces", "curves"}, work / "settings");
        EXPECT_EQ(run.exitStatus, 1) << cancel;
        EXPECT_EQ(run.out, "Failure [Command cancelled]\n") << cancel;
        EXPECT_FALSE(std::filesystem::exists(output)) << cancel;
        EXPECT_FALSE(std::filesystem::exists(work / "settings")) << cancel << ": settings were written";
    }
}

// At a terminal, with no answer on the command line, the options dialog is asked there (here the
// terminal is a pseudo-terminal that script(1) makes).
TEST(Dialogs, AskedAtTheTerminalWithoutAnswers)
{
    if (!std::filesystem::exists("/usr/bin/script"))
        GTEST_SKIP() << "script(1) is not installed";
    TempFolder work("tarvex-terminal");
    const std::string input = (work / "box.step").string();
    WriteBoxFile(input);
    const std::string output = (work / "box.dxf").string();
    // Control 2 is "Edge curves"; then OK.
    const ProcessResult run = RunProcess(
        {"/usr/bin/script", "-qec", CadhostPath() + " import " + input + " -o " + output, "/dev/null"},
        {{"XDG_CONFIG_HOME", (work / "settings").string()}}, "2\nok\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\"Tarvex Options\""), std::string::npos) << run.out;

    testsupport::GeometrySet curves;
    ASSERT_TRUE(curves.Read(input, 1));
    EXPECT_EQ(CheckDxf(output).counts, ExpectedEntities(curves, 0));
}

// Regression: at the file prompt "~" was not the home folder and a missing file was refused only
// after the options; Enter did not press the options dialog's OK.
TEST(Dialogs, FilePromptAtTheTerminalExpandsHomeAndRefusesMissingFiles)
{
    if (!std::filesystem::exists("/usr/bin/script"))
        GTEST_SKIP() << "script(1) is not installed";
    TempFolder work("tarvex-file-prompt");
    WriteBoxFile((work / "box.step").string());
    const std::string output = (work / "box.dxf").string();
    const ProcessResult run =
        RunProcess({"/usr/bin/script", "-qec", CadhostPath() + " run Tarvex -o " + output, "/dev/null"},
                   {{"XDG_CONFIG_HOME", (work / "settings").string()}, {"HOME", work.path().string()}},
                   "~/missing.step\n~/box.step\n\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out;
    const size_t refused = run.out.find("No such file: " + (work / "missing.step").string());
    const size_t options = run.out.find("\"Tarvex Options\"");
    ASSERT_NE(refused, std::string::npos) << run.out;
    EXPECT_LT(refused, options) << run.out;
    EXPECT_NE(run.out.find("Successfully imported 1 objects"), std::string::npos) << run.out;
    EXPECT_FALSE(CheckDxf(output).counts.empty());
}

// Options confirmed in one run are what the next run's dialog shows and confirms.
TEST(Dialogs, OptionsChosenOnceAreRemembered)
{
    TempFolder work("tarvex remember");
    const std::string input = (work / "box.step").string();
    WriteBoxFile(input);
    const std::string first = (work / "first.dxf").string();
    const std::string second = (work / "second.dxf").string();
    ASSERT_EQ(
        RunCadhost({"import", input, "-o", first, "--mesh-type", "points"}, work / "settings").exitStatus, 0);
    ASSERT_EQ(RunCadhost({"import", input, "-o", second}, work / "settings").exitStatus, 0);

    testsupport::GeometrySet geometry;
    ASSERT_TRUE(geometry.Read(input, 0));
    const EntityCounts points = ExpectedEntities(geometry, 3);
    EXPECT_EQ(CheckDxf(first).counts, points);
    EXPECT_EQ(CheckDxf(second).counts, points);
}

// An import into an opened drawing keeps what the drawing held and saves both.
TEST(Drawings, ImportIntoAnOpenedDrawing)
{
    TempFolder work("tarvex open drawing");
    const std::string input = (work / "box.igs").string();
    WriteBoxFile(input);
    const std::string drawing = (work / "drawing.dxf").string();
    ASSERT_EQ(
        RunCadhost({"import", input, "-o", drawing, "--surfaces", "curves"}, work / "settings").exitStatus,
        0);
    const EntityCounts once = CheckDxf(drawing).counts;
    ASSERT_FALSE(once.empty());

    const ProcessResult run = RunCadhost({"import", input, "--drawing", drawing}, work / "settings");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const DxfReport twice = CheckDxf(drawing);
    EXPECT_EQ(twice.auditErrors, 0);
    for (const auto& [kind, count] : once)
        EXPECT_EQ(twice.counts.at(kind), 2 * count) << kind;
}
// Regression: without arguments and without a terminal the host printed nothing and exited 0.
TEST(Usage, WithoutArgumentsHelpVersion)
{
    const ProcessResult bare = RunProcess({CadhostPath()});
    EXPECT_EQ(bare.exitStatus, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find("Usage: cadhost"), std::string::npos) << bare.err;

    const ProcessResult version = RunProcess({CadhostPath(), "--version"});
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.out.rfind("cadhost 1.0", 0), 0u) << version.out;

    // Enough to import, choose the options and read the result.
    const ProcessResult help = RunProcess({CadhostPath(), "--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* topic :
         {"import", "--surfaces", "--mesh-type", "remembered", "Exit status", "standard error"})
        EXPECT_NE(help.out.find(topic), std::string::npos) << topic;
}

TEST(CommandsByName, HelpAtThePromptListsTheCommands)
{
    TempFolder work("tarvex prompt help");
    for (const char* asked : {"help\n", "?\n"})
    {
        const ProcessResult run = RunCadhost({}, work / "settings", asked);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out, "Commands: Tarvex TarvexHelp TarvexAbout\nand help (or ?), quit (or exit).\n");
    }
    const ProcessResult typo = RunCadhost({}, work / "settings", "Tarvix\n");
    EXPECT_EQ(typo.exitStatus, 1);
    EXPECT_NE(typo.err.find("unknown command \"Tarvix\" (help lists the commands)"), std::string::npos)
        << typo.err;
}

// Regression: on a terminal, progress took two lines per face and showed nothing while reading.
TEST(Progress, OneLineRedrawnInPlaceOnATerminalOnly)
{
    if (!std::filesystem::exists("/usr/bin/script"))
        GTEST_SKIP() << "script(1) is not installed";
    TempFolder work("tarvex-progress");
    const std::string input = (work / "cylinders.step").string();
    WriteCylindersFile(input, 30);
    const std::string output = (work / "cylinders.dxf").string();
    const std::string command =
        CadhostPath() + " --batch import " + input + " -o " + output + " --surfaces mesh";
    const ProcessResult terminal = RunProcess({"/usr/bin/script", "-qec", command, "/dev/null"},
                                              {{"XDG_CONFIG_HOME", (work / "settings").string()}});
    ASSERT_EQ(terminal.exitStatus, 0) << terminal.out;
    for (const char* stage :
         {"\rreading ", "\rtransferring ", "\rmeshing 30 of 30 100%", "\radding ", "\rsaving "})
        EXPECT_NE(terminal.out.find(stage), std::string::npos) << stage;
    // The options line and the report; the progress line never ends a line of its own.
    EXPECT_LE(std::count(terminal.out.begin(), terminal.out.end(), '\n'), 3) << terminal.out;

    const ProcessResult piped =
        RunCadhost({"import", input, "-o", output, "--surfaces", "mesh"}, work / "settings");
    ASSERT_EQ(piped.exitStatus, 0);
    EXPECT_EQ(piped.err, "");
}

} // namespace tarvex_test
