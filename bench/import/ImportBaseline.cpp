// OpenCASCADE alone doing the plain job that an import through cadhost is measured against, with
// no library of ours loaded (the cylinders are the test fixtures', linked in):
//   import_baseline mesh FILE OUT.stl   read, transfer, mesh the whole file (one thread) at
//                                        0.1% of its bounding-box diagonal, write binary STL;
//                                        prints "triangles N"
//   import_baseline transfer FILE       read and transfer only (what curves mode is held to)
//   import_baseline cylinders COUNT FILE
//                                        writes COUNT cylinders: .igs as loose trimmed faces,
//                                        .step as solids
#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Reader.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <StlAPI_Writer.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "exchange/QVLSTL2.h"
#include "testsupport/FixtureShapes.h"

namespace
{
std::string Extension(const std::string& path)
{
    std::string extension = path.substr(path.find_last_of('.') + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

bool IsIges(const std::string& path)
{
    const std::string extension = Extension(path);
    return extension == "igs" || extension == "iges";
}

TopoDS_Shape ReadAndTransfer(const std::string& path)
{
    std::unique_ptr<XSControl_Reader> reader;
    if (IsIges(path))
        reader = std::make_unique<IGESControl_Reader>();
    else
        reader = std::make_unique<STEPControl_Reader>();
    if (reader->ReadFile(path.c_str()) != IFSelect_RetDone)
        return TopoDS_Shape();
    reader->TransferRoots();
    return reader->OneShape();
}

long MeshAndWrite(const TopoDS_Shape& shape, const std::string& stl)
{
    Bnd_Box box;
    BRepBndLib::Add(shape, box, Standard_False);
    IMeshTools_Parameters parameters;
    parameters.Deflection = std::max(std::sqrt(box.SquareExtent()) * QVLSTL2::kRelativeDeflection, 1e-7);
    parameters.Angle = QVLSTL2::kAngularDeflection;
    BRepMesh_IncrementalMesh mesher(shape, parameters);
    long triangles = 0;
    for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next())
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& mesh =
            BRep_Tool::Triangulation(TopoDS::Face(it.Current()), location);
        if (!mesh.IsNull())
            triangles += mesh->NbTriangles();
    }
    StlAPI_Writer writer;
    if (!writer.Write(shape, stl.c_str()))
        return -1;
    return triangles;
}

bool WriteCylinders(int count, const std::string& path)
{
    const TopoDS_Shape all = testsupport::CylinderGrid(count);
    if (IsIges(path))
    {
        IGESControl_Controller::Init();
        IGESControl_Writer writer("MM", 0); // faces as trimmed surfaces: the file holds no solids
        writer.AddShape(all);
        writer.ComputeModel();
        return writer.Write(path.c_str());
    }
    STEPControl_Writer writer;
    return writer.Transfer(all, STEPControl_AsIs) == IFSelect_RetDone &&
           writer.Write(path.c_str()) == IFSelect_RetDone;
}

int Usage()
{
    std::fprintf(stderr, "usage: import_baseline mesh FILE OUT.stl | transfer FILE | cylinders COUNT FILE\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
    if (argc < 3)
        return Usage();
    const std::string mode = argv[1];
    if (mode == "cylinders" && argc == 4)
        return WriteCylinders(std::stoi(argv[2]), argv[3]) ? 0 : 1;
    if (mode == "transfer" && argc == 3)
        return ReadAndTransfer(argv[2]).IsNull() ? 1 : 0;
    if (mode == "mesh" && argc == 4)
    {
        const TopoDS_Shape shape = ReadAndTransfer(argv[2]);
        if (shape.IsNull())
            return 1;
        const long triangles = MeshAndWrite(shape, argv[3]);
        if (triangles < 0)
            return 1;
        std::printf("triangles %ld\n", triangles);
        return 0;
    }
    return Usage();
}
