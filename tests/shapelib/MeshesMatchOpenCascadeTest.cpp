// Mesh imports checked against OpenCASCADE alone: the file read, transferred and meshed in this
// process, each root at the deflection of its own bounding box, with nothing of ours between. The
// library reads and meshes in a worker process, and the shapes and triangulations cross between
// the two in pieces (batches of roots, roots in parts, the model kept for its meshing): a mesh
// attached to the wrong face, or a solid left out, shows here as a mesh that is not OpenCASCADE's.
// The models are the sample files and assemblies that stress the crossing: one part placed many
// times, sub-assemblies, a mirrored placement, parts shared between roots, a root of thousands of
// children; each through every route the meshing can take.
#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IGESControl_Reader.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "testsupport/AssemblyFiles.h"
#include "testsupport/FixtureFiles.h"
#include "MeshDeflection.h"
#include "QuietMessenger.h"
#include "framework/TextEncoding.h"
#include "framework/WarningLog.h"
#include "testsupport/Environment.h"
#include "testsupport/GeometrySet.h"
#include "testsupport/ParamName.h"
#include "testsupport/TempFolder.h"

using namespace testsupport;

namespace
{
struct Box
{
    gp_Pnt min{1e300, 1e300, 1e300};
    gp_Pnt max{-1e300, -1e300, -1e300};

    void Add(double x, double y, double z)
    {
        min.SetCoord(std::min(min.X(), x), std::min(min.Y(), y), std::min(min.Z(), z));
        max.SetCoord(std::max(max.X(), x), std::max(max.Y(), y), std::max(max.Z(), z));
    }
    void Add(const ON_3dPoint& p) { Add(p.x, p.y, p.z); }
    bool Empty() const { return min.X() > max.X(); }
    double Diagonal() const { return Empty() ? 0.0 : min.Distance(max); }
    // Whether `other` lies inside this box grown by `margin`.
    bool Holds(const Box& other, double margin) const
    {
        for (int i = 1; i <= 3; ++i)
            if (other.min.Coord(i) < min.Coord(i) - margin || other.max.Coord(i) > max.Coord(i) + margin)
                return false;
        return true;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.min.X() << " " << box.min.Y() << " " << box.min.Z() << ") to (" << box.max.X()
               << " " << box.max.Y() << " " << box.max.Z() << ")";
}

// What OpenCASCADE alone gives for one shape the import turns into a mesh.
struct ReferenceMesh
{
    std::vector<gp_Pnt> nodes;
    std::size_t triangles = 0;
    Box box;
};

struct Reference
{
    std::vector<ReferenceMesh> meshes;
    double deflection = 0.0; // the largest any root was meshed at
    // What a curves import gives: a point for each vertex on its own, a curve for each edge with a
    // curve (each edge of a shape once), and the bounds of those edges.
    int curves = 0;
    Box edges;
};

void AddEdgeCurves(const TopoDS_Shape& shape, Reference& reference)
{
    if (shape.ShapeType() == TopAbs_VERTEX)
    {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(shape));
        reference.edges.Add(p.X(), p.Y(), p.Z());
        ++reference.curves;
        return;
    }
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    for (Standard_Integer i = 1; i <= edges.Extent(); ++i)
    {
        if (BRep_Tool::Degenerated(TopoDS::Edge(edges(i))))
            continue;
        ++reference.curves;
        Bnd_Box box;
        BRepBndLib::AddOptimal(edges(i), box, Standard_False, Standard_False);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        reference.edges.Add(x0, y0, z0);
        reference.edges.Add(x1, y1, z1);
    }
}

// The shapes of a root as the import walks them: compounds opened, placements composed.
void TopLevelShapes(const TopoDS_Shape& shape, std::vector<TopoDS_Shape>& out)
{
    if (shape.ShapeType() != TopAbs_COMPOUND && shape.ShapeType() != TopAbs_COMPSOLID)
    {
        out.push_back(shape);
        return;
    }
    for (TopoDS_Iterator it(shape, Standard_True, Standard_True); it.More(); it.Next())
        TopLevelShapes(it.Value(), out);
}

ReferenceMesh MeshOf(const TopoDS_Shape& shape)
{
    ReferenceMesh mesh;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& triangles =
            BRep_Tool::Triangulation(TopoDS::Face(it.Current()), location);
        if (triangles.IsNull())
            continue;
        mesh.triangles += static_cast<std::size_t>(triangles->NbTriangles());
        for (Standard_Integer n = 1; n <= triangles->NbNodes(); ++n)
        {
            const gp_Pnt node = triangles->Node(n).Transformed(location.Transformation());
            mesh.nodes.push_back(node);
            mesh.box.Add(node.X(), node.Y(), node.Z());
        }
    }
    return mesh;
}

