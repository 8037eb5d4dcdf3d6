// A drawing filled through the write road from a real sample file, saved as DXF, and read back
// by ezdxf: it must load, pass ezdxf's audit, and hold, in order, entities that match the
// openNURBS geometry they came from.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "QVLBrelix.h"
#include "WriteTestSupport.h"
#include "testsupport/GeometrySet.h"
#include "testsupport/Ezdxf.h"
#include "testsupport/TempFolder.h"
#include "dxf/DxfFile.h"

using namespace ddbridge_test;

namespace
{
// One entity as ezdxf lists it: its type and numbers, and its rows (control points, vertices...).
struct Listed
{
    std::string type;
    std::vector<double> numbers;
    std::vector<std::pair<std::string, std::vector<double>>> rows;

    // Returns the rows with the given key in the order they were listed.
    std::vector<std::vector<double>> Rows(const std::string& key) const
    {
        std::vector<std::vector<double>> result;
        for (const auto& row : rows)
            if (row.first == key)
                result.push_back(row.second);
        return result;
    }
};

struct Listing
{
    // The -1 values stay if the script never reports, so the checks on exit code and audit errors
    // fail in that case.
    int exitCode = -1;
    std::string output;
    int auditErrors = -1;
    std::vector<Listed> entities;
};

Listing ListWithEzdxf(const std::string& dxfPath)
{
    Listing listing;
    const std::string script = std::string(TARVEX_SOURCE_DIR) + "/tests/ddbridge_write/ezdxf_entities.py";
    const testsupport::ScriptRun run = testsupport::RunEzdxf(script, {dxfPath});
    listing.output = run.output;
    listing.exitCode = run.exitCode;

    // The script's standard output is parsed line by line. The first word is the head, and every
    // further word becomes a number through strtod.
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string head;
        words >> head;
        // An "audit N" line carries the audit error count and is not an entity.
        if (head == "audit")
        {
            words >> listing.auditErrors;
            continue;
        }
        if (head.empty() || head == "#")
            continue;
        std::vector<double> numbers;
        for (std::string word; words >> word;)
            numbers.push_back(std::strtod(word.c_str(), nullptr));
        // A line starting with a space is a row of the last entity (a control point, knot, vertex
        // or face). Any other line starts a new entity. The head is not empty here, so line[0]
        // exists.
        if (line[0] == ' ' && !listing.entities.empty())
            listing.entities.back().rows.emplace_back(head, numbers);
        else
            listing.entities.push_back({head, numbers, {}});
    }
    return listing;
}

double Tolerance(const ON_3dPoint& p)
{
    // The tolerance is relative: 1e-9 times the distance from the origin, and never below 1e-9.
    return 1e-9 * std::max(1.0, p.DistanceTo(ON_3dPoint(0, 0, 0)));
}

