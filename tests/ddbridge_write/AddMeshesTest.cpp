// Adding meshes to model space: one polyface mesh within its 16-bit limits, else 3D faces
// after a warning; and meshes as 3D faces, as lines along their edges, as points.
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "WriteTestSupport.h"
#include "framework/MessageBox.h"

using namespace ddbridge_test;

namespace
{
// to_wstring adds no thousands separators, so 32768 appears as "32768". The fixed "32,767" stays
// as written.
std::wstring LimitMessage(int vertices, int faces)
{
    return L"The mesh contains " + std::to_wstring(vertices) + L" vertices and " + std::to_wstring(faces) +
           L" faces.\n\nA PolyFace Mesh cannot contain more than 32,767 vertices and/or faces. Due to this "
           L"limitation the mesh will be created as a set of 3D Faces and not a single PolyFace Mesh.";
}

// 32767 vertices and faces is still one polyface mesh, but 32768 of either gives 3D faces. The
// warning is shown only when the third argument is 1, so the row with 0 converts silently.
TEST(AddMesh, PolyFaceMeshUpToTheLimitElse3DFacesWithTheWarning)
{
    struct Case
    {
        int vertices;
        int faces;
        int warning;
        bool polyface;
        bool message;
    } cases[] = {
        {32767, 32767, 1, true, false}, {32768, 40, 1, false, true}, {40, 32768, 1, false, true},
        {32768, 40, 0, false, false},   {3, 1, 1, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.vertices << " vertices, " << c.faces << " faces, warning " << c.warning);
        ErrorTextGuard guard;
        MessageBoxRecorder boxes;
        OdDbDatabasePtr db = NewDrawing();
        // The layer-zero id is a marker. The 3D-face route never writes the id, so it must still
        // read layer zero.
        const OdDbObjectId unwritten = db->getLayerZeroId();
        OdDbObjectId id = unwritten;
        ASSERT_EQ(
            QVLDDOpenNURBS::AddMesh(db, StripMesh(c.vertices, c.faces), c.warning, nullptr, nullptr, &id), 1);
        const std::vector<std::wstring> names = ModelSpaceClassNames(db);
        if (c.polyface)
        {
            ASSERT_EQ(names, std::vector<std::wstring>{L"AcDbPolyFaceMesh"});
            OdDbPolyFaceMeshPtr mesh = id.safeOpenObject();
            EXPECT_EQ(mesh->numVertices(), c.vertices);
            EXPECT_EQ(mesh->numFaces(), c.faces);
        }
        else
        {
            // Over the limit there is one AcDbFace per mesh face and nothing else.
            EXPECT_EQ(names.size(), static_cast<size_t>(c.faces));
            EXPECT_EQ(CountOf(names, L"AcDbFace"), static_cast<size_t>(c.faces));
            EXPECT_EQ(id, unwritten);
        }
        ASSERT_EQ(boxes.Boxes().size(), c.message ? 1u : 0u);
        if (c.message)
        {
            EXPECT_EQ(boxes.Boxes()[0].text, LimitMessage(c.vertices, c.faces));
            // The warning uses the application name as its caption and has only an OK button.
            EXPECT_EQ(boxes.Boxes()[0].caption, AfxGetAppName());
            EXPECT_EQ(boxes.Boxes()[0].flags, MB_OK);
        }
        // The warning path does not write the error text.
        EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"<untouched>");
    }
}

// Answers message boxes and notes how many entities model space held when each was shown.
class CountingUserInterface : public framework::ScriptedUserInterface
{
public:
    // Each time a box is shown, the constructor's database is read, recording how many entities
    // model space then held.
    explicit CountingUserInterface(OdDbDatabase* db) : m_db(db) {}
    int ShowMessageBox(const framework::MessageBoxRequest& request) override
    {
        m_counts.push_back(ModelSpaceIds(m_db).size());
        // The answer itself comes from the scripted base class.
        return ScriptedUserInterface::ShowMessageBox(request);
    }
    std::vector<size_t> m_counts;

private:
    OdDbDatabase* m_db;
};