Reference MeshedByOpenCascade(const std::filesystem::path& file)
{
    exchange::QuietMessenger quiet;
    const std::string extension = file.extension().string();
    std::unique_ptr<XSControl_Reader> reader;
    if (extension == ".igs" || extension == ".iges")
        reader = std::make_unique<IGESControl_Reader>();
    else
        reader = std::make_unique<STEPControl_Reader>();
    if (reader->ReadFile(file.string().c_str()) != IFSelect_RetDone)
        throw std::runtime_error("OpenCASCADE cannot read " + file.string());
    reader->TransferRoots();
    Reference reference;
    std::vector<TopoDS_Shape> shapes;
    for (Standard_Integer i = 1; i <= reader->NbShapes(); ++i)
    {
        const TopoDS_Shape root = reader->Shape(i);
        const double deflection = exchange::DeflectionFor(root);
        reference.deflection = std::max(reference.deflection, deflection);
        BRepMesh_IncrementalMesh(root, deflection, Standard_False, exchange::kAngularDeflection,
                                 Standard_True);
        TopLevelShapes(root, shapes);
    }
    for (const TopoDS_Shape& shape : shapes)
    {
        AddEdgeCurves(shape, reference);
        const TopAbs_ShapeEnum type = shape.ShapeType();
        if (type == TopAbs_SOLID || type == TopAbs_SHELL || type == TopAbs_FACE)
            reference.meshes.push_back(MeshOf(shape));
    }
    return reference;
}

// Points found by their neighbourhood: a grid of cells `reach` wide.
class PointGrid
{
public:
    PointGrid(const std::vector<gp_Pnt>& points, double reach) : m_reach(reach)
    {
        for (const gp_Pnt& p : points)
            m_cells[Cell(p.X(), p.Y(), p.Z())].push_back(p);
    }
    bool HasNear(double x, double y, double z) const
    {
        const auto [i, j, k] = Cell(x, y, z);
        const gp_Pnt at(x, y, z);
        for (long di = -1; di <= 1; ++di)
            for (long dj = -1; dj <= 1; ++dj)
                for (long dk = -1; dk <= 1; ++dk)
                {
                    const auto found = m_cells.find({i + di, j + dj, k + dk});
                    if (found != m_cells.end())
                        for (const gp_Pnt& p : found->second)
                            if (p.Distance(at) <= m_reach)
                                return true;
                }
        return false;
    }

private:
    using Key = std::tuple<long, long, long>;
    Key Cell(double x, double y, double z) const
    {
        return {static_cast<long>(std::floor(x / m_reach)), static_cast<long>(std::floor(y / m_reach)),
                static_cast<long>(std::floor(z / m_reach))};
    }
    double m_reach;
    std::map<Key, std::vector<gp_Pnt>> m_cells;
};

Box BoxOf(const ON_Mesh& mesh)
{
    Box box;
    for (int v = 0; v < mesh.VertexCount(); ++v)
        box.Add(mesh.m_V[v].x, mesh.m_V[v].y, mesh.m_V[v].z);
    return box;
}

// The bounds of everything a curves import gave, the curves followed closely.
Box BoxOfCurves(const GeometrySet& g)
{
    Box box;
    constexpr int kSamples = 64;
    for (int i = 0; i < g.points.Count(); ++i)
        box.Add(g.points[i]);
    for (int i = 0; i < g.lines.Count(); ++i)
    {
        box.Add(g.lines[i].from);
        box.Add(g.lines[i].to);
    }
    for (int i = 0; i < g.polylines.Count(); ++i)
        for (int v = 0; v < g.polylines[i].Count(); ++v)
            box.Add(g.polylines[i][v]);
    for (int i = 0; i < g.circles.Count(); ++i)
        for (int s = 0; s < kSamples; ++s)
            box.Add(g.circles[i].PointAt(2.0 * M_PI * s / kSamples));
    for (int i = 0; i < g.arcs.Count(); ++i)
        for (int s = 0; s <= kSamples; ++s)
            box.Add(g.arcs[i].PointAt(g.arcs[i].m_angle.ParameterAt(double(s) / kSamples)));
    for (int i = 0; i < g.curves.Count(); ++i)
        for (int s = 0; s <= kSamples; ++s)
            box.Add(g.curves[i].PointAt(g.curves[i].Domain().ParameterAt(double(s) / kSamples)));
    return box;
}

