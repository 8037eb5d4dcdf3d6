// The real sample files that ship with OpenCASCADE, imported with each surface type: what they
// give, as a table that changes only when the conversion does.
#include <chrono>
#include <gtest/gtest.h>

#include "testsupport/FixtureFiles.h"
#include "testsupport/GeometrySet.h"
#include "framework/TextEncoding.h"
#include "testsupport/ParamName.h"

using namespace testsupport;

namespace
{
struct SampleImport
{
    const char* file;
    int surfaceType;
    const char* counts; // points lines polylines circles arcs curves meshes
};

void PrintTo(const SampleImport& c, std::ostream* out)
{
    *out << c.file << " surface type " << c.surfaceType;
}

class SampleFiles : public testing::TestWithParam<SampleImport>
{
};

TEST_P(SampleFiles, ImportAsBefore)
{
    const SampleImport& c = GetParam();
    GeometrySet result;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(result.Import(CString(framework::FromUtf8(SampleFile(c.file).u8string())), c.surfaceType), 1)
        << framework::ToUtf8(QVLBrelix::GetError());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    RecordProperty("seconds", std::to_string(took.count()));
    EXPECT_EQ(result.Counts(), c.counts);
    for (int i = 0; i < result.meshes.Count(); ++i)
        EXPECT_TRUE(result.meshes[i].IsValid()) << "mesh " << i;
    for (int i = 0; i < result.curves.Count(); ++i)
        EXPECT_TRUE(result.curves[i].IsValid()) << "curve " << i;
}

INSTANTIATE_TEST_SUITE_P(Occt, SampleFiles,
                         // bearing.iges: 941 edges on 213 faces; its 16 degenerate edges (points of
                         // cones and spheres) carry no curve and give nothing. The STEP solids'
                         // faces share their edges: each edge gives one element.
                         testing::Values(SampleImport{"iges/bearing.iges", 0, "0 0 0 0 0 0 213"},
                                         SampleImport{"iges/bearing.iges", 1, "0 12 0 0 0 913 0"},
                                         SampleImport{"iges/hammer.iges", 0, "0 0 0 0 0 0 45"},
                                         SampleImport{"iges/hammer.iges", 1, "0 0 0 0 0 208 0"},
                                         SampleImport{"step/screw.step", 0, "0 0 0 0 0 0 1"},
                                         SampleImport{"step/screw.step", 1, "0 5 0 3 7 7 0"},
                                         SampleImport{"step/linkrods.step", 0, "0 0 0 0 0 0 1"},
                                         SampleImport{"step/linkrods.step", 1, "0 5 0 2 69 32 0"}),
                         [](const testing::TestParamInfo<SampleImport>& info)
                         {
                             return testsupport::ParamName(info.param.file) + "_surface_type_" +
                                    std::to_string(info.param.surfaceType);
                         });
} // namespace
