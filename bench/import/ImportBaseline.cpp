// OpenCASCADE alone doing what an import through cadhost does before the drawing: read the file and
// tessellate each top-level part at the deflection of the mesh route. The comparison script runs it
// beside cadhost on the same file. With --write-cylinders it writes the large fixture instead.
#include <BRepMesh_IncrementalMesh.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Reader.hxx>
#include <TopoDS_Iterator.hxx>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "FixtureShapes.h"
#include "exchange/QVLSTL2.h"

namespace
{
bool IsIges(const std::string& path)
{
    const std::string extension = path.substr(path.find_last_of('.') + 1);
    return extension == "igs" || extension == "iges" || extension == "IGS" || extension == "IGES";
}

void Mesh(const TopoDS_Shape& shape)
{
    BRepMesh_IncrementalMesh(shape, QVLSTL2::DeflectionFor(shape), Standard_False,
                             QVLSTL2::kAngularDeflection);
}

int ReadAndMesh(const std::string& path)
{
    std::unique_ptr<XSControl_Reader> reader;
    if (IsIges(path))
        reader = std::make_unique<IGESControl_Reader>();
    else
        reader = std::make_unique<STEPControl_Reader>();
    if (reader->ReadFile(path.c_str()) != IFSelect_RetDone)
        return 1;
    reader->TransferRoots();
    const TopoDS_Shape shape = reader->OneShape();
    if (shape.ShapeType() == TopAbs_COMPOUND)
        for (TopoDS_Iterator it(shape); it.More(); it.Next())
            Mesh(it.Value());
    else
        Mesh(shape);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
    if (argc == 4 && std::strcmp(argv[1], "--write-cylinders") == 0)
    {
        tarvex_test::WriteCylindersFile(argv[3], std::stoi(argv[2]));
        return 0;
    }
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: import_baseline FILE | import_baseline --write-cylinders COUNT FILE\n");
        return 2;
    }
    return ReadAndMesh(argv[1]);
}
