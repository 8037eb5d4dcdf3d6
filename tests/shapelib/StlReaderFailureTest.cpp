// The mesh route when the STL reader fails on the file the writer has just made: its reason is
// passed on, nothing is appended, and the walk leaves the shape out with that reason. A failure
// of the reader after a good write cannot be provoked from outside, so this program puts a
// reader of its own that always fails in place of the exchange library's.
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <gtest/gtest.h>

#include <filesystem>

#include "MeshRoute.h"
#include "QVLBrelix.h"
#include "ShapeWalk.h"
#include "brelix/ImportVocabulary.h"
#include "exchange/QVLSTL.h"
#include "framework/TextEncoding.h"
#include "framework/WarningLog.h"
#include "testsupport/GeometrySet.h"

namespace
{
const wchar_t* const kReason = L"Unable to read file: (it is not a valid STL file or it is damaged)";
int g_reads = 0;
std::filesystem::path g_readPath;
} // namespace

int QVLSTL::STLToMesh(CString path, ON_ClassArray<ON_Mesh>&)
{
    ++g_reads;
    g_readPath = std::filesystem::u8path(framework::ToUtf8(path));
    return 0;
}

CString QVLSTL::GetError()
{
    return CString(kReason);
}

namespace
{
TEST(StlReaderFailure, ReasonIsPassedOnAndNothingIsAppended)
{
    QVLBrelix::SetError(CString(L""));
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    g_reads = 0;
    EXPECT_EQ(brelix::ShapeToMeshes(BRepPrimAPI_MakeBox(1, 2, 3).Solid(), meshes), 0);
    EXPECT_EQ(g_reads, 1) << "the writer succeeded and the reader was asked";
    EXPECT_EQ(meshes.Count(), 1);
    EXPECT_EQ(QVLBrelix::GetError(), kReason);
    // The temporary file the reader was given is gone all the same.
    EXPECT_FALSE(g_readPath.empty());
    EXPECT_FALSE(std::filesystem::exists(g_readPath));
}

TEST(StlReaderFailure, TheWalkLeavesTheShapeOutWithTheReason)
{
    framework::TakeWarnings();
    TopTools_HSequenceOfShape shapes;
    shapes.Append(BRepPrimAPI_MakeBox(1, 2, 3).Solid());
    testsupport::GeometrySet result;
    brelix::GeometrySet geometry{result.points, result.lines,  result.polylines, result.circles,
                                 result.arcs,   result.curves, result.meshes};
    brelix::WalkShapes(shapes, geometry, brelix::kSurfacesAsMeshes);
    EXPECT_EQ(result.Counts(), "0 0 0 0 0 0 0");
    const std::vector<framework::CountedWarning> warnings = framework::TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, std::wstring(L"solid left out: ") + kReason);
}
} // namespace
