/*
 * Checks mesh building, topology, appending and clean-up. Square makes a two-triangle unit square,
 * optionally with the shared corners duplicated as separate vertices. Topology must merge vertices
 * by position, follow later edits and belong to one mesh only. Each FaceCleanUp case goes through
 * Compact directly and then through AddFace. AddFace clears every cache, compacts, and appends
 * only faces whose topology is valid.
 */
#include <gtest/gtest.h>

#include "opennurbs.h"

namespace
{
// Two triangles sharing the edge 0-2 of a unit square: (0,1,2) and (0,2,3).
ON_Mesh Square(bool duplicate_shared_corners)
{
    // With duplicated corners, the second triangle uses vertices 4 and 5, which sit where vertices
    // 0 and 2 do, so only positions connect the two faces.
    ON_Mesh mesh;
    const ON_3dPoint corner[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 4; ++i)
        mesh.SetVertex(i, corner[i]);
    mesh.SetTriangle(0, 0, 1, 2);
    if (duplicate_shared_corners)
    {
        mesh.SetVertex(4, corner[0]);
        mesh.SetVertex(5, corner[2]);
        mesh.SetTriangle(1, 4, 5, 3);
    }
    else
        mesh.SetTriangle(1, 0, 2, 3);
    return mesh;
}

// The face-by-face building step of the bridge: one face in a mesh of its own, cleaned, kept
// when its topology is valid.
bool AddFace(ON_Mesh& target, std::initializer_list<ON_3dPoint> corners)
{
    // The mesh reserves room for one face and the given corners.
    ON_Mesh temp(1, static_cast<int>(corners.size()), false, false);
    int i = 0;
    for (const ON_3dPoint& p : corners)
        temp.SetVertex(i++, p);
    // Three corners make a triangle; otherwise the first four make a quad.
    if (i == 3)
        temp.SetTriangle(0, 0, 1, 2);
    else
        temp.SetQuad(0, 0, 1, 2, 3);
    // Every cached state is cleared before Compact, so the topology check below is built from the
    // cleaned face alone.
    temp.DestroyTopology();
    temp.DestroyPartition();
    temp.DestroyRuntimeCache(true);
    temp.InvalidateBoundingBoxes();
    temp.Compact();
    // A refused face returns before Append, so the target stays unchanged.
    if (!temp.Topology().IsValid())
        return false;
    return target.Append(temp);
}
} // namespace

TEST(MeshTopology, TwoTrianglesSharingAnEdge)
{
    for (bool duplicated : {false, true})
    {
        const ON_Mesh mesh = Square(duplicated);
        const ON_MeshTopology& top = mesh.Topology();
        ASSERT_TRUE(top.IsValid()) << duplicated;
        EXPECT_EQ(top.TopVertexCount(), 4);
        // Five edges: the four sides plus the diagonal 0-2.
        EXPECT_EQ(top.TopEdgeCount(), 5);
        EXPECT_EQ(&mesh.Topology(), &top); // built once, kept
        // Edges in the order the faces first use them, lower topology vertex first.
        const int expected[5][2] = {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {0, 3}};
        for (int e = 0; e < 5; ++e)
        {
            EXPECT_EQ(top.m_tope[e].m_topvi[0], expected[e][0]) << e;
            EXPECT_EQ(top.m_tope[e].m_topvi[1], expected[e][1]) << e;
        }
        // TopEdge looks an edge up by its two topology vertices; the diagonal is edge 2, used by
        // both faces.
        const int shared = top.TopEdge(0, 2);
        ASSERT_EQ(shared, 2);
        EXPECT_EQ(top.m_tope[shared].m_topf_count, 2);
        EXPECT_EQ(top.TopVertexPoint(2), ON_3dPoint(1, 1, 0));
        // With duplicates, topology vertex 0 collects mesh vertices 0 and 4.
        EXPECT_EQ(top.m_topv[0].m_v_count, duplicated ? 2 : 1);
        if (duplicated)
        {
            EXPECT_EQ(top.m_topv[0].m_vi[1], 4);
        }
        // The corner (0,0,0) touches edges 0-1, 0-2 and 0-3.
        EXPECT_EQ(top.m_topv[0].m_tope_count, 3);
    }
}

