/*
 * Builds OpenCASCADE shapes for test fixtures and writes them through WriteShape, which picks IGES
 * or STEP from the lower-cased extension and throws when neither applies or the writer reports
 * failure. The shapes are a 10 x 20 x 30 box, a wavy profile revolved about Z, and a grid of
 * cylinders in one compound. QuietWriters runs before every write so the writers print nothing.
 */
#include "FixtureShapes.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Writer.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace tarvex_test
{
namespace
{
std::string Extension(const std::string& path)
{
    // With no dot, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is compared
    // and matches no extension.
    std::string extension = path.substr(path.find_last_of('.') + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension;
}

// The writers' statistics go to OpenCASCADE's messenger; tests keep their output clean.
void QuietWriters()
{
    // The lambda runs once per process, on the first write; later calls only touch the flag.
    static const bool quiet = []
    {
        Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
        return true;
    }();
    (void)quiet;
}

void WriteShape(const TopoDS_Shape& shape, const std::string& path)
{
    QuietWriters();
    const std::string extension = Extension(path);
    bool written = false;
    if (extension == "igs" || extension == "iges")
    {
        IGESControl_Controller::Init();
        IGESControl_Writer writer("MM", 1); // faces and solids as B-rep entities
        writer.AddShape(shape);
        writer.ComputeModel();
        written = writer.Write(path.c_str());
    }
    else if (extension == "stp" || extension == "step")
    {
        STEPControl_Writer writer;
        // Write runs only when Transfer succeeded; either step failing leaves written false.
        written = writer.Transfer(shape, STEPControl_AsIs) == IFSelect_RetDone &&
                  writer.Write(path.c_str()) == IFSelect_RetDone;
    }
    if (!written)
        throw std::runtime_error("cannot write the fixture " + path);
}
} // namespace

void WriteBoxFile(const std::string& path)
{
    WriteShape(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape(), path);
}

void WriteBellowsFile(const std::string& path, int waves)
{
    // Eight samples per wave plus one for the end: 12 waves give 97 points, indices 1 to 97 in the
    // one-based array.
    const int count = waves * 8 + 1;
    TColgp_Array1OfPnt points(1, count);
    for (int i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / (count - 1);
        // The radius swings between 18 and 22 around 20 while the height goes from 0 to 100; with
        // 12 waves, t = 0.5 gives sin(12π) = 0, so radius 20 at height 50.
        points.SetValue(i + 1, gp_Pnt(20.0 + 2.0 * std::sin(2.0 * M_PI * waves * t), 0.0, 100.0 * t));
    }
    // The points are approximated by a cubic C2 B-spline within 1e-3, which becomes the edge
    // revolved a full turn about the Z axis.
    Handle(Geom_BSplineCurve) profile = GeomAPI_PointsToBSpline(points, 3, 3, GeomAbs_C2, 1e-3).Curve();
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(profile).Edge();
    WriteShape(BRepPrimAPI_MakeRevol(edge, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1))).Shape(), path);
}

void WriteCylindersFile(const std::string& path, int count)
{
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    // The cylinders fill a square grid of side ceil(sqrt(count)): for 5, side 3 puts them at x 0,
    // 30, 60 on the first row and 0, 30 on the second.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i)
    {
        // Centres 30 apart with radius 10 leave a gap of 10 between neighbours, so no two solids
        // touch.
        const gp_Ax2 axis(gp_Pnt(30.0 * (i % side), 30.0 * (i / side), 0.0), gp_Dir(0, 0, 1));
        builder.Add(all, BRepPrimAPI_MakeCylinder(axis, 10.0, 40.0).Shape());
    }
    WriteShape(all, path);
}
} // namespace tarvex_test
