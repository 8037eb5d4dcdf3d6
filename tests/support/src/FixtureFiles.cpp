/*
 * Writes exchange-format fixtures for tests. WriteShapeFile picks IGES or STEP from the file's
 * extension, and the Write…File functions build the shape to pass to it. Some cases cannot come
 * from OpenCASCADE's writers. The unbounded line is written as literal STEP text. Damaged files
 * are copies of a source STEP file with extra entities inserted just before its last ENDSEC;.
 */
#include "testsupport/FixtureFiles.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "SilentWriters.h"
#include "testsupport/FixtureShapes.h"

namespace testsupport
{
std::filesystem::path SampleFile(const std::string& relative)
{
    // Relative to the folder that the OCCT_DATA_DIR macro names at build time.
    return std::filesystem::path(OCCT_DATA_DIR) / relative;
}

void WriteIges(const TopoDS_Shape& shape, const std::filesystem::path& file)
{
    SilentWriters quiet;
    // Sets up the IGES controller before the writer is constructed.
    IGESControl_Controller::Init();
    // Mode 1: faces, shells and solids as BRep entities, so they come back as such.
    IGESControl_Writer writer("MM", 1);
    // The comma operator runs ComputeModel only after AddShape succeeds and ignores its result.
    // Write's result then decides whether this throws.
    if (!writer.AddShape(shape) || (writer.ComputeModel(), !writer.Write(file.string().c_str())))
        throw std::runtime_error("cannot write IGES fixture " + file.string());
}

void WriteStep(const TopoDS_Shape& shape, const std::filesystem::path& file)
{
    SilentWriters quiet;
    STEPControl_Writer writer;
    if (writer.Transfer(shape, STEPControl_AsIs) != IFSelect_RetDone ||
        writer.Write(file.string().c_str()) != IFSelect_RetDone)
        throw std::runtime_error("cannot write STEP fixture " + file.string());
}

void WriteShapeFile(const TopoDS_Shape& shape, const std::filesystem::path& file)
{
    // The extension is lowered first, so "Part.STEP" counts as ".step".
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (extension == ".igs" || extension == ".iges")
        WriteIges(shape, file);
    else if (extension == ".stp" || extension == ".step")
        WriteStep(shape, file);
    else
        throw std::runtime_error("no exchange format has the extension of " + file.string());
}

void WriteBoxFile(const std::filesystem::path& file)
{
    WriteShapeFile(BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape(), file);
}

// Writes a bellows: a profile of radius 20 ± 2 with `waves` sine periods over a height of 100,
// revolved a full turn around Z.
void WriteBellowsFile(const std::filesystem::path& file, int waves)
{
    // Eight samples per wave plus one for the end. For waves = 2 that is 17 points, and point 2 (t
    // = 0.125) has radius 20 + 2·sin(π/2) = 22 at z = 12.5.
    const int count = waves * 8 + 1;
    TColgp_Array1OfPnt points(1, count);
    for (int i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / (count - 1);
        points.SetValue(i + 1, gp_Pnt(20.0 + 2.0 * std::sin(2.0 * M_PI * waves * t), 0.0, 100.0 * t));
    }
    // The samples are approximated by a degree-3 C2 B-spline that stays within 1e-3 of them.
    Handle(Geom_BSplineCurve) profile = GeomAPI_PointsToBSpline(points, 3, 3, GeomAbs_C2, 1e-3).Curve();
    const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(profile).Edge();
    WriteShapeFile(BRepPrimAPI_MakeRevol(edge, gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1))).Shape(), file);
}

void WriteCylindersFile(const std::filesystem::path& file, int count)
{
    WriteShapeFile(CylinderGrid(count), file);
}

// One compound that mixes a solid with a free edge at x = -5, clear of the box, and a free point.
void WriteBoxEdgeAndPointFile(const std::filesystem::path& file)
{
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    builder.Add(all, BRepPrimAPI_MakeBox(10.0, 20.0, 30.0).Shape());
    builder.Add(all, BRepBuilderAPI_MakeEdge(gp_Pnt(-5, 0, 0), gp_Pnt(-5, 40, 0)).Edge());
    builder.Add(all, BRepBuilderAPI_MakeVertex(gp_Pnt(-8, -8, 8)).Vertex());
    WriteShapeFile(all, file);
}

void WriteWireFile(const std::filesystem::path& file)
{
    // The last argument closes the square back to its first point.
    BRepBuilderAPI_MakePolygon square(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(0, 10, 0),
                                      true);
    WriteShapeFile(square.Wire(), file);
}