TEST(MeshTopology, FollowsChangesOfTheMeshAndIsNeverShared)
{
    ON_Mesh mesh = Square(false);
    EXPECT_EQ(mesh.Topology().TopEdgeCount(), 5);
    mesh.SetVertex(4, ON_3dPoint(2, 0, 0));
    // The new triangle (1,4,2) adds edges 1-4 and 2-4: 5 + 2 = 7.
    mesh.SetTriangle(2, 1, 4, 2);
    EXPECT_EQ(mesh.Topology().TopEdgeCount(), 7);

    const ON_Mesh copy = mesh;
    // The copy gets a topology of its own, and that topology points back at the copy.
    EXPECT_NE(&copy.Topology(), &mesh.Topology());
    EXPECT_EQ(copy.Topology().m_mesh, &copy);

    ON_ClassArray<ON_Mesh> meshes;
    for (int i = 0; i < 10; ++i)
    {
        meshes.Append(mesh);
        // m_mesh of element 0 must still name that element after the array moves its storage.
        EXPECT_EQ(meshes[0].Topology().m_mesh, &meshes[0]); // survives regrowth of the array
    }

    // An edit of m_V that changes the count is noticed without DestroyTopology.
    mesh.m_V.Append(ON_3fPoint(9, 9, 9));
    // The five vertices with distinct positions plus (9,9,9) give 6.
    EXPECT_EQ(mesh.Topology().TopVertexCount(), 6);

    ON_Mesh empty;
    EXPECT_FALSE(empty.Topology().IsValid());
}

TEST(Mesh, SettersStoreSinglePrecisionAndAppendOnlyAtTheEnd)
{
    ON_Mesh mesh(2, 3, false, false);
    EXPECT_GE(mesh.m_V.Capacity(), 3);
    EXPECT_TRUE(mesh.SetVertex(0, ON_3dPoint(0.1, 0, 0)));
    // SetVertex only accepts an index up to the current count; index 5 with one vertex fails and
    // the count stays 1.
    EXPECT_FALSE(mesh.SetVertex(5, ON_3dPoint(1, 0, 0))); // would leave a gap
    EXPECT_EQ(mesh.VertexCount(), 1);
    // Vertices are stored as float, so the value compares equal to 0.1f, not to 0.1.
    EXPECT_EQ(mesh.m_V[0].x, 0.1f);
    // SetQuad stores indices past the single vertex without checking them.
    EXPECT_TRUE(mesh.SetQuad(0, 0, 1, 2, 3));
    EXPECT_TRUE(mesh.m_F[0].IsQuad());
    EXPECT_TRUE(mesh.SetTriangle(0, 0, 1, 2));
    // A triangle is stored as a quad whose fourth index repeats the third.
    EXPECT_EQ(mesh.m_F[0].vi[3], 2);
    EXPECT_FALSE(mesh.SetTriangle(2, 0, 1, 2));
}

TEST(Mesh, AppendOffsetsIndicesAndKeepsNormalsOnlyWhenBothHaveThem)
{
    ON_Mesh a = Square(false);
    const ON_Mesh b = Square(false);
    ASSERT_TRUE(a.Append(b));
    EXPECT_EQ(a.VertexCount(), 8);
    EXPECT_EQ(a.FaceCount(), 4);
    // b's face (0,2,3) is shifted by a's 4 vertices to (4,6,7), and its fourth index repeats 7.
    EXPECT_EQ(a.m_F[3].vi[0], 4);
    EXPECT_EQ(a.m_F[3].vi[3], 7);
    EXPECT_EQ(a.Topology().TopVertexCount(), 4); // the copies sit on the same positions
    // Appending a mesh to itself doubles its 4 faces to 8.
    ASSERT_TRUE(a.Append(a));
    EXPECT_EQ(a.FaceCount(), 8);
    EXPECT_TRUE(a.IsValid());

    ON_Mesh with_normals = Square(false);
    for (int i = 0; i < 4; ++i)
        with_normals.m_N.Append(ON_3fVector(0, 0, 1));
    ON_Mesh target;
    target.Append(with_normals);
    EXPECT_TRUE(target.HasVertexNormals());
    // Once a mesh without normals is appended, the target keeps no normals at all.
    target.Append(Square(false));
    EXPECT_FALSE(target.HasVertexNormals());
    EXPECT_EQ(target.m_N.Count(), 0);

    target.Destroy();
    EXPECT_EQ(target.VertexCount(), 0);
    // Destroy releases the capacity as well as the count.
    EXPECT_EQ(target.m_V.Capacity(), 0);
}