::testing::AssertionResult Near(const std::vector<double>& values, size_t at, const ON_3dPoint& p,
                                double tolerance)
{
    // The point occupies three numbers starting at index at.
    if (values.size() < at + 3)
        return ::testing::AssertionFailure() << "too few numbers";
    const ON_3dPoint q(values[at], values[at + 1], values[at + 2]);
    if (q.DistanceTo(p) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << q.x << ", " << q.y << ", " << q.z << ") is not (" << p.x
                                         << ", " << p.y << ", " << p.z << ")";
}

::testing::AssertionResult Exact(const std::vector<double>& values, size_t at, const ON_3dPoint& p)
{
    // A tolerance of 0 demands exactly the same coordinates.
    return Near(values, at, p, 0.0);
}

// The checks of one listed entity against the value it came from.
void ExpectCurve(const Listed& e, const ON_NurbsCurve& curve)
{
    const ON_3dPoint start = curve.PointAtStart(), end = curve.PointAtEnd();
    // A LINE lists its start at numbers 0..2 and its end at 3..5.
    if (e.type == "LINE")
    {
        EXPECT_TRUE(Exact(e.numbers, 0, start));
        EXPECT_TRUE(Exact(e.numbers, 3, end));
    }
    else if (e.type == "ARC" || e.type == "CIRCLE")
    {
        // An ARC or CIRCLE lists its centre at 0..2 and its radius at 3. Four points along the
        // curve must all lie at that radius from the centre.
        const ON_3dPoint centre(e.numbers[0], e.numbers[1], e.numbers[2]);
        const double radius = e.numbers[3];
        for (double s : {0.0, 0.3, 0.5, 0.9})
        {
            const ON_3dPoint p = curve.PointAt(curve.Domain().ParameterAt(s));
            EXPECT_NEAR(p.DistanceTo(centre), radius, Tolerance(p));
        }
        // An arc whose normal points down is written with the normal up, running the other way.
        if (e.type == "ARC")
        {
            EXPECT_TRUE(
                (Near(e.numbers, 4, start, Tolerance(start)) && Near(e.numbers, 7, end, Tolerance(end))) ||
                (Near(e.numbers, 4, end, Tolerance(end)) && Near(e.numbers, 7, start, Tolerance(start))))
                << e.numbers[4] << " " << e.numbers[5] << " " << e.numbers[6];
        }
    }
    else
    {
        // The knot rows follow the spline converter's rule: KnotCount + 2 rows, with the first and
        // last openNURBS knot each listed once more.
        ASSERT_EQ(e.type, "SPLINE");
        EXPECT_EQ(e.numbers[0], curve.Degree());
        const auto cps = e.Rows("CP");
        ASSERT_EQ(cps.size(), static_cast<size_t>(curve.CVCount()));
        for (int i = 0; i < curve.CVCount(); ++i)
        {
            ON_3dPoint cv;
            curve.GetCV(i, cv);
            EXPECT_TRUE(Exact(cps[static_cast<size_t>(i)], 0, cv)) << "control point " << i;
        }
        const auto knots = e.Rows("K");
        ASSERT_EQ(knots.size(), static_cast<size_t>(curve.KnotCount() + 2));
        EXPECT_EQ(knots.front()[0], curve.Knot(0));
        for (int k = 0; k < curve.KnotCount(); ++k)
            EXPECT_EQ(knots[static_cast<size_t>(k + 1)][0], curve.Knot(k));
        EXPECT_EQ(knots.back()[0], curve.Knot(curve.KnotCount() - 1));
        const auto weights = e.Rows("W");
        // Weights are compared only for a rational curve.
        if (curve.IsRational())
        {
            ASSERT_EQ(weights.size(), static_cast<size_t>(curve.CVCount()));
            for (int i = 0; i < curve.CVCount(); ++i)
                EXPECT_EQ(weights[static_cast<size_t>(i)][0], curve.Weight(i));
        }
    }
}

void ExpectPolyFaceMesh(const Listed& e, const ON_Mesh& mesh)
{
    ASSERT_EQ(e.type, "POLYFACE");
    const auto vertices = e.Rows("V");
    const auto faces = e.Rows("F");
    // Face rows list 1-based vertex numbers. A triangle, marked by a repeated third index, has 0
    // as its fourth entry.
    ASSERT_EQ(vertices.size(), static_cast<size_t>(mesh.VertexCount()));
    ASSERT_EQ(faces.size(), static_cast<size_t>(mesh.FaceCount()));
    for (int v = 0; v < mesh.VertexCount(); ++v)
        EXPECT_TRUE(Exact(vertices[static_cast<size_t>(v)], 0,
                          ON_3dPoint(mesh.m_V[v].x, mesh.m_V[v].y, mesh.m_V[v].z)));
    for (int f = 0; f < mesh.FaceCount(); ++f)
    {
        const int* vi = mesh.m_F[f].vi;
        const std::vector<double> expected = {vi[0] + 1.0, vi[1] + 1.0, vi[2] + 1.0,
                                              vi[2] == vi[3] ? 0.0 : vi[3] + 1.0};
        // A negative number only hides an edge; the vertex is its absolute value.
        std::vector<double> listed = faces[static_cast<size_t>(f)];
        for (double& number : listed)
            number = std::fabs(number);
        EXPECT_EQ(listed, expected) << "face " << f;
    }
}

class SampleFileToDxf : public ::testing::TestWithParam<int>
{
};

TEST_P(SampleFileToDxf, BearingSavesAsDxfThatEzdxfReadsAsTheGeometry)
{
    // 0 and 1 are the two surface types set up in the instantiation at the end of the file.
    const int surfaceType = GetParam();
    using Clock = std::chrono::steady_clock;
    // The first entry, with an empty label, is the start time; each later step prints the time
    // since the step before it.
    std::vector<std::pair<const char*, Clock::time_point>> steps = {{"", Clock::now()}};
    testsupport::GeometrySet g;
    ASSERT_EQ(g.Import(CString(OCCT_DATA_DIR "/iges/bearing.iges"), surfaceType), 1)
        << Text(QVLBrelix::GetError());
    ASSERT_GT(g.curves.Count() + g.meshes.Count(), 0);
    steps.emplace_back("read", Clock::now());

    // The recorder catches message boxes; none may appear during the whole run.
    MessageBoxRecorder boxes;
    ErrorTextGuard guard;
    OdDbDatabasePtr db = NewDrawing();
    for (int i = 0; i < g.points.Count(); ++i)
        ASSERT_EQ(QVLDDOpenNURBS::AddPoint(db, g.points[i], nullptr, nullptr, nullptr), 1);
    for (int i = 0; i < g.lines.Count(); ++i)
        ASSERT_EQ(QVLDDOpenNURBS::AddLine(db, g.lines[i], nullptr, nullptr, nullptr), 1);
    for (int i = 0; i < g.polylines.Count(); ++i)
        ASSERT_EQ(QVLDDOpenNURBS::AddPolyline(db, g.polylines[i], nullptr, nullptr, nullptr), 1);
    for (int i = 0; i < g.circles.Count(); ++i)
        ASSERT_EQ(QVLDDOpenNURBS::AddCircle(db, g.circles[i], nullptr, nullptr, nullptr), 1);
    for (int i = 0; i < g.arcs.Count(); ++i)
        ASSERT_EQ(QVLDDOpenNURBS::AddArc(db, g.arcs[i], nullptr, nullptr, nullptr), 1);
    for (int i = 0; i < g.curves.Count(); ++i)
        ASSERT_EQ(QVLDDOpenNURBS::AddNurbsCurve(db, g.curves[i], nullptr, nullptr, nullptr), 1)
            << Text(QVLDDOpenNURBS::GetError());
    for (int i = 0; i < g.meshes.Count(); ++i)
        ASSERT_EQ(QVLDDOpenNURBS::AddMesh(db, g.meshes[i], 1, nullptr, nullptr, nullptr), 1)
            << Text(QVLDDOpenNURBS::GetError());
    // No Add call stored any error text.
    EXPECT_EQ(Text(QVLDDOpenNURBS::GetError()), L"<untouched>");
    steps.emplace_back("write", Clock::now());

    // The folder and file names contain a space and a character outside ASCII.
    testsupport::TempFolder folder("ddbridge write ø");
    const std::string path = folder.file("Lager ø 20.dxf").string();
    const dxf::SaveResult saved = dxf::SaveDxf(*db, OdString(path.c_str()));
    ASSERT_TRUE(saved) << Text(saved.message);
    // Every entity must be written, none left out.
    EXPECT_EQ(saved.report.totalLeftOut(), 0u);
    EXPECT_EQ(saved.report.entitiesWritten, ModelSpaceIds(db).size());
    steps.emplace_back("save", Clock::now());

    const Listing listing = ListWithEzdxf(path);
    steps.emplace_back("ezdxf", Clock::now());
    ASSERT_EQ(listing.exitCode, 0) << listing.output.substr(0, 2000);
    EXPECT_EQ(listing.auditErrors, 0) << listing.output.substr(0, 2000);
    ASSERT_EQ(listing.entities.size(), ModelSpaceIds(db).size());

    size_t at = 0;
    // next() moves through the listing in the order the entities were added; at() throws if the
    // listing runs short.
    auto next = [&]() -> const Listed& { return listing.entities.at(at++); };
    for (int i = 0; i < g.points.Count(); ++i)
    {
        const Listed& e = next();
        ASSERT_EQ(e.type, "POINT");
        EXPECT_TRUE(Exact(e.numbers, 0, g.points[i]));
    }
    for (int i = 0; i < g.lines.Count(); ++i)
    {
        const Listed& e = next();
        ASSERT_EQ(e.type, "LINE");
        EXPECT_TRUE(Exact(e.numbers, 0, g.lines[i].from));
        EXPECT_TRUE(Exact(e.numbers, 3, g.lines[i].to));
    }
    for (int i = 0; i < g.polylines.Count(); ++i)
    {
        const Listed& e = next();
        ASSERT_EQ(e.type, "POLYLINE3D");
        const ON_Polyline& polyline = g.polylines[i];
        const bool closed = polyline.IsClosed(0.0);
        // numbers[0] is the closed flag, and a closed polyline lists one vertex fewer because its
        // repeated end point is dropped.
        EXPECT_EQ(e.numbers[0], closed ? 1 : 0);
        const auto vertices = e.Rows("V");
        ASSERT_EQ(vertices.size(), static_cast<size_t>(polyline.Count() - (closed ? 1 : 0)));
        for (size_t v = 0; v < vertices.size(); ++v)
            EXPECT_TRUE(Exact(vertices[v], 0, polyline[static_cast<int>(v)]));
    }
    for (int i = 0; i < g.circles.Count(); ++i)
    {
        const Listed& e = next();
        ASSERT_EQ(e.type, "CIRCLE");
        EXPECT_TRUE(Near(e.numbers, 0, g.circles[i].Center(), Tolerance(g.circles[i].Center())));
        // The radius must match to within 1e-12 of its own size.
        EXPECT_NEAR(e.numbers[3], g.circles[i].Radius(), 1e-12 * g.circles[i].Radius());
    }
    for (int i = 0; i < g.arcs.Count(); ++i)
    {
        const Listed& e = next();
        ASSERT_EQ(e.type, "ARC");
        const ON_Arc& arc = g.arcs[i];
        EXPECT_TRUE(Near(e.numbers, 0, arc.Center(), Tolerance(arc.Center())));
        // Arcs from the file must keep their direction, unlike NURBS curves that became arcs,
        // which may be listed end first.
        EXPECT_TRUE(Near(e.numbers, 4, arc.StartPoint(), Tolerance(arc.StartPoint())));
        EXPECT_TRUE(Near(e.numbers, 7, arc.EndPoint(), Tolerance(arc.EndPoint())));
    }
    std::map<std::string, int> curveKinds;
    for (int i = 0; i < g.curves.Count(); ++i)
    {
        const Listed& e = next();
        SCOPED_TRACE(testing::Message() << "curve " << i << " as " << e.type);
        ++curveKinds[e.type];
        ExpectCurve(e, g.curves[i]);
    }
    size_t polyfaceMeshes = 0;
    for (int i = 0; i < g.meshes.Count(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "mesh " << i);
        const ON_Mesh& mesh = g.meshes[i];
        // Face records hold vertex numbers as OdInt16, whose largest value is 32767, so larger
        // meshes cannot be compared this way.
        ASSERT_LE(mesh.VertexCount(), 32767);
        ASSERT_LE(mesh.FaceCount(), 32767);
        ExpectPolyFaceMesh(next(), mesh);
        ++polyfaceMeshes;
    }
    // Every listed entity must have been matched, with none left over.
    EXPECT_EQ(at, listing.entities.size());
    EXPECT_TRUE(boxes.Boxes().empty());
    std::cout << "surface type " << surfaceType << ": " << g.points.Count() << " points, " << g.lines.Count()
              << " lines, " << g.circles.Count() << " circles, " << g.arcs.Count() << " arcs, "
              << g.curves.Count() << " NURBS curves (";
    for (const auto& [kind, count] : curveKinds)
        std::cout << count << " " << kind << " ";
    std::cout << "), " << polyfaceMeshes << " polyface meshes; seconds:";
    for (size_t i = 1; i < steps.size(); ++i)
        std::cout << " " << steps[i].first << " "
                  << std::chrono::duration<double>(steps[i].second - steps[i - 1].second).count();
    std::cout << "\n";
}

// Parameter 0 is reported as Meshes and 1 as EdgeCurves in the test names.
INSTANTIATE_TEST_SUITE_P(SurfaceTypes, SampleFileToDxf, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return info.param == 0 ? std::string("Meshes") : std::string("EdgeCurves"); });
} // namespace
