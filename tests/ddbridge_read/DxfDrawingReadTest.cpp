// A DXF drawing that ezdxf writes at test time, opened through the drawing's DXF reader, read
// back kind by kind and all at once.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ReadFixtures.h"
#include "dxf/DxfFile.h"
#include "testsupport/DrawingGeometry.h"
#include "testsupport/Ezdxf.h"
#include "testsupport/TempFolder.h"

using namespace readtest;
namespace fs = std::filesystem;

namespace
{
// Fixture for the whole suite. Before any test runs, SetUpTestSuite has an ezdxf script write one
// drawing and opens it once through the DXF reader. Every test then reads from the same database
// through the static pointers below.
class DxfDrawingRead : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Both the folder name and the file name contain non-ASCII letters. This means the script
        // call and OpenDxf both receive a path made by file.string() that is not plain ASCII.
        s_folder = new testsupport::TempFolder("Zeichnungen für Tests");
        const fs::path file = s_folder->path() / "alle Arten ü.dxf";
        // The script gets the target path as its only argument. If the exit code is not zero,
        // setup fails and the script's output is printed with the failure.
        const testsupport::ScriptRun written = testsupport::RunEzdxf(
            TARVEX_SOURCE_DIR "/tests/ddbridge_read/fixtures/every_read_kind.py", {file.string()});
        // An ASSERT inside SetUpTestSuite only returns from that function. When it fails, s_db
        // stays null, and SetUp then fails each test instead of letting it dereference null.
        ASSERT_EQ(written.exitCode, 0) << written.output;
        const dxf::OpenResult opened = dxf::OpenDxf(OdString(file.string().c_str()));
        ASSERT_TRUE(opened) << framework::ToUtf8(CString(opened.message.c_str()));
        // The database smart pointer is kept on the heap so that the database stays open for the
        // whole suite and is released at a known point in TearDownTestSuite.
        s_db = new OdDbDatabasePtr(opened.database);
    }
    // The database is released before the folder object is destroyed. Both pointers are reset to
    // null so that a later suite run starts clean.
    static void TearDownTestSuite()
    {
        delete s_db;
        s_db = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }
    // Every test stops here when setup did not produce a database.
    void SetUp() override { ASSERT_NE(s_db, nullptr); }

    // Selects all entities of the drawing. OfType narrows the selection with a filter.
    static OdDbSelectionSetPtr All() { return OdDbSelectionSet::select(*s_db); }
    // The entities of one DXF type name, in drawing order.
    static OdDbSelectionSetPtr OfType(const wchar_t* type)
    {
        // In DXF, group code 0 carries the entity type name, so this filter keeps only entities
        // named, for example, "HATCH" or "TEXT".
        OdResBufPtr filter = OdResBuf::newRb(0, OdString(type));
        return OdDbSelectionSet::select(*s_db, filter);
    }

    static testsupport::TempFolder* s_folder;
    static OdDbDatabasePtr* s_db;
};
testsupport::TempFolder* DxfDrawingRead::s_folder = nullptr;
OdDbDatabasePtr* DxfDrawingRead::s_db = nullptr;

// Explodes the first hatch of the selection and returns how many pieces it gives. That count is
// the number of lines the readers should produce for the hatch. The selection must not be empty.
int LinesOfHatch(const OdDbSelectionSetPtr& hatches)
{
    OdDbHatchPtr hatch = hatches->newIterator()->objectId().safeOpenObject();
    OdRxObjectPtrArray pieces;
    EXPECT_EQ(hatch->explode(pieces), eOk);
    return static_cast<int>(pieces.length());
}
} // namespace

