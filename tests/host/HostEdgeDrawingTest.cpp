// Drawings at the edges of what readers meet, opened with -d, imported into and saved: damaged
// ones are repaired or refused, invalid ones are kept as they are with a word naming what is
// wrong, and ezdxf opens what is saved (tests/dxf/ezdxf/edge_drawings.py writes each drawing
// and checks the result).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "Cadhost.h"
#include "Ezdxf.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/TempFolder.h"

namespace tarvex_test
{
namespace
{
struct EdgeCase
{
    const char* kind;
    // Parts of what the host says on standard error; empty: no warning about the drawing.
    std::vector<const char*> says;
    // The drawing is refused: nothing is written.
    bool refused = false;
};

class HostEdgeDrawing : public testing::TestWithParam<EdgeCase>
{
};

TEST_P(HostEdgeDrawing, IsSavedWithAWordOnWhatIsWrongAndEzdxfOpensIt)
{
    const EdgeCase& c = GetParam();
    testsupport::TempFolder work("tarvex edge drawing");
    const std::string part = (work / "box.igs").string();
    const std::string drawing = (work / "their drawing.dxf").string();
    const std::string saved = (work / "with the part.dxf").string();
    testsupport::WriteBoxFile(part);
    const dxftest::ScriptRun written =
        dxftest::RunEzdxfScript("edge_drawings.py", {"write", c.kind, drawing});
    ASSERT_EQ(written.exitCode, 0) << written.output;

    const testsupport::ProcessResult run =
        RunCadhost({"-d", drawing, "import", part, "--surfaces", "curves", "-o", saved}, work / "settings");
    for (const char* said : c.says)
        EXPECT_NE(run.err.find(said), std::string::npos) << "expected \"" << said << "\" in\n" << run.err;
    // What is wrong is named in a few words, however large the drawing's parts.
    EXPECT_LT(run.err.size(), 4000u);
    if (c.says.empty())
    {
        EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    }
    if (c.refused)
    {
        EXPECT_EQ(run.exitStatus, 4) << run.out << run.err;
        EXPECT_FALSE(std::filesystem::exists(saved));
        return;
    }
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_GT(ImportedCount(run.out), 0) << run.out;

    const dxftest::ScriptRun check =
        dxftest::RunEzdxfScript("edge_drawings.py", {"check", c.kind, drawing, saved});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, HostEdgeDrawing,
    testing::Values(
        // Damaged: records outside their tables are taken into them, keeping their handles.
        EdgeCase{"records-outside-table",
                 {"3 BLOCK_RECORD records stood outside their table: taken into the table of their type",
                  "1 LAYER record stood outside its table", "1 STYLE record stood outside its table"}},
        // Units: absent stays absent, and the user hears that they are not known.
        EdgeCase{"no-units", {"warning: the drawing's units are unknown"}},
        // Readers take these; so does this one.
        EdgeCase{"eof-with-blanks", {}}, EdgeCase{"data-after-eof", {}},
        // Raised to R2000, an R12 drawing's entities keep their own values; handles become unique.
        EdgeCase{
            "r12-to-raise",
            {"warning: the drawing's units are unknown",
             "1 handle is given to more than one record (the first: ", "); the later records get new ones"}},
        // Handles never wrap round: new ones follow the file's largest when its seed leaves no room,
        // and a drawing whose handles leave none is refused.
        EdgeCase{"seed-at-the-end", {"$HANDSEED FFFFFFFFFFFFFFFF leaves no room for new handles"}},
        EdgeCase{"handles-at-the-end",
                 {"the largest is FFFFFFFFFFFFFFFE): no handle is left for what is added to it"},
                 true},
        // A name of megabytes is kept as the file holds it, and shown by its start.
        EdgeCase{
            "huge-layer-name",
            {"layer \"Layer LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL... (5242886 bytes)\" kept as read: Invalid "
             "symbol table name",
             "(Invalid symbol table name); its entities go to layer 0"}},
        // Texts count in the extents written.
        EdgeCase{"mtext-far-away", {}},
        EdgeCase{
            "spline-of-huge-degree",
            {"SPLINE of a degree the format does not allow (degree 2147483647, where the format allows 1 "
             "to 32767): kept as the file holds it"}},
        // Invalid already: kept as they are, and named.
        EdgeCase{"insert-cycle", {"block \"B\" inserts \"A\", which holds \"B\": a cycle of blocks"}},
        EdgeCase{"block-inserting-itself", {"block \"Loop\" inserts itself"}},
        EdgeCase{"insert-of-model-space", {"INSERT of the layout \"*Model_Space\": a layout is no block"}},
        EdgeCase{"duplicate-handles", {"1 handle is given to more than one record"}},
        EdgeCase{"handle-zero", {"1 record has a handle that is zero or no number"}},
        EdgeCase{"invalid-utf8", {"text that is not valid UTF-8"}}),
    [](const testing::TestParamInfo<EdgeCase>& info)
    {
        std::string name;
        for (const char* c = info.param.kind; *c; ++c)
            if (*c != '-')
                name += name.empty() || c[-1] == '-' ? static_cast<char>(std::toupper(*c)) : *c;
        return name;
    });
} // namespace
} // namespace tarvex_test
