// Files that take a process that reads them with OpenCASCADE down (endless or very deep recursion,
// work that never ends) end as the reader's or the tessellator's failure with a reason that says
// what happened, within the time limit; this process lives on and nothing is left behind.
#include <BRep_Builder.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopExp_Explorer.hxx>
#include <gtest/gtest.h>

#include "testsupport/FixtureFiles.h"
#include "testsupport/HostileFiles.h"
#include "exchange/QVLIGES2.h"
#include "exchange/QVLSTEP2.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"

using namespace testsupport;

namespace
{
enum class Format
{
    Iges,
    Step
};

CString PathOf(const std::filesystem::path& file)
{
    return CString(framework::FromUtf8(file.u8string()));
}

int ReadAs(Format format, const std::filesystem::path& file, const Handle(TopTools_HSequenceOfShape) & shapes)
{
    return format == Format::Iges ? QVLIGES2::Read(PathOf(file), shapes, 1)
                                  : QVLSTEP2::Read(PathOf(file), shapes, 1);
}

std::string ErrorOf(Format format)
{
    return framework::ToUtf8(format == Format::Iges ? QVLIGES2::GetError() : QVLSTEP2::GetError());
}

struct HostileCase
{
    const char* name;
    Format format;
    std::filesystem::path (*make)(const std::filesystem::path& folder);
    const char* reason; // part of the reason
    bool readsInCurves; // the reader gets through; meshing is what never ends
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

// Short, so the cases that run into it end soon; honest files this small take well under a second.
constexpr const char* kTimeLimit = "5";
constexpr const char* kCrashed = "the reader crashed on this file";
constexpr const char* kTookTooLong = "reading took longer than 5 s";

const HostileCase kCases[] = {
    {"StepAggregateNested70000Deep", Format::Step, WriteStepAggregateNestedDeep, kCrashed, false},
    {"StepCurveSetListingItself", Format::Step, WriteStepCurveSetListingItself, kCrashed, false},
    {"StepOrientedEdgeOfItself", Format::Step, WriteStepOrientedEdgeOfItself, kCrashed, false},
    {"StepPointAtMinus1E308", Format::Step, WriteStepPointAtMinus1E308, "the file is damaged", false},
    {"StepInfinitePcurvePoint", Format::Step, WriteStepInfinitePcurvePoint, "meshing took longer than 5 s",
     true},
    {"IgesSubfiguresNested1000Deep", Format::Iges, WriteIgesSubfiguresNested1000, kCrashed, false},
    {"IgesSubfiguresNested700Deep", Format::Iges, WriteIgesSubfiguresNested700, kTookTooLong, false},
    {"IgesCompositeCurvesNested10000Deep", Format::Iges, WriteIgesCompositeCurvesNested10000, kCrashed,
     false},
    {"IgesLineToInfinity", Format::Iges, WriteIgesLineToInfinity, kTookTooLong, false},
    {"IgesConicOfTheWrongForm", Format::Iges, WriteIgesConicOfTheWrongForm, kTookTooLong, false},
};

class HostileFiles : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileFiles, EndAsAFailureWithAReasonAndThisProcessGoesOn)
{
    const HostileCase& c = GetParam();
    TempFolder folder;
    TempFolder temporary("tarvex-temp");
    const EnvironmentGuard limit("TARVEX_TIME_LIMIT", kTimeLimit);
    const EnvironmentGuard tmpdir("TMPDIR", temporary.path().c_str());
    const EnvironmentGuard temp("temp", temporary.path().c_str());
    const std::filesystem::path file = c.make(folder.path());

    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    const TopoDS_Shape earlier = BRepBuilderAPI_MakeVertex(gp_Pnt(0, 0, 0)).Shape();
    shapes->Append(earlier);
    const int read = ReadAs(c.format, file, shapes);
    if (!c.readsInCurves)
    {
        // Reading is the same in both surface modes: it fails, whichever comes next.
        EXPECT_EQ(read, 0);
        const std::string error = ErrorOf(c.format);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(file.filename().u8string()), std::string::npos) << error;
        ASSERT_EQ(shapes->Length(), 1);
        EXPECT_TRUE(shapes->Value(1).IsSame(earlier));
    }
    else
    {
        // Curves mode needs no more than the read; mesh mode writes each top-level shape's
        // triangles, and those of the damaged shape never come.
        ASSERT_EQ(read, 1) << ErrorOf(c.format);
        int failed = 0;
        for (int i = 2; i <= shapes->Length(); ++i)
        {
            if (!TopExp_Explorer(shapes->Value(i), TopAbs_FACE).More())
                continue;
            Handle(TopTools_HSequenceOfShape) single = new TopTools_HSequenceOfShape();
            single->Append(shapes->Value(i));
            const auto stl = folder.file("shape.stl");
            if (QVLSTL2::Write(PathOf(stl), single, 1) == 0)
            {
                ++failed;
                const std::string error = framework::ToUtf8(QVLSTL2::GetError());
                EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            }
        }
        EXPECT_GT(failed, 0);
    }

    // Still here, and the readers still work.
    Handle(TopTools_HSequenceOfShape) again = new TopTools_HSequenceOfShape();
    EXPECT_EQ(QVLSTEP2::Read(PathOf(SampleFile("step/screw.step")), again, 1), 1) << ErrorOf(Format::Step);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
}

INSTANTIATE_TEST_SUITE_P(Classes, HostileFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });
} // namespace