// Reads every kind of geometry in one call and checks how many items land in each array.
TEST_F(DxfDrawingRead, EveryKindIsSortedIntoItsArray)
{
    testsupport::DrawingGeometry g;
    ASSERT_EQ(g.ReadFrom(All(), 1), 1);
    const int hatchLines = LinesOfHatch(OfType(L"HATCH"));
    EXPECT_GE(hatchLines, 3);
    EXPECT_EQ(g.points.Count(), 1);
    // The count holds 3 for the line, ray and xline, 3 for the multiline's segments, and one line
    // per hatch piece.
    EXPECT_EQ(g.lines.Count(), 3 + 3 + hatchLines); // line, ray, xline, the multiline's three, the hatch's
    EXPECT_EQ(g.polylines.Count(), 3);
    EXPECT_EQ(g.circles.Count(), 1);
    EXPECT_EQ(g.arcs.Count(), 1);
    EXPECT_EQ(g.curves.Count(), 4); // two ellipses, two splines
    EXPECT_EQ(g.meshes.Count(), 4); // 3D face, 2D solid, polyface mesh, polygon mesh
    EXPECT_EQ(g.texts.Count(), 1);

    // The indexes below depend on the fixed order in which the script writes the entities. Most
    // coordinates are compared exactly, because they are copied, not computed.
    EXPECT_TRUE(PointsNear(g.points[0], ON_3dPoint(1, 2, 3), 0.0));
    EXPECT_TRUE(PointsNear(g.lines[1].to, ON_3dPoint(1, 2, 4), 0.0));   // the ray, one unit along
    EXPECT_TRUE(PointsNear(g.lines[2].from, ON_3dPoint(1, 0, 0), 0.0)); // the xline, ahead to behind
    EXPECT_TRUE(PointsNear(g.lines[4].from, ON_3dPoint(1, 5, 0), 1e-12));
    EXPECT_TRUE(PointsNear(g.circles[0].Center(), ON_3dPoint(1, 2, 3), 0.0));
    EXPECT_EQ(g.circles[0].Radius(), 4.0);
    // The arc has radius 2 around the origin and runs from (2, 0, 0) to (0, 2, 0), which is a
    // quarter turn, hence π/2.
    EXPECT_TRUE(PointsNear(g.arcs[0].StartPoint(), ON_3dPoint(2, 0, 0), 1e-12));
    EXPECT_TRUE(PointsNear(g.arcs[0].EndPoint(), ON_3dPoint(0, 2, 0), 1e-12));
    EXPECT_NEAR(g.arcs[0].AngleRadians(), ON_PI / 2, 1e-12);
}

TEST_F(DxfDrawingRead, CurvesKeepTheirShape)
{
    ON_ClassArray<ON_NurbsCurve> curves;
    ASSERT_EQ(QVLDDOpenNURBS::GetNurbsCurvesFromSelectionSet(All(), curves, nullptr, 1), 1);
    ASSERT_EQ(curves.Count(), 4);

    // The full ellipse and the elliptical arc across its parameter origin, from (5, 5, 1) with
    // major axis (0, 3, 0) and minor axis (-0.75, 0, 0): it starts at parameter 1.5 pi.
    EXPECT_EQ(curves[0].CVCount(), 9);
    // At parameter t a point is center + cos t · major + sin t · minor. At t = 1.5π this gives (5,
    // 5, 1) + 0 − (−0.75, 0, 0) = (5.75, 5, 1). At the end, 2.5π, it gives (4.25, 5, 1). At the
    // domain's middle, 2π, it gives (5, 5, 1) + (0, 3, 0) = (5, 8, 1).
    EXPECT_TRUE(PointsNear(curves[1].PointAtStart(), ON_3dPoint(5.75, 5, 1), 1e-12));
    EXPECT_TRUE(PointsNear(curves[1].PointAtEnd(), ON_3dPoint(4.25, 5, 1), 1e-12));
    EXPECT_TRUE(PointsNear(curves[1].PointAt(curves[1].Domain().Mid()), ON_3dPoint(5, 8, 1), 1e-12));

    // The first spline has no weights. The knots at indexes 2 and 3 of the openNURBS knot array
    // show where the clamped start ends and the first inner knot begins.
    EXPECT_FALSE(curves[2].IsRational());
    EXPECT_EQ(curves[2].CVCount(), 5);
    EXPECT_EQ(curves[2].Knot(2), 0.0);
    EXPECT_EQ(curves[2].Knot(3), 1.0);
    // The second spline is rational. Its sampled points all lie at distance 1 from the origin,
    // which only holds if its weights were kept.
    ASSERT_TRUE(curves[3].IsRational());
    for (double t = 0.0; t <= 1.0; t += 0.25)
        EXPECT_NEAR(curves[3].PointAt(t).DistanceTo(ON_3dPoint(0, 0, 0)), 1.0, 1e-14);
}

