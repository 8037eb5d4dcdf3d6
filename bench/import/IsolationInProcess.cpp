// The work the exchange library's worker process does for an import, done in this process by
// OpenCASCADE instead: read and transfer the file, mesh each transfer root at the deflection of its
// own bounding box (roots and faces in parallel), write one binary STL file. isolation_cost runs it
// against the library to measure what the worker process costs.
//
//   isolation_inprocess FILE OUT.stl
#include <BRepMesh_IncrementalMesh.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_PrinterOStream.hxx>
#include <OSD_Parallel.hxx>
#include <STEPControl_Reader.hxx>
#include <StlAPI_Writer.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MeshDeflection.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: isolation_inprocess FILE OUT.stl\n");
        return 2;
    }
    Message::DefaultMessenger()->ChangePrinters().Clear();
    std::string extension(argv[1]);
    extension = extension.substr(extension.find_last_of('.') + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    std::unique_ptr<XSControl_Reader> reader;
    if (extension == "igs" || extension == "iges")
        reader = std::make_unique<IGESControl_Reader>();
    else
        reader = std::make_unique<STEPControl_Reader>();
    if (reader->ReadFile(argv[1]) != IFSelect_RetDone)
        return 1;
    reader->TransferRoots();
    std::vector<TopoDS_Shape> roots;
    for (int i = 1; i <= reader->NbShapes(); ++i)
        roots.push_back(reader->Shape(i));
    OSD_Parallel::For(0, static_cast<int>(roots.size()),
                      [&roots](int i)
                      {
                          IMeshTools_Parameters parameters;
                          parameters.Deflection = exchange::DeflectionFor(roots[static_cast<std::size_t>(i)]);
                          parameters.Angle = exchange::kAngularDeflection;
                          parameters.InParallel = Standard_True;
                          BRepMesh_IncrementalMesh mesher(roots[static_cast<std::size_t>(i)], parameters);
                      });
    StlAPI_Writer writer;
    writer.ASCIIMode() = Standard_False;
    return writer.Write(reader->OneShape(), argv[2]) ? 0 : 1;
}
