// Fidelity on the real sample files. Surface type 1: every curve and its source edge lie within
// 1e-9 of the model's size of each other, sampled both ways (except circular arcs whose ends
// are closer than 0.0001, which become their full circle on purpose). Surface type 0: every
// mesh vertex lies on its source shape's faces within the tessellation's deflection.
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Bnd_Box.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <memory>
#include <gtest/gtest.h>
#include <vector>

#include "MeshDeflection.h"
#include "CurveDeviation.h"
#include "EdgeConversion.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/GeometrySet.h"
#include "exchange/QVLIGES2.h"
#include "exchange/QVLSTEP2.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"
#include "testsupport/ParamName.h"

using namespace testsupport;

namespace
{
struct Sample
{
    const char* file;
};

void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.file;
}

class Fidelity : public testing::TestWithParam<Sample>
{
protected:
    void SetUp() override
    {
        m_path = CString(framework::FromUtf8(SampleFile(GetParam().file).u8string()));
        m_shapes = new TopTools_HSequenceOfShape();
        const bool iges = std::string(GetParam().file).find(".iges") != std::string::npos;
        ASSERT_EQ(iges ? QVLIGES2::Read(m_path, m_shapes, 1) : QVLSTEP2::Read(m_path, m_shapes, 1), 1);
        Bnd_Box box;
        for (int i = 1; i <= m_shapes->Length(); ++i)
            BRepBndLib::Add(m_shapes->Value(i), box);
        m_size = std::sqrt(box.SquareExtent());
    }

    CString m_path;
    Handle(TopTools_HSequenceOfShape) m_shapes;
    double m_size = 0.0;
};

bool IsFullCircleEdge(const TopoDS_Edge& edge)
{
    double first, last;
    BRep_Tool::Range(edge, first, last);
    return std::abs(last - first - 2 * M_PI) < 1e-12;
}

TEST_P(Fidelity, CurvesFollowTheirEdges)
{
    // Each edge converted alone, in the walk's order, must add up to what the import gives.
    GeometrySet perEdge;
    double worst = 0.0;
    int closedArcs = 0, edges = 0;
    for (int i = 1; i <= m_shapes->Length(); ++i)
    {
        // Each edge of a top-level shape once, as the walk converts them.
        TopTools_IndexedMapOfShape edgesOfShape;
        TopExp::MapShapes(m_shapes->Value(i), TopAbs_EDGE, edgesOfShape);
        for (int e = 1; e <= edgesOfShape.Extent(); ++e)
        {
            const TopoDS_Edge& edge = TopoDS::Edge(edgesOfShape(e));
            ++edges;
            GeometrySet one;
            brelix::EdgeToCurve(edge, one.lines, one.circles, one.arcs, one.curves);
            double deviation = 0.0;
            if (one.lines.Count())
                deviation = Deviation(edge, one.lines[0]), perEdge.lines.Append(one.lines[0]);
            else if (one.arcs.Count())
                deviation = Deviation(edge, one.arcs[0]), perEdge.arcs.Append(one.arcs[0]);
            else if (one.curves.Count())
                deviation = Deviation(edge, one.curves[0]), perEdge.curves.Append(one.curves[0]);
            else if (one.circles.Count())
            {
                perEdge.circles.Append(one.circles[0]);
                if (!IsFullCircleEdge(edge))
                {
                    ++closedArcs;
                    continue;
                }
                deviation = Deviation(edge, one.circles[0]);
            }
            else
            {
                EXPECT_TRUE(BRep_Tool::Degenerated(edge)) << "edge " << edges << " gave nothing";
                continue;
            }
            EXPECT_LE(deviation, 1e-9 * m_size) << "edge " << edges;
            worst = std::max(worst, deviation);
        }
    }
    std::printf("%s: %d edges, worst deviation %.3g (model size %.4g), %d near-closed arcs as circles\n",
                GetParam().file, edges, worst, m_size, closedArcs);

    GeometrySet imported;
    ASSERT_EQ(imported.Import(m_path, 1), 1);
    ASSERT_EQ(imported.Counts(), perEdge.Counts());
    for (int i = 0; i < imported.lines.Count(); ++i)
        EXPECT_EQ(imported.lines[i], perEdge.lines[i]);
    for (int i = 0; i < imported.arcs.Count(); ++i)
        EXPECT_EQ(imported.arcs[i].StartPoint(), perEdge.arcs[i].StartPoint());
    for (int i = 0; i < imported.curves.Count(); ++i)
        EXPECT_EQ(imported.curves[i].PointAt(imported.curves[i].Domain().Mid()),
                  perEdge.curves[i].PointAt(perEdge.curves[i].Domain().Mid()));
}

