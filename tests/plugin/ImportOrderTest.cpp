// The order in which the import adds what it read: points, lines, polylines, circles, arcs, NURBS
// curves, meshes, and each kind in the order the shape library gave it. The shape library never
// gives polylines, and the kinds of a file come in the order of its shapes, so this program puts a
// shape library of its own in place of the real one: its FileToGeometry, which the module calls,
// gives two elements of every kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandSession.h"
#include "QVLBrelix.h"
#include "framework/DialogSession.h"
#include "framework/TextEncoding.h"
#include "testsupport/Files.h"
#include "testsupport/WavyCubic.h"

namespace
{
ON_Mesh Triangle(double x)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(x, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(x + 1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(x, 1, 0));
    mesh.SetTriangle(0, 0, 1, 2);
    return mesh;
}
} // namespace

// Element i of each kind lies at x = 10 * i, so that model space tells which came first.
int QVLBrelix::FileToGeometry(CString, ON_3dPointArray& points, ON_ClassArray<ON_Line>& lines,
                              ON_ClassArray<ON_Polyline>& polylines, ON_ClassArray<ON_Circle>& circles,
                              ON_ClassArray<ON_Arc>& arcs, ON_ClassArray<ON_NurbsCurve>& curves,
                              ON_ClassArray<ON_Mesh>& meshes, int, int)
{
    for (int i = 0; i < 2; ++i)
    {
        const double x = 10.0 * i;
        points.Append(ON_3dPoint(x, 0, 0));
        lines.Append(ON_Line(ON_3dPoint(x, 0, 0), ON_3dPoint(x, 5, 0)));
        ON_Polyline polyline;
        polyline.Append(ON_3dPoint(x, 0, 0));
        polyline.Append(ON_3dPoint(x + 1, 1, 0));
        polyline.Append(ON_3dPoint(x + 2, 0, 3));
        polylines.Append(polyline);
        circles.Append(ON_Circle(ON_3dPoint(x, 0, 0), 1.0));
        arcs.Append(ON_Arc(ON_3dPoint(x, 0, 0), 2.0, 1.0));
        curves.Append(testsupport::WavyCubic(false, x));
        meshes.Append(Triangle(x));
    }
    return 1;
}

namespace tarvex_test
{
namespace
{
struct Added
{
    std::string kind; // the entity's class
    double x;         // where it starts: its first point, vertex or control point, or its centre

    bool operator==(const Added& other) const { return kind == other.kind && x == other.x; }
};

std::ostream& operator<<(std::ostream& out, const Added& added)
{
    return out << added.kind << " at x " << added.x;
}

double XOf(const OdDbEntityPtr& entity)
{
    if (OdDbPointPtr point = OdDbPoint::cast(entity); !point.isNull())
        return point->position().x;
    if (OdDbLinePtr line = OdDbLine::cast(entity); !line.isNull())
        return line->startPoint().x;
    if (OdDbCirclePtr circle = OdDbCircle::cast(entity); !circle.isNull())
        return circle->center().x;
    if (OdDbArcPtr arc = OdDbArc::cast(entity); !arc.isNull())
        return arc->center().x;
    if (OdDbSplinePtr spline = OdDbSpline::cast(entity); !spline.isNull())
    {
        OdGePoint3d first;
        spline->getControlPointAt(0, first);
        return first.x;
    }
    if (OdDb3dPolylinePtr polyline = OdDb3dPolyline::cast(entity); !polyline.isNull())
    {
        OdDb3dPolylineVertexPtr vertex = polyline->vertexIterator()->objectId().safeOpenObject();
        return vertex->position().x;
    }
    if (OdDbFacePtr face = OdDbFace::cast(entity); !face.isNull())
    {
        OdGePoint3d corner;
        face->getVertexAt(0, corner);
        return corner.x;
    }
    if (OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::cast(entity); !mesh.isNull())
    {
        OdDbPolyFaceMeshVertexPtr vertex = mesh->vertexIterator()->objectId().safeOpenObject();
        return vertex->position().x;
    }
    return -1.0;
}

std::vector<Added> ModelSpace(OdDbDatabase* database)
{
    std::vector<Added> added;
    OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step())
    {
        const OdDbEntityPtr entity = it->entity();
        added.push_back({framework::ToUtf8(entity->isA()->name().str()), XOf(entity)});
    }
    return added;
}
} // namespace

TEST(ImportOrder, KindByKindAndEachKindInTheOrderRead)
{
    CommandSession session;
    const std::filesystem::path file = session.files() / "any.igs";
    testsupport::WriteFile(file, "");
    session.ui().AnswerFileDialog(framework::FromUtf8(file.string()));
    session.ui().AnswerDialog(
        [](framework::DialogSession& dialog)
        {
            dialog.Click(8000);
            dialog.Select(200, 0); // polyface meshes
            dialog.Ok();
        });
    session.Run(L"Tarvex");
    EXPECT_EQ(session.TakeOutput(), L"Successfully imported 14 objects\n");

    std::vector<Added> expected;
    for (const char* kind : {"AcDbPoint", "AcDbLine", "AcDb3dPolyline", "AcDbCircle", "AcDbArc", "AcDbSpline",
                             "AcDbPolyFaceMesh"})
        for (const double x : {0.0, 10.0})
            expected.push_back({kind, x});
    EXPECT_EQ(ModelSpace(session.database()), expected);
}
} // namespace tarvex_test