std::vector<std::wstring> LeftOutWarnings()
{
    std::vector<std::wstring> leftOut;
    for (const framework::CountedWarning& warning : framework::TakeWarnings())
        if (warning.text.find(L"left out") != std::wstring::npos)
            leftOut.push_back(warning.text + L" (" + std::to_wstring(warning.count) + L" times)");
    return leftOut;
}

// How the library meshes a read model (TARVEX_MESH_ROUTE): each road alone, none falling back
// to another, and all of them as an import takes them.
enum class Route
{
    kAny,         // the first road that works, as users import
    kReadWorker,  // the whole model, in the worker that read it
    kFreshWorker, // the whole model, sent to a worker of its own
    kPerShape,    // each shape as the import asks for it, at the deflection of its root
    // As users import, with the transfer of the roots spread over processes forked from the worker
    // (TARVEX_TRANSFER_PROCESSES) whatever the model's size: that road is taken by itself only for
    // models larger than the table's.
    kForkedTransfer,
};

const char* RouteValue(Route route)
{
    switch (route)
    {
    case Route::kAny:
        return nullptr;
    case Route::kReadWorker:
        return "read-worker";
    case Route::kFreshWorker:
        return "fresh-worker";
    case Route::kPerShape:
        return "per-shape";
    case Route::kForkedTransfer:
        return nullptr;
    }
    return nullptr;
}

struct Model
{
    const char* name;
    // Writes the model into the folder and gives its file; or a sample file's relative path.
    std::function<std::filesystem::path(const TempFolder&)> make;
    // A model of thousands costs a minute a road in a sanitizer build: it takes the roads an import
    // takes by itself, the read's worker first; the small placed models check the others.
    bool everyRoute = true;
};

std::filesystem::path Sample(const TempFolder&, const char* relative)
{
    return SampleFile(relative);
}

std::filesystem::path Assembly(const TempFolder& folder, const char* name,
                               const std::vector<TopoDS_Shape>& roots)
{
    const std::filesystem::path file = folder / (std::string(name) + ".step");
    WriteStepAssembly(roots, file);
    return file;
}

const std::vector<Model>& Models()
{
    static const std::vector<Model> models = {
        {"bearing.iges", [](const TempFolder& f) { return Sample(f, "iges/bearing.iges"); }},
        {"hammer.iges", [](const TempFolder& f) { return Sample(f, "iges/hammer.iges"); }},
        {"screw.step", [](const TempFolder& f) { return Sample(f, "step/screw.step"); }},
        {"linkrods.step", [](const TempFolder& f) { return Sample(f, "step/linkrods.step"); }},
        {"placed 1 time",
         [](const TempFolder& f) { return Assembly(f, "p1", {PlacedInstances(AssemblyPart(), 1)}); }},
        {"placed 15 times",
         [](const TempFolder& f) { return Assembly(f, "p15", {PlacedInstances(AssemblyPart(), 15)}); }},
        {"placed 16 times",
         [](const TempFolder& f) { return Assembly(f, "p16", {PlacedInstances(AssemblyPart(), 16)}); }},
        {"placed 17 times",
         [](const TempFolder& f) { return Assembly(f, "p17", {PlacedInstances(AssemblyPart(), 17)}); }},
        {"placed 1000 times",
         [](const TempFolder& f) { return Assembly(f, "p1000", {PlacedInstances(AssemblyPart(), 1000)}); }},
        {"nested sub-assemblies",
         [](const TempFolder& f) { return Assembly(f, "nested", {NestedAssembly(AssemblyPart())}); }},
        {"mirrored instance",
         [](const TempFolder& f) { return Assembly(f, "mirror", {MirroredPair(AssemblyPart())}); }},
        {"part shared between roots",
         [](const TempFolder& f)
         {
             const TopoDS_Shape part = AssemblyPart();
             return Assembly(f, "shared",
                             {PlacedInstances(part, 20), NestedAssembly(part), MirroredPair(part)});
         }},
        {"placed 3000 times",
         [](const TempFolder& f) { return Assembly(f, "p3000", {PlacedInstances(AssemblyPart(), 3000)}); },
         false},
        {"root of 120 different solids",
         [](const TempFolder& f) { return Assembly(f, "many", {ManyDistinctSolids(120)}); }},
        {"solids sharing faces",
         [](const TempFolder& f)
         {
             const std::filesystem::path file = f / "split.step";
             WriteStep(SolidsSharingFaces(), file);
             return file;
         }},
        {"placed 16 times as IGES",
         [](const TempFolder& f)
         {
             const std::filesystem::path file = f / "p16.igs";
             WriteIges(PlacedInstances(AssemblyPart(), 16), file);
             return file;
         }},
    };
    return models;
}

