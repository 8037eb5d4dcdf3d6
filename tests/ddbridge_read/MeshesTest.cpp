// 3D faces, 2D solids, polyface and polygon meshes as openNURBS meshes.
#include "ReadFixtures.h"

using namespace readtest;

namespace
{
// One triangle at z = 7 that no test input produces. It shows whether a reader replaced the target
// mesh or left it as it was.
ON_Mesh Sentinel()
{
    ON_Mesh mesh;
    QVLDDOpenNURBS::AddTriangle(mesh, ON_3dPoint(7, 7, 7), ON_3dPoint(8, 7, 7), ON_3dPoint(7, 8, 7));
    return mesh;
}

bool IsSentinel(const ON_Mesh& mesh)
{
    // m_V holds single-precision vertices, and 7 can be stored exactly in one, so an exact compare
    // works.
    return mesh.FaceCount() == 1 && mesh.m_V[0].x == 7.0f;
}

void ExpectCorners(const ON_Mesh& mesh, int face, const std::vector<ON_3dPoint>& expected)
{
    // Compares a face's corners in order and exactly. A triangle must yield three corners and a
    // quad four.
    const std::vector<ON_3dPoint> corners = FaceCorners(mesh, face);
    ASSERT_EQ(corners.size(), expected.size());
    for (size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(PointsNear(corners[i], expected[i], 0.0)) << "corner " << i;
}
} // namespace

TEST(ReadMeshes, FacesAndSolidsFollowTheirOutline)
{
    struct Case
    {
        const char* name;
        OdDbEntityPtr entity;
        std::vector<ON_3dPoint> corners;
    };
    // A 3D face whose fourth corner equals its third becomes a triangle. A 2D solid lists its
    // corners zig-zag, (0, 0), (1, 0), (0, 1), (1, 1), and the reader turns this into the outline
    // order (0, 0), (1, 0), (1, 1), (0, 1) by swapping the last two corners.
    const Case cases[] = {
        {"3D face triangle", MakeFace(P(0, 0), P(1, 0), P(1, 1), P(1, 1)), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        {"3D face quad",
         MakeFace(P(0, 0), P(1, 0), P(1, 1), P(0, 1)),
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"2D solid zig-zag to outline",
         MakeSolid(P(0, 0), P(1, 0), P(0, 1), P(1, 1)),
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"2D solid triangle",
         MakeSolid(P(0, 0), P(1, 0), P(0, 1), P(0, 1)),
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ON_Mesh mesh = Sentinel();
        ASSERT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_Mesh(c.entity, mesh, nullptr), 1);
        ASSERT_EQ(mesh.FaceCount(), 1); // the former mesh is replaced
        ExpectCorners(mesh, 0, c.corners);
    }
}

TEST(ReadMeshes, DegenerateFaceGivesNoMesh)
{
    ErrorTextGuard guard;
    ON_Mesh mesh = Sentinel();
    EXPECT_EQ(
        QVLDDOpenNURBS::OdDbFace_To_ON_Mesh(MakeFace(P(1, 1), P(1, 1), P(1, 1), P(1, 1)), mesh, nullptr), 0);
    // When all four corners are equal, no face survives. The call fails and the sentinel stays in
    // place.
    EXPECT_EQ(ErrorText(), L"Invalid mesh");
    EXPECT_TRUE(IsSentinel(mesh));
}

TEST(ReadMeshes, PolyFaceMeshKeepsItsSharedVertices)
{
    ON_Mesh mesh;
    // Face indexes are 1-based, and a fourth index of 0 makes a triangle. The sign of −3 is
    // dropped, so face {1, −3, 4} becomes the 0-based indexes {0, 2, 3}. The mesh keeps the four
    // shared vertices instead of copying them per face.
    ASSERT_EQ(QVLDDOpenNURBS::OdDbPolyFaceMesh_To_ON_Mesh(
                  MakePolyFaceMesh({P(0, 0), P(1, 0), P(1, 1), P(0, 1)}, {{1, 2, 3, 0}, {1, -3, 4, 0}}), mesh,
                  nullptr),
              1);
    ASSERT_EQ(mesh.VertexCount(), 4);
    ASSERT_EQ(mesh.TriangleCount(), 2);
    EXPECT_EQ(mesh.m_F[1].vi[0], 0);
    EXPECT_EQ(mesh.m_F[1].vi[1], 2);
    EXPECT_EQ(mesh.m_F[1].vi[2], 3);

    ON_Mesh quads;
    ASSERT_EQ(
        QVLDDOpenNURBS::OdDbPolyFaceMesh_To_ON_Mesh(
            MakePolyFaceMesh({P(0, 0), P(1, 0), P(1, 1), P(0, 1), P(5, 5)}, {{1, 2, 3, 4}, {1, 2, 9, 0}}),
            quads, nullptr),
        1);
    EXPECT_EQ(quads.FaceCount(), 1); // the face that names vertex 9 cannot be repaired
    EXPECT_EQ(quads.QuadCount(), 1);
    EXPECT_EQ(quads.VertexCount(), 4); // the unused vertex is gone
}

TEST(ReadMeshes, PolyFaceMeshWithoutAValidFaceFails)
{
    ErrorTextGuard guard;
    ON_Mesh mesh = Sentinel();
    ON_3dmObjectAttributes attributes;
    attributes.m_url = L"kept";
    // Face {1, 1, 1} names one vertex three times, so no valid face is left. The reader fails
    // without touching either the mesh or the attributes.
    EXPECT_EQ(QVLDDOpenNURBS::OdDbPolyFaceMesh_To_ON_Mesh(
                  MakePolyFaceMesh({P(0, 0), P(1, 0), P(1, 1)}, {{1, 1, 1, 0}}), mesh, &attributes),
              0);
    EXPECT_EQ(ErrorText(), L"Invalid mesh");
    EXPECT_TRUE(IsSentinel(mesh));
    EXPECT_EQ(attributes.m_url, L"kept");
}

TEST(ReadMeshes, PolygonMeshQuadsByClosure)
{
    struct Case
    {
        int m, n;
        bool mClosed, nClosed;
        int quads;
    };
    const Case cases[] = {
        {3, 4, false, false, 6}, {3, 4, false, true, 8}, {3, 4, true, false, 9}, {3, 4, true, true, 12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << c.m << "x" << c.n << " closed M " << c.mClosed << " N " << c.nClosed);
        // Vertices on a bumpy surface so that no closing quad is degenerate.
        std::vector<OdGePoint3d> points;
        for (int row = 0; row < c.m; ++row)
            for (int column = 0; column < c.n; ++column)
                points.push_back(P(column, row, (row * 7 + column * 3) % 5));
        ON_Mesh mesh;
        ASSERT_EQ(QVLDDOpenNURBS::OdDbPolygonMesh_To_ON_Mesh(
                      MakePolygonMesh(c.m, c.n, c.mClosed, c.nClosed, points), mesh, nullptr),
                  1);
        EXPECT_EQ(mesh.QuadCount(), c.quads);
        EXPECT_EQ(mesh.VertexCount(), 4 * c.quads); // faces do not share vertices
    }
}

TEST(ReadMeshes, PolygonMeshCornerQuadJoinsTheFourCorners)
{
    std::vector<OdGePoint3d> points;
    for (int k = 0; k < 10; ++k)
        points.push_back(P(k % 5, k / 5, k * k % 7));
    ON_Mesh mesh;
    ASSERT_EQ(
        QVLDDOpenNURBS::OdDbPolygonMesh_To_ON_Mesh(MakePolygonMesh(2, 5, true, true, points), mesh, nullptr),
        1);
    ASSERT_EQ(mesh.QuadCount(), 10);
    auto at = [&](int k) { return QVLDDOpenNURBS::GetON_3dPoint(points[static_cast<size_t>(k)]); };
    // The last quad wraps in both directions. It joins column 4 back to column 0 and row 1 back to
    // row 0: vertices 4, 9, 5 and 0.
    ExpectCorners(mesh, mesh.FaceCount() - 1, {at(4), at(9), at(5), at(0)});
}

TEST(ReadMeshes, PolygonMeshWhoseVerticesDoNotFillTheGridFails)
{
    struct Case
    {
        const char* name;
        int m, n, vertices;
        bool closed;
    };
    // The reader requires exactly M × N vertices. Any other count, including none, fails with
    // "Invalid mesh" and leaves the target as it was.
    const Case cases[] = {
        {"more vertices than M x N", 2, 2, 6, true},
        {"fewer vertices than M x N", 3, 3, 8, true},
        {"no vertices for a grid of size 0", 0, 0, 0, true},
        {"no vertices for a grid of 2 x 2", 2, 2, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ErrorTextGuard guard;
        std::vector<OdGePoint3d> points;
        for (int k = 0; k < c.vertices; ++k)
            points.push_back(P(k, k * k));
        OdDbPolygonMeshPtr entity = MakePolygonMesh(c.m, c.n, c.closed, c.closed, points);
        if (c.vertices == 0)
        {
            // The builder fills an empty list with the grid; empty it again.
            entity = MakePolygonMesh(0, 0, false, false);
            // The sizes and closure are set after the empty entity has been built, so the entity
            // gets its grid size without any vertices.
            entity->setMSize(static_cast<OdInt16>(c.m));
            entity->setNSize(static_cast<OdInt16>(c.n));
            if (c.closed)
            {
                entity->makeMClosed();
                entity->makeNClosed();
            }
        }
        ON_Mesh mesh = Sentinel();
        EXPECT_EQ(QVLDDOpenNURBS::OdDbPolygonMesh_To_ON_Mesh(entity, mesh, nullptr), 0);
        EXPECT_EQ(ErrorText(), L"Invalid mesh");
        EXPECT_TRUE(IsSentinel(mesh));
    }
}

TEST(ReadMeshes, DispatchByExactClassName)
{
    ErrorTextGuard guard;
    ON_Mesh mesh;
    EXPECT_EQ(
        QVLDDOpenNURBS::OdDbEntity_To_ON_Mesh(MakeSolid(P(0, 0), P(1, 0), P(0, 1), P(1, 1)), mesh, nullptr),
        1);
    // An open 2 × 2 polygon mesh gives a single quad.
    EXPECT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_Mesh(MakePolygonMesh(2, 2, false, false), mesh, nullptr), 1);
    EXPECT_EQ(mesh.QuadCount(), 1);
    EXPECT_EQ(QVLDDOpenNURBS::OdDbEntity_To_ON_Mesh(MakeLwPolyline({{0, 0}, {1, 1}}, false), mesh, nullptr),
              0);
    EXPECT_EQ(ErrorText(), L"Entity is not a 3D Face, 2D Solid, PolyFace Mesh or Polygon Mesh");
    // The refused polyline leaves the quad from the previous call in the mesh.
    EXPECT_EQ(mesh.QuadCount(), 1);
}
