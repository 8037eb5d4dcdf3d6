// The mesh route: the temporary STL file (where it goes, that it is ours alone and always
// removed), the two FileToMesh forms, and two imports at once in two processes.
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FixtureFiles.h"
#include "testsupport/GeometrySet.h"
#include "ShapeFixtures.h"
#include "testsupport/Environment.h"
#include "testsupport/TempFolder.h"
#include "framework/TextEncoding.h"

using namespace testsupport;

namespace
{
CString PathOf(const std::filesystem::path& file)
{
    return CString(framework::FromUtf8(file.u8string()));
}

bool IsEmptyFolder(const std::filesystem::path& folder)
{
    return std::filesystem::is_empty(folder);
}

// Points the temporary folder rule at `temp` (any letter case of the name) and `tmpdir`.
class TemporaryFolderSetting
{
public:
    TemporaryFolderSetting(const char* temp, const char* tmpdir)
        : m_lower("temp", temp), m_upper("TEMP", nullptr), m_mixed("Temp", nullptr), m_tmpdir("TMPDIR", tmpdir)
    {
    }

private:
    EnvironmentGuard m_lower, m_upper, m_mixed, m_tmpdir;
};

TEST(TemporaryStlFile, IsRemovedAfterSuccessAndAfterFailure)
{
    TempFolder temp;
    TemporaryFolderSetting setting(temp.path().c_str(), nullptr);

    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 1)
        << framework::ToUtf8(QVLBrelix::GetError());
    EXPECT_TRUE(IsEmptyFolder(temp.path()));

    // Edges only: the STL writer has nothing to tessellate and fails.
    TempFolder files;
    WriteIges(LineEdge(gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0)), files.file("edge.igs"));
    EXPECT_EQ(QVLBrelix::FileToMesh(PathOf(files.file("edge.igs")), meshes), 0);
    EXPECT_NE(QVLBrelix::GetError().Find(L"no surfaces"), -1) << framework::ToUtf8(QVLBrelix::GetError());
    EXPECT_TRUE(IsEmptyFolder(temp.path()));
}

TEST(TemporaryStlFile, LeavesAPlantedLinkAndItsTargetAlone)
{
    TempFolder temp, elsewhere;
    const auto victim = elsewhere.file("precious.txt");
    WriteFile(victim, "keep me");
    // The fixed name an older version used.
    std::filesystem::create_symlink(victim, temp.file("QVLTemp.stl"));
    TemporaryFolderSetting setting(temp.path().c_str(), nullptr);

    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 1);
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(temp.file("QVLTemp.stl")));
}

TEST(TemporaryStlFile, GoesToTempThenTmpdirThenSlashTmp)
{
    TempFolder root;
    const std::string tempFolder = root.file("no temp here").string();
    const std::string tmpdirFolder = root.file("no tmpdir here").string();
    const struct
    {
        const char* temp;
        const char* tmpdir;
        const std::string* named; // the folder the failure names; null for success in /tmp
    } cases[] = {
        {tempFolder.c_str(), tmpdirFolder.c_str(), &tempFolder},
        {nullptr, tmpdirFolder.c_str(), &tmpdirFolder},
        {"", tmpdirFolder.c_str(), &tmpdirFolder},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        TemporaryFolderSetting setting(c.temp, c.tmpdir);
        ON_ClassArray<ON_Mesh> meshes;
        const int result = QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes);
        if (!c.named)
        {
            EXPECT_EQ(result, 1) << framework::ToUtf8(QVLBrelix::GetError());
            continue;
        }
        EXPECT_EQ(result, 0);
        EXPECT_NE(QVLBrelix::GetError().Find(L"Unable to create a temporary file"), -1);
        EXPECT_NE(framework::ToUtf8(QVLBrelix::GetError()).find(*c.named), std::string::npos)
            << framework::ToUtf8(QVLBrelix::GetError());
    }
}

TEST(TemporaryStlFile, TempIsFoundInAnyLetterCase)
{
    TempFolder root;
    const std::string missing = root.file("upper case temp").string();
    EnvironmentGuard lower("temp", nullptr), mixed("Temp", nullptr), upper("TEMP", missing.c_str());
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 0);
    EXPECT_NE(framework::ToUtf8(QVLBrelix::GetError()).find(missing), std::string::npos);
}

TEST(FileToMesh, ContainerFormAppendsOneMeshForTheWholeFile)
{
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("iges/hammer.iges")), meshes), 1);
    ASSERT_EQ(meshes.Count(), 2);
    EXPECT_EQ(meshes[0].VertexCount(), 0);
    EXPECT_GT(meshes[1].FaceCount(), 100);
}

TEST(FileToMesh, SingleFormReplacesTheMeshOnSuccessOnly)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(1e6, 1e6, 1e6));
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), mesh), 1);
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("step/screw.step")), meshes), 1);
    EXPECT_EQ(mesh.VertexCount(), meshes[0].VertexCount());
    EXPECT_EQ(mesh.FaceCount(), meshes[0].FaceCount());
    EXPECT_LT(mesh.BoundingBox().m_max.x, 1e6);

    const int vertices = mesh.VertexCount();
    EXPECT_EQ(QVLBrelix::FileToMesh(CString(L"/no/such/file.step"), mesh), 0);
    EXPECT_EQ(mesh.VertexCount(), vertices);
}

TEST(FileToMesh, AFileNoReaderTakesHasNothingToTessellate)
{
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(QVLBrelix::FileToMesh(PathOf(SampleFile("stl/shape.stl")), meshes), 0);
    EXPECT_NE(QVLBrelix::GetError().Find(L"no surfaces"), -1);
    EXPECT_EQ(meshes.Count(), 0);
}

// What an import gave, compact enough to pass through a pipe and compare.
std::string Summary(const GeometrySet& result)
{
    double sum = 0.0;
    for (int m = 0; m < result.meshes.Count(); ++m)
        for (int v = 0; v < result.meshes[m].VertexCount(); ++v)
            sum += result.meshes[m].m_V[v].x + 2.0 * result.meshes[m].m_V[v].y + 3.0 * result.meshes[m].m_V[v].z;
    char text[64];
    std::snprintf(text, sizeof text, " %.17g", sum);
    return result.Counts() + text;
}

// Two imports with meshes at the same moment, in two processes sharing one temporary folder.
TEST(TwoProcesses, ImportMeshesAtOnceWithTheSameResults)
{
    TempFolder temp;
    TemporaryFolderSetting setting(temp.path().c_str(), nullptr);
    const CString path = PathOf(SampleFile("iges/hammer.iges"));

    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    struct Child
    {
        pid_t pid;
        int out;
    } children[2];
    for (Child& child : children)
    {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0)
        {
            char start;
            (void)!::read(go[0], &start, 1); // both wait, then both run
            GeometrySet result;
            const int ok = result.Import(path, 0);
            const std::string summary = std::to_string(ok) + " " + Summary(result);
            (void)!::write(out[1], summary.data(), summary.size());
            ::_exit(0);
        }
        ::close(out[1]);
        child.out = out[0];
    }
    (void)!::write(go[1], "gg", 2);

    GeometrySet expected;
    ASSERT_EQ(expected.Import(path, 0), 1);
    const std::string wanted = "1 " + Summary(expected);
    for (Child& child : children)
    {
        std::string got;
        char buffer[256];
        for (ssize_t n; (n = ::read(child.out, buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<size_t>(n));
        ::close(child.out);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(got, wanted);
    }
    ::close(go[0]);
    ::close(go[1]);
    EXPECT_TRUE(IsEmptyFolder(temp.path()));
}
} // namespace