using Case = std::tuple<std::size_t, Route>;

class MeshesMatchOpenCascade : public testing::TestWithParam<Case>
{
};

TEST_P(MeshesMatchOpenCascade, EveryMeshIsOpenCascadesInPlace)
{
    const Model& model = Models()[std::get<0>(GetParam())];
    const Route route = std::get<1>(GetParam());
    if (!model.everyRoute && route != Route::kAny && route != Route::kReadWorker &&
        route != Route::kForkedTransfer)
        GTEST_SKIP() << "the other roads are checked on the smaller models";
    TempFolder folder("mesh-oracle");
    const std::filesystem::path file = model.make(folder);
    const Reference reference = MeshedByOpenCascade(file);
    ASSERT_FALSE(reference.meshes.empty());

    const EnvironmentGuard routeGuard("TARVEX_MESH_ROUTE", RouteValue(route));
    const EnvironmentGuard transferGuard("TARVEX_TRANSFER_PROCESSES",
                                         route == Route::kForkedTransfer ? "3" : nullptr);
    framework::TakeWarnings();
    GeometrySet meshes;
    ASSERT_TRUE(meshes.Read(file.u8string(), 0)) << framework::ToUtf8(QVLBrelix::GetError());
    const std::vector<std::wstring> leftOut = LeftOutWarnings();
    EXPECT_TRUE(leftOut.empty()) << framework::ToUtf8(leftOut.front());
    ASSERT_EQ(static_cast<std::size_t>(meshes.meshes.Count()), reference.meshes.size());

    Box all;
    int misplaced = 0;
    for (std::size_t m = 0; m < reference.meshes.size() && misplaced < 5; ++m)
    {
        const ReferenceMesh& expected = reference.meshes[m];
        const ON_Mesh& mesh = meshes.meshes[static_cast<int>(m)];
        const Box box = BoxOf(mesh);
        all.Add(box.min.X(), box.min.Y(), box.min.Z());
        all.Add(box.max.X(), box.max.Y(), box.max.Z());
        // Vertices are single precision in the drawing's meshes.
        const double reach =
            reference.deflection + 1e-6 * (1.0 + expected.box.Diagonal() + box.max.Distance(gp_Pnt()));
        const bool sameBox = expected.box.Holds(box, reach) && box.Holds(expected.box, reach);
        EXPECT_TRUE(sameBox) << "mesh " << m << " lies at " << box << ", OpenCASCADE's at " << expected.box;
        const double triangles = static_cast<double>(expected.triangles);
        EXPECT_NEAR(mesh.FaceCount(), triangles, 0.1 * triangles) << "mesh " << m;
        const PointGrid near(expected.nodes, reach);
        int far = 0;
        for (int v = 0; v < mesh.VertexCount(); ++v)
            far += near.HasNear(mesh.m_V[v].x, mesh.m_V[v].y, mesh.m_V[v].z) ? 0 : 1;
        EXPECT_EQ(far, 0) << "mesh " << m << ": vertices away from OpenCASCADE's";
        misplaced += sameBox && far == 0 ? 0 : 1;
    }

    // The curves import gives every edge, where OpenCASCADE has it; every mesh lies within what
    // the edges of the model span.
    GeometrySet curves;
    ASSERT_TRUE(curves.Read(file.u8string(), 1)) << framework::ToUtf8(QVLBrelix::GetError());
    EXPECT_TRUE(LeftOutWarnings().empty());
    EXPECT_EQ(curves.ElementCount(), reference.curves);
    const Box bounds = BoxOfCurves(curves);
    const double close = reference.deflection + 1e-6 * reference.edges.Diagonal();
    EXPECT_TRUE(bounds.Holds(reference.edges, close) && reference.edges.Holds(bounds, close))
        << "curves span " << bounds << ", OpenCASCADE's edges " << reference.edges;
    EXPECT_TRUE(bounds.Holds(all, reference.deflection + 1e-6 * bounds.Diagonal()))
        << "meshes span " << all << ", the curves " << bounds;
}

std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    static const char* const routes[] = {"any_route", "read_worker", "fresh_worker", "per_shape",
                                         "forked_transfer"};
    return ParamName(Models()[std::get<0>(info.param)].name) + "_" +
           routes[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Models, MeshesMatchOpenCascade,
                         testing::Combine(testing::Range<std::size_t>(0, Models().size()),
                                          testing::Values(Route::kAny, Route::kReadWorker,
                                                          Route::kFreshWorker, Route::kPerShape,
                                                          Route::kForkedTransfer)),
                         CaseName);
} // namespace