void WriteUnboundedLineFile(const std::filesystem::path& file)
{
    // OpenCASCADE's writer refuses an edge without ends, so the file is written as text: a
    // wireframe of an unbounded LINE and a bounded POLYLINE.
    static const char* const kStep = R"(ISO-10303-21;
HEADER;
FILE_DESCRIPTION(('unbounded line'),'2;1');
FILE_NAME('line.step','2026-01-01T00:00:00',(''),(''),'','','');
FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'));
ENDSEC;
DATA;
#1=CARTESIAN_POINT('',(1.,2.,3.));
#2=DIRECTION('',(0.,0.,1.));
#3=VECTOR('',#2,1.);
#4=LINE('',#1,#3);
#5=CARTESIAN_POINT('',(0.,0.,0.));
#6=CARTESIAN_POINT('',(5.,0.,0.));
#7=POLYLINE('',(#5,#6));
#8=GEOMETRIC_CURVE_SET('',(#4,#7));
#9=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));
#10=(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.));
#11=(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT());
#12=UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-07),#9,'distance_accuracy_value','');
#13=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#12))GLOBAL_UNIT_ASSIGNED_CONTEXT((#9,#10,#11))REPRESENTATION_CONTEXT('',''));
#14=GEOMETRICALLY_BOUNDED_WIREFRAME_SHAPE_REPRESENTATION('',(#8),#13);
#20=APPLICATION_CONTEXT('automotive design');
#21=PRODUCT_CONTEXT('',#20,'mechanical');
#22=PRODUCT('line','line','',(#21));
#23=PRODUCT_DEFINITION_FORMATION('','',#22);
#24=PRODUCT_DEFINITION_CONTEXT('part definition',#20,'design');
#25=PRODUCT_DEFINITION('design','',#23,#24);
#26=PRODUCT_DEFINITION_SHAPE('','',#25);
#27=SHAPE_DEFINITION_REPRESENTATION(#26,#14);
ENDSEC;
END-ISO-10303-21;
)";
    // Binary mode writes the text byte for byte, with "\n" line ends on every platform.
    std::ofstream out(file, std::ios::binary);
    if (!(out << kStep))
        throw std::runtime_error("cannot write the fixture " + file.string());
}

// Each extra entity is one that nothing else refers to. Syntax errors are points with one closing
// parenthesis short. Unresolved references are polylines that name the absent id 990000 + i.
// Faulty curves are degree-1 B-splines whose knot multiplicities (2, 0) add up to 2 instead of the
// 4 that two poles need.
void WriteDamagedStepFile(const std::filesystem::path& file, const std::filesystem::path& source,
                          int syntaxErrors, int unresolvedReferences, int faultyCurves)
{
    std::ifstream in(source, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind("ENDSEC;");
    // A source that cannot be opened, or that has no "ENDSEC;", throws.
    if (!in || end == std::string::npos)
        throw std::runtime_error("cannot read the fixture's source " + source.string());
    // Entities that nothing refers to, so that the shapes themselves stay whole.
    std::string damage;
    // The id ranges start 10000 apart, so counts below 10000 keep the ids of the different kinds
    // distinct.
    for (int i = 0; i < syntaxErrors; ++i)
        damage +=
            "#" + std::to_string(900000 + i) + " = CARTESIAN_POINT('',(1.,2.," + std::to_string(i) + ".);\n";
    for (int i = 0; i < unresolvedReferences; ++i)
        damage +=
            "#" + std::to_string(910000 + i) + " = POLYLINE('',(#" + std::to_string(990000 + i) + "));\n";
    // The two end points are added only once and are shared by every faulty curve.
    if (faultyCurves > 0)
        damage += "#920000 = CARTESIAN_POINT('',(0.,0.,0.));\n#920001 = CARTESIAN_POINT('',(1.,0.,0.));\n";
    for (int i = 0; i < faultyCurves; ++i)
        damage += "#" + std::to_string(930000 + i) +
                  " = B_SPLINE_CURVE_WITH_KNOTS('',1,(#920000,#920001),.UNSPECIFIED.,.F.,.F.,(2,0),(0.,1.),"
                  ".UNSPECIFIED.);\n";
    // Inserting before the last ENDSEC; puts the entities at the end of the DATA section.
    text.insert(end, damage);
    std::ofstream out(file, std::ios::binary);
    if (!(out << text))
        throw std::runtime_error("cannot write the fixture " + file.string());
}
} // namespace testsupport
