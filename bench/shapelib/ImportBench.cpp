// Imports of the sample files, each next to OpenCASCADE alone doing the same reading (and
// tessellation) in the same run: the counter "x_occt" is our time over OpenCASCADE's.
#include <BRepMesh_IncrementalMesh.hxx>
#include <IGESControl_Reader.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <STEPControl_Reader.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "MeshDeflection.h"
#include "QVLBrelix.h"
#include "exchange/QVLIGES2.h"
#include "exchange/QVLSTEP2.h"
#include "exchange/QVLSTL2.h"
#include "framework/TextEncoding.h"
#include "testsupport/FixtureFiles.h"
#include "testsupport/GeometrySet.h"

namespace
{
// The baselines' readers would report on the console between the results.
const bool g_quiet = (Message::DefaultMessenger()->ChangePrinters().Clear(), true);

const char* const kSamples[] = {"iges/bearing.iges", "iges/hammer.iges", "step/screw.step",
                                "step/linkrods.step"};

std::string SamplePath(int index)
{
    return testsupport::SampleFile(kSamples[index]).string();
}

bool IsIges(int index)
{
    return std::string(kSamples[index]).find(".iges") != std::string::npos;
}

// OpenCASCADE alone: read and transfer, no compound opening, no error handling of ours.
TopoDS_Shape OcctRead(int index)
{
    std::unique_ptr<XSControl_Reader> reader;
    if (IsIges(index))
        reader = std::make_unique<IGESControl_Reader>();
    else
        reader = std::make_unique<STEPControl_Reader>();
    reader->ReadFile(SamplePath(index).c_str());
    reader->TransferRoots();
    return reader->OneShape();
}

// OpenCASCADE alone: read, then tessellate each top-level part as our mesh route does.
void OcctReadAndMesh(int index)
{
    const TopoDS_Shape shape = OcctRead(index);
    for (TopoDS_Iterator it(shape); it.More(); it.Next())
        BRepMesh_IncrementalMesh(it.Value(), exchange::DeflectionFor(it.Value()), Standard_False,
                                 QVLSTL2::kAngularDeflection);
    if (shape.ShapeType() != TopAbs_COMPOUND)
        BRepMesh_IncrementalMesh(shape, exchange::DeflectionFor(shape), Standard_False,
                                 QVLSTL2::kAngularDeflection);
}

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The baseline's time, the best of three, measured once per run.
double Baseline(const std::string& key, const std::function<void()>& work)
{
    static std::map<std::string, double> measured;
    auto found = measured.find(key);
    if (found != measured.end())
        return found->second;
    double best = SecondsOf(work);
    for (int i = 0; i < 2; ++i)
        best = std::min(best, SecondsOf(work));
    return measured[key] = best;
}

void Run(benchmark::State& state, const std::function<void()>& work, double baseline)
{
    double total = 0.0;
    for (auto _ : state)
        total += SecondsOf(work);
    state.SetLabel(kSamples[state.range(0)]);
    state.counters["x_occt"] = total / static_cast<double>(state.iterations()) / baseline;
}

CString WidePath(int index)
{
    return CString(framework::FromUtf8(SamplePath(index)));
}

void BM_OcctRead(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    Run(
        state, [&] { benchmark::DoNotOptimize(OcctRead(index)); },
        Baseline("read" + std::to_string(index), [&] { OcctRead(index); }));
}

void BM_ExchangeRead(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    Run(
        state,
        [&]
        {
            Handle(TopTools_HSequenceOfShape) shapes = new TopTools_HSequenceOfShape();
            IsIges(index) ? QVLIGES2::Read(WidePath(index), shapes, 1)
                          : QVLSTEP2::Read(WidePath(index), shapes, 1);
        },
        Baseline("read" + std::to_string(index), [&] { OcctRead(index); }));
}

void Import(int index, int surfaceType)
{
    testsupport::GeometrySet geometry;
    geometry.Import(WidePath(index), surfaceType);
}

// Reading plus the conversion of every edge, against reading alone.
void BM_ImportCurves(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    Run(
        state, [&] { Import(index, 1); }, Baseline("read" + std::to_string(index), [&] { OcctRead(index); }));
}

// Reading plus tessellation through the STL file, against reading and tessellating alone.
void BM_ImportMeshes(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    Run(
        state, [&] { Import(index, 0); },
        Baseline("mesh" + std::to_string(index), [&] { OcctReadAndMesh(index); }));
}

BENCHMARK(BM_OcctRead)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeRead)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCurves)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportMeshes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
} // namespace