TEST_F(DxfDrawingRead, PolylinesMeshesAndTexts)
{
    ON_ClassArray<ON_Polyline> polylines;
    ASSERT_EQ(QVLDDOpenNURBS::GetPolylinesFromSelectionSet(All(), polylines, nullptr, 1), 1);
    ASSERT_EQ(polylines.Count(), 3);
    EXPECT_EQ(polylines[0].Count(), 4); // closed lightweight polyline
    // Closure is shown by repeating the first point at the end. So Count 4 means three distinct
    // vertices.
    EXPECT_TRUE(PointsNear(polylines[0][3], polylines[0][0], 0.0));
    EXPECT_TRUE(PointsNear(polylines[1][1], ON_3dPoint(3, 4, 5), 0.0)); // at its elevation
    EXPECT_TRUE(PointsNear(polylines[2][2], ON_3dPoint(-1, 0, 9), 0.0));

    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(QVLDDOpenNURBS::GetMeshesFromSelectionSet(All(), meshes, nullptr, 1), 1);
    ASSERT_EQ(meshes.Count(), 4);
    // The 3D face and the 2D solid each become one quad.
    EXPECT_EQ(meshes[0].QuadCount(), 1);
    EXPECT_EQ(meshes[1].QuadCount(), 1);
    EXPECT_EQ(meshes[2].VertexCount(), 4); // the polyface mesh shares its vertices
    EXPECT_EQ(meshes[2].TriangleCount(), 2);
    // An open 3 × 4 grid gives (3 − 1) · (4 − 1) = 6 quads.
    EXPECT_EQ(meshes[3].QuadCount(), 6); // 3 x 4, open

    ON_ClassArray<ON_TextEntity2> texts;
    // Only TEXT entities are passed in, so the one text read is the single-line text.
    ASSERT_EQ(QVLDDOpenNURBS::GetTextEntitiesFromSelectionSet(OfType(L"TEXT"), texts, nullptr, 1), 1);
    ASSERT_EQ(texts.Count(), 1);
    EXPECT_EQ(texts[0].UserText(), L"ABC");
    EXPECT_EQ(texts[0].Height(), 2.5);
    EXPECT_TRUE(PointsNear(texts[0].Plane().origin, ON_3dPoint(10, 20, 0), 1e-12));
    // sqrt(0.75) and 0.5 are cos 30° and sin 30°, so the text's reading direction is turned 30°
    // from the x axis.
    EXPECT_TRUE(PointsNear(ON_3dPoint(texts[0].Plane().xaxis), ON_3dPoint(std::sqrt(0.75), 0.5, 0), 1e-12));
}

TEST_F(DxfDrawingRead, AttributesCarryTheLayerAndColour)
{
    ON_3dPointArray points;
    ON_ClassArray<ON_3dmObjectAttributes> attributes;
    ASSERT_EQ(QVLDDOpenNURBS::GetPointsFromSelectionSet(All(), points, &attributes, 1), 1);
    ASSERT_EQ(attributes.Count(), 1);
    // m_url carries the layer name. The point has its own colour, red, set on the object.
    EXPECT_EQ(attributes[0].m_url, L"Kontur");
    EXPECT_EQ(attributes[0].ColorSource(), ON::color_from_object);
    EXPECT_EQ(static_cast<unsigned int>(attributes[0].m_color),
              static_cast<unsigned int>(ON_Color(255, 0, 0)));

    ON_ClassArray<ON_Line> lines;
    ASSERT_EQ(QVLDDOpenNURBS::GetLinesFromSelectionSet(All(), lines, &attributes, 1), 1);
    // The second call again leaves one entry, now for the line on layer "0". So the reader
    // replaces the attribute array instead of adding to the point's entry.
    ASSERT_EQ(attributes.Count(), 1);
    EXPECT_EQ(attributes[0].m_url, L"0");
    EXPECT_EQ(attributes[0].ColorSource(), ON::color_from_layer);
}