TEST(AddMeshes, WarnsBeforeEachMeshBeyondTheLimit)
{
    OdDbDatabasePtr db = NewDrawing();
    CountingUserInterface ui(db);
    // The test relies on boxes reaching ui while `active` lives.
    framework::ScopedUserInterface active(ui);
    ON_ClassArray<ON_Mesh> meshes;
    // The first and third meshes exceed the limit with 2 and 3 faces, while the middle one fits.
    meshes.Append(StripMesh(32768, 2));
    meshes.Append(StripMesh(3, 1));
    meshes.Append(StripMesh(32770, 3));
    ASSERT_EQ(QVLDDOpenNURBS::AddMeshes(db, meshes, 1, nullptr, nullptr), 1);
    // The counts 0 and 3 show each warning comes before that mesh is written. The 3 is the first
    // mesh's 2 faces plus the polyface mesh.
    EXPECT_EQ(ui.m_counts, (std::vector<size_t>{0, 3}));
    const std::vector<std::wstring> expected = {L"AcDbFace", L"AcDbFace", L"AcDbPolyFaceMesh",
                                                L"AcDbFace", L"AcDbFace", L"AcDbFace"};
    EXPECT_EQ(ModelSpaceClassNames(db), expected);
}

TEST(AddMesh, EmptyMeshIsAnEmptyPolyFaceMeshAndNothingInTheOtherForms)
{
    MessageBoxRecorder boxes;
    OdDbDatabasePtr db = NewDrawing();
    const ON_Mesh empty;
    // An empty mesh adds nothing in the faces, lines and points forms but still succeeds. AddMesh
    // writes one empty polyface mesh and no warning, since 0 is within the limit.
    EXPECT_EQ(QVLDDOpenNURBS::AddMeshAs3DFaces(db, empty, nullptr, nullptr), 1);
    EXPECT_EQ(QVLDDOpenNURBS::AddMeshAsLines(db, empty, nullptr, nullptr), 1);
    EXPECT_EQ(QVLDDOpenNURBS::AddMeshAsPoints(db, empty, nullptr, nullptr), 1);
    EXPECT_TRUE(ModelSpaceIds(db).empty());
    EXPECT_EQ(QVLDDOpenNURBS::AddMesh(db, empty, 1, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(ModelSpaceClassNames(db), std::vector<std::wstring>{L"AcDbPolyFaceMesh"});
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(AddMeshAs3DFaces, OneFacePerMeshFaceWithTheTriangleCornerRepeated)
{
    OdDbDatabasePtr db = NewDrawing();
    ON_Mesh mesh = TwoTriangles(false);
    // A quad over vertices 0,1,3,2 is added as face 2. From the expected corners, those vertices
    // are (0,0,0), (1,0,0), (1,1,0) and (0,1,0).
    mesh.SetQuad(2, 0, 1, 3, 2);
    const CString layer(L"Faces");
    ASSERT_EQ(QVLDDOpenNURBS::AddMeshAs3DFaces(db, mesh, &layer, nullptr), 1);
    const std::vector<OdDbEntityPtr> faces = ModelSpaceEntities(db);
    ASSERT_EQ(faces.size(), 3u);
    // A triangle's fourth corner repeats its third, as in (0,1,0) twice for face 0. The quad keeps
    // all four corners in face order.
    const OdGePoint3d expected[3][4] = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
                                        {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 0}},
                                        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};
    for (size_t f = 0; f < 3; ++f)
    {
        OdDbFacePtr face = faces[f];
        EXPECT_EQ(Text(face->layer()), L"Faces");
        for (OdUInt16 k = 0; k < 4; ++k)
        {
            OdGePoint3d corner;
            face->getVertexAt(k, corner);
            EXPECT_EQ(corner, expected[f][k]) << "face " << f << " corner " << k;
        }
    }
}

using Segment = std::pair<std::vector<double>, std::vector<double>>;

std::set<Segment> LineSet(OdDbDatabase* db)
{
    // Endpoints are stored as coordinate vectors so the set compares segments exactly.
    std::set<Segment> lines;
    for (const OdDbEntityPtr& entity : ModelSpaceEntities(db))
    {
        OdDbLinePtr line = entity;
        const OdGePoint3d a = line->startPoint(), b = line->endPoint();
        lines.insert({{a.x, a.y, a.z}, {b.x, b.y, b.z}});
    }
    return lines;
}

TEST(AddMeshAsLinesAndPoints, SharedEdgesAndCornersAreWrittenOnce)
{
    for (bool repeatSharedCorners : {false, true})
    {
        SCOPED_TRACE(repeatSharedCorners ? "shared corners stored twice" : "shared corners stored once");
        // Stored once or twice, the shared corners are merged by the mesh topology. Two triangles
        // sharing one edge give 3 + 3 - 1 = 5 lines and 4 points.
        const ON_Mesh mesh = TwoTriangles(repeatSharedCorners);
        OdDbDatabasePtr lines = NewDrawing();
        ASSERT_EQ(QVLDDOpenNURBS::AddMeshAsLines(lines, mesh, nullptr, nullptr), 1);
        EXPECT_EQ(ModelSpaceClassNames(lines), std::vector<std::wstring>(5, L"AcDbLine"));
        // Each line runs from its edge's first topology vertex to its second, in edge order.
        const ON_MeshTopology& topology = mesh.Topology();
        const std::vector<OdDbEntityPtr> entities = ModelSpaceEntities(lines);
        ASSERT_EQ(topology.m_tope.Count(), 5);
        for (int e = 0; e < 5; ++e)
        {
            OdDbLinePtr line = entities[static_cast<size_t>(e)];
            EXPECT_EQ(line->startPoint(),
                      QVLDDOpenNURBS::GetOdGePoint3d(topology.TopVertexPoint(topology.m_tope[e].m_topvi[0])));
            EXPECT_EQ(line->endPoint(),
                      QVLDDOpenNURBS::GetOdGePoint3d(topology.TopVertexPoint(topology.m_tope[e].m_topvi[1])));
        }
        const std::set<Segment> expected = {{{0, 0, 0}, {1, 0, 0}},
                                            {{1, 0, 0}, {0, 1, 0}},
                                            {{0, 0, 0}, {0, 1, 0}},
                                            {{1, 0, 0}, {1, 1, 0}},
                                            {{1, 1, 0}, {0, 1, 0}}};
        std::set<Segment> undirected;
        for (Segment s : LineSet(lines))
        {
            // Swapping each pair into lexicographic order makes the set comparison ignore
            // direction. Direction was already checked against the topology above.
            if (s.second < s.first)
                std::swap(s.first, s.second);
            undirected.insert(s);
        }
        std::set<Segment> expectedUndirected;
        for (Segment s : expected)
        {
            if (s.second < s.first)
                std::swap(s.first, s.second);
            expectedUndirected.insert(s);
        }
        EXPECT_EQ(undirected, expectedUndirected);

        OdDbDatabasePtr points = NewDrawing();
        ASSERT_EQ(QVLDDOpenNURBS::AddMeshAsPoints(points, mesh, nullptr, nullptr), 1);
        std::set<std::vector<double>> positions;
        for (const OdDbEntityPtr& entity : ModelSpaceEntities(points))
        {
            const OdGePoint3d p = OdDbPointPtr(entity)->position();
            positions.insert({p.x, p.y, p.z});
        }
        // Four points even when corners are stored twice shows the points come from merged
        // vertices.
        EXPECT_EQ(ModelSpaceIds(points).size(), 4u);
        EXPECT_EQ(positions, (std::set<std::vector<double>>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
    }
}

TEST(AddMesh, MeshWithAFaceOutsideItsVerticesIsRefusedByEveryForm)
{
    MessageBoxRecorder boxes;
    OdDbDatabasePtr db = NewDrawing();
    ON_Mesh broken = TwoTriangles(false);
    // Index 1000 lies outside the mesh's 4 vertices. Each form must refuse it with the same reason
    // and append nothing.
    broken.m_F[0].vi[2] = 1000;
    const std::wstring reason = L"Invalid mesh: face 0 refers to a vertex outside its 4 vertices";
    ErrorTextGuard guard;
    EXPECT_EQ(QVLDDOpenNURBS::AddMesh(db, broken, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), reason);
    // The text is cleared between forms so each one must write the reason itself.
    QVLDDOpenNURBS::SetError(CString());
    EXPECT_EQ(QVLDDOpenNURBS::AddMeshAs3DFaces(db, broken, nullptr, nullptr), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), reason);
    QVLDDOpenNURBS::SetError(CString());
    EXPECT_EQ(QVLDDOpenNURBS::AddMeshAsLines(db, broken, nullptr, nullptr), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), reason);
    QVLDDOpenNURBS::SetError(CString());
    EXPECT_EQ(QVLDDOpenNURBS::AddMeshAsPoints(db, broken, nullptr, nullptr), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), reason);
    EXPECT_TRUE(ModelSpaceIds(db).empty());

    // Beyond the limit the check comes before the warning.
    ON_Mesh big = StripMesh(32768, 1);
    // A negative index is refused too. Since no box appears, validation runs before the over-limit
    // warning.
    big.m_F[0].vi[0] = -5;
    EXPECT_EQ(QVLDDOpenNURBS::AddMesh(db, big, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(ModelSpaceIds(db).empty());
}

TEST(AddMeshes, EveryMeshIsTriedAndAFailureIsReported)
{
    OdDbDatabasePtr db = NewDrawing();
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(TwoTriangles(false));
    meshes.Append(TwoTriangles(false));
    // Face 1 of the first mesh points at vertex 7, while the second mesh is valid.
    meshes[0].m_F[1].vi[0] = 7;
    ErrorTextGuard guard;
    struct Form
    {
        const char* name;
        // Captureless lambdas convert to this plain function pointer.
        int (*add)(OdDbDatabasePtr, const ON_ClassArray<ON_Mesh>&);
        size_t entities;
    } forms[] = {
        {"polyface",
         [](OdDbDatabasePtr d, const ON_ClassArray<ON_Mesh>& m)
         { return QVLDDOpenNURBS::AddMeshes(d, m, 1, nullptr, nullptr); },
         1},
        {"3D faces",
         [](OdDbDatabasePtr d, const ON_ClassArray<ON_Mesh>& m)
         { return QVLDDOpenNURBS::AddMeshesAs3DFaces(d, m, nullptr, nullptr); },
         2},
        {"lines",
         [](OdDbDatabasePtr d, const ON_ClassArray<ON_Mesh>& m)
         { return QVLDDOpenNURBS::AddMeshesAsLines(d, m, nullptr, nullptr); },
         5},
        {"points",
         [](OdDbDatabasePtr d, const ON_ClassArray<ON_Mesh>& m)
         { return QVLDDOpenNURBS::AddMeshesAsPoints(d, m, nullptr, nullptr); },
         4},
    };
    for (const Form& form : forms)
    {
        OdDbDatabasePtr drawing = NewDrawing();
        QVLDDOpenNURBS::SetError(CString());
        EXPECT_EQ(form.add(drawing, meshes), 0) << form.name;
        // Each count is the valid mesh's output alone, so the broken mesh adds nothing yet the
        // loop goes on. Every form still returns 0 and names face 1.
        EXPECT_EQ(ModelSpaceIds(drawing).size(), form.entities) << form.name;
        EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()),
                  L"Invalid mesh: face 1 refers to a vertex outside its 4 vertices")
            << form.name;
    }
}

TEST(AddMeshAs3DFaces, FailedAppendsAreReportedAfterTheLoop)
{
    ErrorTextGuard guard;
    // A null database makes every append fail. The call returns 0, and QVLDD's reason is copied
    // into the openNURBS text.
    EXPECT_EQ(QVLDDOpenNURBS::AddMeshAs3DFaces(OdDbDatabasePtr(), TwoTriangles(false), nullptr, nullptr), 0);
    EXPECT_NE(Text(QVLDD::GetError()), L"<untouched>");
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), Text(QVLDD::GetError()));
    QVLDDOpenNURBS::SetError(CString());
    EXPECT_EQ(QVLDDOpenNURBS::AddMeshAsLines(OdDbDatabasePtr(), TwoTriangles(false), nullptr, nullptr), 0);
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), Text(QVLDD::GetError()));
}
} // namespace
