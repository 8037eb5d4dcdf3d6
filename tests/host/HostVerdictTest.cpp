// The host tells the truth about an import: a drawing that gained nothing is a failure with its
// reason and is not written, whatever the plug-in's own report says; what was left out is named.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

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
const std::string kEarlierDrawing = "an earlier drawing that must survive\n";

struct NothingGainedCase
{
    std::string name;
    std::string fileName; // made in the work folder by `make`
    std::function<void(const std::string& path)> make;
    // The host's arguments; "IN" and "OUT" stand for the input and the output.
    std::vector<std::string> arguments;
    std::map<std::string, std::optional<std::string>> environment;
    std::string report;                // the plug-in's own report on standard output
    std::vector<std::string> messages; // the host's reasons on standard error
};

void PrintTo(const NothingGainedCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::map<std::string, std::optional<std::string>> kMissingTemporaryFolder = {
    {"TMPDIR", "/nonexistent-tarvex-temp"},
    {"TEMP", std::nullopt},
    {"temp", std::nullopt},
    {"Temp", std::nullopt}};

std::vector<NothingGainedCase> NothingGainedCases()
{
    return {
        // Regression: a missing temporary folder imported 0 objects with exit status 0, no reason.
        {"TemporaryFolderMissing",
         "box.step",
         WriteBoxFile,
         {"import", "IN", "-o", "OUT", "--surfaces", "mesh"},
         kMissingTemporaryFolder,
         "Successfully imported 0 objects\n",
         {"solid left out: ", "/nonexistent-tarvex-temp", "nothing was imported from",
          "OUT was not written"}},
        // Regression: a failed import run by name exited 0 and saved an empty drawing.
        {"ImportRunByNameFails",
         "box.igs",
         nullptr,
         {"run", "Tarvex", "--file", "IN", "-o", "OUT"},
         {},
         "Failure [Unable to read file: ",
         {"nothing was imported from", "OUT was not written"}},
        // Regression: a file of an unknown type gave an empty drawing and exit status 0.
        {"UnknownExtension",
         "box.txt",
         [](const std::string& path) { WriteFile(path, ReadFile(SampleFile("step/screw.step").string())); },
         {"import", "IN", "-o", "OUT"},
         {},
         "Successfully imported 0 objects\n",
         {"no IGES or STEP extension", "OUT was not written"}},
        {"OnlyAWireAsMeshes",
         "wire.igs",
         WriteWireFile,
         {"import", "IN", "-o", "OUT", "--surfaces", "mesh"},
         {},
         "Successfully imported 0 objects\n",
         {"wire left out: Unable to create mesh from this shape type", "every shape of it was left out"}},
    };
}

class NothingGained : public testing::TestWithParam<NothingGainedCase>
{
};

TEST_P(NothingGained, FailsWithTheReasonAndWritesNothing)
{
    const NothingGainedCase& c = GetParam();
    TempFolder work("tarvex nothing gained");
    const std::string input = (work / c.fileName).string();
    if (c.make)
        c.make(input);
    const std::string output = (work / "drawing.dxf").string();
    WriteFile(output, kEarlierDrawing);
    std::vector<std::string> arguments = {CadhostPath(), "--batch"};
    for (const std::string& argument : c.arguments)
        arguments.push_back(argument == "IN" ? input : argument == "OUT" ? output : argument);
    auto environment = c.environment;
    environment["XDG_CONFIG_HOME"] = (work / "settings").string();

    const ProcessResult run = RunProcess(arguments, environment);
    EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(c.report), std::string::npos) << run.out;
    for (std::string message : c.messages)
    {
        if (message.rfind("OUT", 0) == 0)
            message = output + message.substr(3);
        EXPECT_NE(run.err.find(message), std::string::npos) << message << " not in:\n" << run.err;
    }
    EXPECT_EQ(ReadFile(output), kEarlierDrawing);
}

INSTANTIATE_TEST_SUITE_P(Imports, NothingGained, testing::ValuesIn(NothingGainedCases()),
                         [](const testing::TestParamInfo<NothingGainedCase>& info)
                         { return info.param.name; });