struct FaceCase
{
    const char* name;
    std::vector<ON_3dPoint> corners;
    // Whether Compact is expected to leave a face with a valid topology.
    bool kept;
    int vertices; // after the clean-up
    bool triangle;
};

class FaceCleanUp : public testing::TestWithParam<FaceCase>
{
};

TEST_P(FaceCleanUp, DegenerateFacesAreRepairedOrRemoved)
{
    const FaceCase& c = GetParam();
    ON_Mesh target = Square(false);
    ON_Mesh temp;
    for (size_t i = 0; i < c.corners.size(); ++i)
        temp.SetVertex(static_cast<int>(i), c.corners[i]);
    if (c.corners.size() == 3)
        temp.SetTriangle(0, 0, 1, 2);
    else
        temp.SetQuad(0, 0, 1, 2, 3);
    // Only Compact cleans up here, with no caches cleared first.
    temp.Compact();
    EXPECT_EQ(temp.Topology().IsValid(), c.kept);
    if (c.kept)
    {
        EXPECT_EQ(temp.VertexCount(), c.vertices);
        ASSERT_EQ(temp.FaceCount(), 1);
        EXPECT_EQ(temp.m_F[0].IsTriangle(), c.triangle);
        EXPECT_TRUE(temp.IsValid());
    }
    else
        EXPECT_EQ(temp.FaceCount(), 0);

    // The same through the face-by-face builder: a refused face leaves the target untouched.
    const int before = target.VertexCount();
    bool added;
    if (c.corners.size() == 3)
        added = AddFace(target, {c.corners[0], c.corners[1], c.corners[2]});
    else
        added = AddFace(target, {c.corners[0], c.corners[1], c.corners[2], c.corners[3]});
    EXPECT_EQ(added, c.kept);
    // The target grows by the case's vertex count only when the face is kept.
    EXPECT_EQ(target.VertexCount(), before + (c.kept ? c.vertices : 0));
}

// The unit-square corners are shared by the cases below and by the cull test.
const ON_3dPoint A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(0, 1, 0);

