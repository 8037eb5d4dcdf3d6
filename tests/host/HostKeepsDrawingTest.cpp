// A part imported into another program's drawing: the host saves the drawing whole, in its own
// version, with the part's entities added under new handles (ezdxf writes the drawings at test
// time and judges the result with check_kept.py).
#include <gtest/gtest.h>

#include "Cadhost.h"
#include "Ezdxf.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/TempFolder.h"

namespace tarvex_test
{
namespace
{
class HostKeepsDrawing : public testing::TestWithParam<const char*>
{
};

TEST_P(HostKeepsDrawing, ImportingIntoItLosesNothingAndKeepsItsVersion)
{
    testsupport::TempFolder work("tarvex host keeps drawing");
    const std::string part = (work / "box.igs").string();
    const std::string drawing = (work / "their drawing.dxf").string();
    const std::string saved = (work / "with the part.dxf").string();
    testsupport::WriteBoxFile(part);
    const dxftest::ScriptRun written =
        dxftest::RunEzdxfScript("write_rich_drawing.py", {drawing, GetParam()});
    ASSERT_EQ(written.exitCode, 0) << written.output;

    const testsupport::ProcessResult run =
        RunCadhost({"-d", drawing, "import", part, "--surfaces", "curves", "-o", saved}, work / "settings");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_GT(ImportedCount(run.out), 0) << run.out;
    // R12 has no $INSUNITS: the user hears that the drawing's units are not known, and nothing else.
    const bool r12 = std::string(GetParam()) == "R12";
    EXPECT_EQ(run.err.find("warning: the drawing's units are unknown") != std::string::npos, r12) << run.err;
    EXPECT_EQ(run.err.find("warning"), run.err.rfind("warning")) << run.err;
    EXPECT_TRUE(r12 || run.err.find("warning") == std::string::npos) << run.err;

    const dxftest::ScriptRun check = dxftest::RunEzdxfScript("check_kept.py", {drawing, saved});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

INSTANTIATE_TEST_SUITE_P(Versions, HostKeepsDrawing,
                         testing::Values("R12", "R2000", "R2004", "R2010", "R2018"),
                         [](const testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param); });
} // namespace
} // namespace tarvex_test
