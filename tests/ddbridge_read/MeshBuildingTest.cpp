// Meshes built face by face: which faces join, with how many vertices, and the clean-up.
#include <cmath>
#include <limits>

#include "ReadFixtures.h"

using namespace readtest;

namespace
{
struct FaceCase
{
    const char* name;
    std::vector<ON_3dPoint> corners; // three for AddTriangle, four for AddQuad
    int result;
    int vertices; // in the target afterwards
    int quads;
};

int AddCase(ON_Mesh& mesh, const FaceCase& c)
{
    const auto& p = c.corners;
    return p.size() == 3 ? QVLDDOpenNURBS::AddTriangle(mesh, p[0], p[1], p[2])
                         : QVLDDOpenNURBS::AddQuad(mesh, p[0], p[1], p[2], p[3]);
}
} // namespace

TEST(MeshBuilding, FacesJoinOnlyWhenTheySurviveTheCleanUp)
{
    const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    // Below single precision at 1: counts as the same position once in the mesh.
    const ON_3dPoint bNear(1.0 + 1e-9, 0, 0);
    const FaceCase cases[] = {
        {"triangle", {a, b, c}, 1, 3, 0},
        {"triangle with two equal corners", {a, b, b}, 0, 0, 0},
        {"triangle equal below single precision", {a, b, bNear}, 0, 0, 0},
        {"collinear triangle (no area test)", {a, b, ON_3dPoint(2, 0, 0)}, 1, 3, 0},
        {"quad", {a, b, c, d}, 1, 4, 1},
        {"quad with third and fourth equal", {a, b, c, c}, 1, 4, 1},
        {"quad with first and second equal: repaired to a triangle", {a, a, c, d}, 1, 3, 0},
        {"quad with first and third equal", {a, b, a, d}, 0, 0, 0},
        {"quad with a corner too large for single precision", {a, b, c, ON_3dPoint(1e300, 0, 0)}, 0, 0, 0},
    };
    for (const FaceCase& fc : cases)
    {
        SCOPED_TRACE(fc.name);
        ON_Mesh mesh;
        EXPECT_EQ(AddCase(mesh, fc), fc.result);
        EXPECT_EQ(mesh.VertexCount(), fc.vertices);
        EXPECT_EQ(mesh.FaceCount(), fc.result);
        EXPECT_EQ(mesh.QuadCount(), fc.quads);
    }
}

TEST(MeshBuilding, EveryFaceBringsItsOwnVertices)
{
    ON_Mesh mesh;
    const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    ASSERT_EQ(QVLDDOpenNURBS::AddTriangle(mesh, a, b, c), 1);
    ASSERT_EQ(QVLDDOpenNURBS::AddTriangle(mesh, a, c, d), 1);
    ASSERT_EQ(mesh.VertexCount(), 6);
    ASSERT_EQ(mesh.FaceCount(), 2);
    EXPECT_EQ(mesh.m_F[1].vi[0], 3); // offset by the first face's vertices
    EXPECT_TRUE(PointsNear(FaceCorners(mesh, 1)[2], d, 0.0));

    // A refused face leaves the target exactly as it was.
    EXPECT_EQ(QVLDDOpenNURBS::AddTriangle(mesh, a, a, a), 0);
    EXPECT_EQ(mesh.VertexCount(), 6);
    EXPECT_EQ(mesh.FaceCount(), 2);
}

TEST(MeshBuilding, AddFaceMakesATriangleWhenTheFourthPointIsNotValid)
{
    const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
    const double bad[] = {ON_UNSET_VALUE, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (double value : bad)
    {
        ON_Mesh mesh;
        EXPECT_EQ(QVLDDOpenNURBS::AddFace(mesh, a, b, c, ON_3dPoint(0, value, 0)), 1);
        EXPECT_EQ(mesh.TriangleCount(), 1);
        EXPECT_EQ(mesh.VertexCount(), 3);
    }
    ON_Mesh quad;
    EXPECT_EQ(QVLDDOpenNURBS::AddFace(quad, a, b, c, c), 1); // equal to the third: still a quad
    EXPECT_EQ(quad.QuadCount(), 1);
}

TEST(MeshBuilding, CleanRemovesDegenerateFacesAndUnusedVerticesAndRenumbers)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(5, 5, 5)); // used by the degenerate face only
    mesh.SetVertex(1, ON_3dPoint(5, 5, 5));
    mesh.SetVertex(2, ON_3dPoint(5, 5, 5));
    mesh.SetVertex(3, ON_3dPoint(9, 9, 9)); // used by no face
    mesh.SetVertex(4, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(5, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(6, ON_3dPoint(0, 1, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    mesh.SetTriangle(1, 4, 5, 6);

    QVLDDOpenNURBS::Clean(mesh);

    ASSERT_EQ(mesh.FaceCount(), 1);
    ASSERT_EQ(mesh.VertexCount(), 3);
    EXPECT_EQ(mesh.m_F[0].vi[0], 0);
    EXPECT_EQ(mesh.m_F[0].vi[2], 2);
    EXPECT_TRUE(PointsNear(MeshVertex(mesh, 1), ON_3dPoint(1, 0, 0), 0.0));
    EXPECT_EQ(mesh.Topology().TopFaceCount(), 1);
}