// The faces of one shape, ready for many nearest-point questions.
class FaceSet
{
public:
    FaceSet(const TopoDS_Shape& shape, double tolerance) : m_tolerance(tolerance)
    {
        for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
        {
            const TopoDS_Face& face = TopoDS::Face(it.Current());
            m_faces.push_back(std::make_unique<Entry>(face, tolerance));
        }
    }

    // Whether `p` lies within the tolerance of one of the faces (their trimmed extent).
    bool Holds(const gp_Pnt& p) const
    {
        for (const auto& held : m_faces)
        {
            const Entry& entry = *held;
            if (entry.box.IsOut(p))
                continue;
            // Neighbouring vertices lie close together: start from the last answer on this face.
            const gp_Pnt2d uv = entry.hasLast
                                    ? entry.surface->NextValueOfUV(entry.last, p, m_tolerance * 0.01)
                                    : entry.surface->ValueOfUV(p, m_tolerance * 0.01);
            entry.last = uv;
            entry.hasLast = true;
            if (entry.surface->Gap() > m_tolerance)
                continue;
            if (entry.classifier.Perform(uv) != TopAbs_OUT)
                return true;
            // Near a boundary the parameters can fall just outside: boundary vertices lie on the
            // face's edges; anything else is measured against the trimmed face.
            if (entry.NearBoundary(p, m_tolerance))
                return true;
            BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(p).Shape(), entry.face);
            if (distance.IsDone() && distance.Value() <= m_tolerance)
                return true;
        }
        return false;
    }

private:
    // Held by pointer: the classifier must not be copied.
    struct Entry
    {
        Entry(const TopoDS_Face& f, double tolerance)
            : face(f), surface(new ShapeAnalysis_Surface(BRep_Tool::Surface(f))), classifier(f, 1e-7)
        {
            BRepBndLib::Add(face, box);
            box.Enlarge(tolerance);
        }
        bool NearBoundary(const gp_Pnt& p, double tolerance) const
        {
            for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next())
            {
                double first, last;
                const Handle(Geom_Curve) curve = BRep_Tool::Curve(TopoDS::Edge(it.Current()), first, last);
                if (curve.IsNull())
                    continue;
                if (p.Distance(curve->Value(first)) <= tolerance ||
                    p.Distance(curve->Value(last)) <= tolerance)
                    return true;
                GeomAPI_ProjectPointOnCurve projection(p, curve, first, last);
                if (projection.NbPoints() > 0 && projection.LowerDistance() <= tolerance)
                    return true;
            }
            return false;
        }

        TopoDS_Face face;
        Handle(ShapeAnalysis_Surface) surface;
        BRepTopAdaptor_FClass2d classifier;
        Bnd_Box box;
        mutable gp_Pnt2d last;
        mutable bool hasLast = false;
    };
    std::vector<std::unique_ptr<Entry>> m_faces;
    double m_tolerance;
};

TEST_P(Fidelity, MeshVerticesLieOnTheirFaces)
{
    GeometrySet imported;
    ASSERT_EQ(imported.Import(m_path, 0), 1);
    // One mesh for each top-level solid, shell or face, in order.
    std::vector<TopoDS_Shape> meshed;
    for (int i = 1; i <= m_shapes->Length(); ++i)
    {
        const TopAbs_ShapeEnum type = m_shapes->Value(i).ShapeType();
        if (type == TopAbs_SOLID || type == TopAbs_SHELL || type == TopAbs_FACE)
            meshed.push_back(m_shapes->Value(i));
    }
    ASSERT_EQ(imported.meshes.Count(), static_cast<int>(meshed.size()));

    int vertices = 0;
    for (size_t k = 0; k < meshed.size(); ++k)
    {
        // Vertices are single precision: allow their rounding on top of the deflection.
        const double tolerance = exchange::DeflectionFor(meshed[k]) + 1e-6 * m_size;
        const FaceSet faces(meshed[k], tolerance);
        const ON_Mesh& mesh = imported.meshes[static_cast<int>(k)];
        ASSERT_GT(mesh.FaceCount(), 0);
        for (int v = 0; v < mesh.VertexCount(); ++v, ++vertices)
        {
            const gp_Pnt p(mesh.m_V[v].x, mesh.m_V[v].y, mesh.m_V[v].z);
            ASSERT_TRUE(faces.Holds(p)) << "mesh " << k << " vertex " << v;
        }
    }
    std::printf("%s: %d meshes, %d vertices on their faces\n", GetParam().file, imported.meshes.Count(),
                vertices);
}

INSTANTIATE_TEST_SUITE_P(Occt, Fidelity,
                         testing::Values(Sample{"iges/bearing.iges"}, Sample{"iges/hammer.iges"},
                                         Sample{"step/screw.step"}, Sample{"step/linkrods.step"}),
                         [](const testing::TestParamInfo<Sample>& info)
                         { return testsupport::ParamName(info.param.file); });
} // namespace