// Regression: an edge along an unbounded line became a LINE from z = -2e100 to +2e100.
TEST(UnboundedLine, LeftOutWithTheWalksMessage)
{
    TempFolder work("tarvex unbounded");
    const std::string input = (work / "lines.step").string();
    WriteUnboundedLineFile(input);
    const std::string output = (work / "lines.dxf").string();
    const ProcessResult run = RunCadhost({"import", input, "-o", output}, work / "settings");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(ImportedCount(run.out), 1) << run.out;
    EXPECT_NE(run.err.find("edge left out: Unable to process curve"), std::string::npos) << run.err;
    EXPECT_EQ(CheckDxf(output).counts, (EntityCounts{{"LINE", 1}}));
    EXPECT_EQ(ReadFile(output).find("e+100"), std::string::npos);
}

// Regression: a STEP file with syntax errors and unresolved references imported without a word.
TEST(DamagedStep, ImportedWithTheCountsOfTheReadersCheck)
{
    TempFolder work("tarvex damaged step");
    const std::string input = (work / "damaged.step").string();
    WriteDamagedStepFile(input, SampleFile("step/screw.step").string(), 5, 65);
    const ProcessResult run = RunCadhost(
        {"import", input, "-o", (work / "out.dxf").string(), "--surfaces", "curves"}, work / "settings");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("warning: " + input +
                           ": the file is damaged: the reader's check found 5 syntax errors "
                           "and 65 unresolved references"),
              std::string::npos)
        << run.err;

    const ProcessResult whole =
        RunCadhost({"import", SampleFile("step/screw.step").string(), "-o", (work / "whole.dxf").string()},
                   work / "settings");
    EXPECT_EQ(whole.err.find("damaged"), std::string::npos) << whole.err;
}

// A file whose only faults are entities that read but fail their own check is still called damaged.
TEST(DamagedStep, WithFaultyEntitiesAloneIsImportedWithAWarning)
{
    TempFolder work("tarvex faulty step");
    const std::string input = (work / "faulty.step").string();
    WriteDamagedStepFile(input, SampleFile("step/screw.step").string(), 0, 0, 3);
    const std::string output = (work / "out.dxf").string();
    const ProcessResult run =
        RunCadhost({"import", input, "-o", output, "--surfaces", "curves"}, work / "settings");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::string warning = "warning: " + input + ": the file is damaged: the reader's check found ";
    const size_t at = run.err.find(warning);
    ASSERT_NE(at, std::string::npos) << run.err;
    // The three curves at least; OpenCASCADE's check may name more of the sample's own entities.
    const int faulty = std::atoi(run.err.c_str() + at + warning.size());
    EXPECT_GE(faulty, 3) << run.err;
    EXPECT_NE(run.err.find(" faulty entities; what they touch may be missing", at), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("syntax"), std::string::npos) << run.err;
    // Nothing refers to the curves: all of the sample comes in.
    const ProcessResult whole = RunCadhost({"import", SampleFile("step/screw.step").string(), "-o",
                                            (work / "whole.dxf").string(), "--surfaces", "curves"},
                                           work / "settings");
    EXPECT_EQ(ImportedCount(run.out), ImportedCount(whole.out)) << run.out << whole.out;
}

// Millimetre geometry goes into a drawing of another unit unscaled, with a warning.
TEST(DrawingUnits, OtherThanMillimetresAreWarnedAbout)
{
    TempFolder work("tarvex units");
    const std::string input = (work / "box.step").string();
    WriteBoxFile(input);
    const std::string drawing = (work / "inches.dxf").string();
    ASSERT_EQ(RunCadhost({"import", input, "-o", drawing}, work / "settings").exitStatus, 0);
    std::string text = ReadFile(drawing);
    const std::string millimetres = "$INSUNITS\n 70\n4\n";
    ASSERT_NE(text.find(millimetres), std::string::npos);
    text.replace(text.find(millimetres), millimetres.size(), "$INSUNITS\n 70\n1\n");
    WriteFile(drawing, text);

    const ProcessResult run = RunCadhost({"-d", drawing, "import", input}, work / "settings");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.err.find("warning: the drawing's units are inches ($INSUNITS 1)"), std::string::npos)
        << run.err;
    const ProcessResult plain =
        RunCadhost({"import", input, "-o", (work / "mm.dxf").string()}, work / "settings");
    EXPECT_EQ(plain.err.find("units"), std::string::npos) << plain.err;
}
} // namespace
} // namespace tarvex_test