// A collinear triangle is kept, while coincident corners are not, including the case where 1e-50
// rounds to 0 as a float. A quad whose third and fourth corners coincide stays a quad with four
// vertices. A quad with coinciding first and second corners, or first and last corners, becomes a
// triangle. A quad whose first and third corners coincide is removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceCleanUp,
    testing::Values(
        FaceCase{"triangle", {A, B, C}, true, 3, true},
        FaceCase{"collinear_triangle", {A, B, ON_3dPoint(2, 0, 0)}, true, 3, true},
        FaceCase{"triangle_two_corners_equal", {A, A, C}, false, 0, false},
        FaceCase{"corners_equal_in_single_precision", {A, ON_3dPoint(1e-50, 0, 0), C}, false, 0, false},
        FaceCase{"quad", {A, B, C, D}, true, 4, false},
        FaceCase{"quad_third_equals_fourth", {A, B, C, C}, true, 4, false},
        FaceCase{"quad_first_equals_second", {A, A, C, D}, true, 3, true},
        FaceCase{"quad_last_equals_first", {A, B, C, A}, true, 3, true},
        FaceCase{"quad_first_equals_third", {A, B, A, D}, false, 0, false},
        FaceCase{"quad_all_equal", {A, A, A, A}, false, 0, false}),
    [](const testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST(Mesh, CullRemovesBadFacesAndUnusedVerticesAndRenumbers)
{
    ON_Mesh mesh;
    // Each point is appended at the current count, giving indices 0 to 5 in list order.
    for (const ON_3dPoint& p : {ON_3dPoint(5, 5, 5), A, B, C, ON_3dPoint(7, 7, 7), D})
        mesh.SetVertex(mesh.VertexCount(), p);
    mesh.SetTriangle(0, 1, 2, 3);
    mesh.SetTriangle(1, 0, 0, 0);  // all corners at one position
    mesh.SetQuad(2, 1, 3, 5, 99);  // one index outside the vertices
    mesh.SetTriangle(3, 1, 3, -4); // negative index, only two left
    EXPECT_FALSE(mesh.IsValid());

    EXPECT_EQ(mesh.CullUnusedVertices(), 1); // vertex 4; 99 and -4 become -1
    // Faces 1 and 3 go. Face 2 survives as the triangle (1,3,5) once its -1 is dropped.
    EXPECT_EQ(mesh.CullDegenerateFaces(), 2);
    ASSERT_TRUE(mesh.Compact());
    EXPECT_EQ(mesh.VertexCount(), 4);
    ASSERT_EQ(mesh.FaceCount(), 2);
    // Compact then drops the unused (5,5,5), so A to D become 0 to 3. Old face 2 then reads
    // (0,2,3).
    EXPECT_EQ(mesh.m_V[0], ON_3fPoint(0, 0, 0));
    const int f0[4] = {0, 1, 2, 2}, f1[4] = {0, 2, 3, 3};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(mesh.m_F[0].vi[k], f0[k]);
        EXPECT_EQ(mesh.m_F[1].vi[k], f1[k]);
    }
    // Compact trims the capacity down to the count.
    EXPECT_EQ(mesh.m_V.Capacity(), 4);
    EXPECT_TRUE(mesh.IsValid());
    ON_TextLog log;
    // Given a log, IsValid writes why the empty mesh fails.
    EXPECT_FALSE(ON_Mesh().IsValid(&log));
    EXPECT_FALSE(log.Text().empty());
}

TEST(Mesh, BoundingBoxFollowsInvalidation)
{
    ON_Mesh mesh = Square(false);
    EXPECT_EQ(mesh.BoundingBox().m_max, ON_3dPoint(1, 1, 0));
    // SetVertex updates the box itself, but writing m_V directly needs InvalidateBoundingBoxes.
    mesh.SetVertex(0, ON_3dPoint(-2, 0, 0));
    EXPECT_EQ(mesh.BoundingBox().m_min, ON_3dPoint(-2, 0, 0));
    mesh.m_V[1] = ON_3fPoint(0, 0, 4);
    mesh.InvalidateBoundingBoxes();
    EXPECT_EQ(mesh.BoundingBox().m_max.z, 4.0);
}

// A triangle's missing fourth side, and the sides of a face collapsed to one point, name no edge:
// they were once left at edge 0, which also wrote past the faces-per-edge pool.
TEST(MeshTopology, SidesWithoutAnEdgeNameNone)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(0, 1, 0));
    mesh.SetVertex(3, ON_3dPoint(5, 5, 5));
    mesh.SetVertex(4, ON_3dPoint(5, 5, 5));
    mesh.SetVertex(5, ON_3dPoint(5, 5, 5));
    mesh.SetTriangle(0, 0, 1, 2);
    // The second triangle's three vertices share one position, so none of its sides makes an edge.
    mesh.SetTriangle(1, 3, 4, 5);
    const ON_MeshTopology& top = mesh.Topology();
    ASSERT_EQ(top.m_topf.Count(), 2);
    EXPECT_TRUE(top.m_topf[0].IsTriangle());
    EXPECT_EQ(top.m_topf[0].m_topei[3], -1);
    for (int e : top.m_topf[1].m_topei)
        EXPECT_EQ(e, -1);
    // Only the first triangle's three sides are edges, each used by one face.
    ASSERT_EQ(top.m_tope.Count(), 3);
    for (int e = 0; e < 3; ++e)
        EXPECT_EQ(top.m_tope[e].m_topf_count, 1);
}
