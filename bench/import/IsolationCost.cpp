// What running reading, transfer and meshing in the worker process costs: the exchange library's
// readers and STL writer (worker process, shapes and triangles sent back) against the same work
// done in this process by OpenCASCADE, on the sample files, paired runs, medians.
//
//   isolation_cost [--repeat N] [FILE ...]      (default: the IGES and STEP sample files)
#include <BRepMesh_IncrementalMesh.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Reader.hxx>
#include <StlAPI_Writer.hxx>
#include <TopoDS_Iterator.hxx>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "MeshDeflection.h"
#include "exchange/QVLIGES2.h"
#include "exchange/QVLSTEP2.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"

namespace
{
using Clock = std::chrono::steady_clock;

bool IsIges(const std::string& path)
{
    std::string extension = path.substr(path.find_last_of('.') + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    return extension == "igs" || extension == "iges";
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Times
{
    double read = 0.0; // read and transfer
    double mesh = 0.0; // mesh and write one STL file
};

Times Ours(const std::string& path, const std::string& stl)
{
    Times times;
    const auto start = Clock::now();
    Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
    const CString file(framework::FromUtf8(path).c_str());
    const int read = IsIges(path) ? QVLIGES2::Read(file, shapes, 1) : QVLSTEP2::Read(file, shapes, 1);
    times.read = Seconds(start);
    const auto meshing = Clock::now();
    if (read == 1)
        QVLSTL2::Write(CString(framework::FromUtf8(stl).c_str()), shapes, 1);
    times.mesh = Seconds(meshing);
    return times;
}

Times Theirs(const std::string& path, const std::string& stl)
{
    Times times;
    const auto start = Clock::now();
    std::unique_ptr<XSControl_Reader> reader;
    if (IsIges(path))
        reader = std::make_unique<IGESControl_Reader>();
    else
        reader = std::make_unique<STEPControl_Reader>();
    reader->ReadFile(path.c_str());
    reader->TransferRoots();
    std::vector<TopoDS_Shape> roots;
    for (int i = 1; i <= reader->NbShapes(); ++i)
        roots.push_back(reader->Shape(i));
    times.read = Seconds(start);
    const auto meshing = Clock::now();
    for (const TopoDS_Shape& root : roots)
    {
        IMeshTools_Parameters parameters;
        parameters.Deflection = exchange::DeflectionFor(root);
        parameters.Angle = QVLSTL2::kAngularDeflection;
        parameters.InParallel = Standard_True;
        BRepMesh_IncrementalMesh mesher(root, parameters);
    }
    StlAPI_Writer writer;
    writer.ASCIIMode() = Standard_False;
    writer.Write(reader->OneShape(), stl.c_str());
    times.mesh = Seconds(meshing);
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    Message::DefaultMessenger()->ChangePrinters().Clear();
    int repeat = 7;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else
            files.push_back(argv[i]);
    }
    if (files.empty())
        files = {
            "/usr/share/opencascade/data/iges/bearing.iges", "/usr/share/opencascade/data/iges/hammer.iges",
            "/usr/share/opencascade/data/step/screw.step", "/usr/share/opencascade/data/step/linkrods.step"};
    const std::string stl =
        (std::filesystem::temp_directory_path() / ("isolation-cost-" + std::to_string(::getpid()) + ".stl"))
            .string();

    std::printf("%-16s %22s %22s %22s\n", "", "read+transfer ms", "mesh+STL ms", "both ms");
    std::printf("%-16s %7s %7s %6s %7s %7s %6s %7s %7s %6s\n", "file", "worker", "inproc", "cost", "worker",
                "inproc", "cost", "worker", "inproc", "cost");
    double oursTotal = 0.0, theirsTotal = 0.0;
    for (const std::string& file : files)
    {
        std::vector<double> oursRead, theirsRead, oursMesh, theirsMesh, oursBoth, theirsBoth;
        for (int run = 0; run < repeat; ++run)
        {
            // Alternate the order, so neither side always finds the file in a warmer cache.
            Times ours, theirs;
            if (run % 2 == 0)
            {
                ours = Ours(file, stl);
                theirs = Theirs(file, stl);
            }
            else
            {
                theirs = Theirs(file, stl);
                ours = Ours(file, stl);
            }
            oursRead.push_back(ours.read * 1000);
            theirsRead.push_back(theirs.read * 1000);
            oursMesh.push_back(ours.mesh * 1000);
            theirsMesh.push_back(theirs.mesh * 1000);
            oursBoth.push_back((ours.read + ours.mesh) * 1000);
            theirsBoth.push_back((theirs.read + theirs.mesh) * 1000);
        }
        const double r[6] = {Median(oursRead),   Median(theirsRead), Median(oursMesh),
                             Median(theirsMesh), Median(oursBoth),   Median(theirsBoth)};
        oursTotal += r[4];
        theirsTotal += r[5];
        std::printf("%-16s %7.1f %7.1f %5.0f%% %7.1f %7.1f %5.0f%% %7.1f %7.1f %5.0f%%\n",
                    std::filesystem::path(file).filename().c_str(), r[0], r[1], 100 * (r[0] / r[1] - 1), r[2],
                    r[3], 100 * (r[2] / r[3] - 1), r[4], r[5], 100 * (r[4] / r[5] - 1));
    }
    std::printf("all files: worker %.1f ms, in process %.1f ms, isolation costs %.1f ms (%.0f%%)\n",
                oursTotal, theirsTotal, oursTotal - theirsTotal, 100 * (oursTotal / theirsTotal - 1));
    std::filesystem::remove(stl);
    return 0;
}
