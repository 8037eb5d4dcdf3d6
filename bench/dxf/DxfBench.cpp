// Saving and opening a drawing of one million lines as DXF, in megabytes of file per second.
// Targets: saving at 150 MB/s or more, opening at 100 MB/s or more.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "DrawingSdk.h"
#include "dxf/DxfFile.h"

namespace
{
constexpr int kLines = 1000000;

// The drawing and a file of it, made once for all benchmarks.
struct MillionLines
{
    MillionLines()
    {
        database = OdDbDatabase::createObject();
        OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int i = 0; i < kLines; ++i)
        {
            OdDbLinePtr line = OdDbLine::createObject();
            // Coordinates of real drawings: fractions with many digits.
            line->setStartPoint(OdGePoint3d(i * 0.001, i * 1.7 / 3.0, 0.0));
            line->setEndPoint(OdGePoint3d(i * 0.001 + 12.345678, i * 1.7 / 3.0 - 0.25, 1.0 / (i + 1)));
            modelSpace->appendOdDbEntity(line);
        }
        const char* folder = std::getenv("TMPDIR");
        path = std::string(folder && *folder ? folder : "/tmp") + "/dxf-bench-" + std::to_string(::getpid()) +
               ".dxf";
    }
    ~MillionLines() { ::unlink(path.c_str()); }

    std::size_t fileSize() const
    {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    }

    OdDbDatabasePtr database;
    std::string path;
};

MillionLines& drawing()
{
    static MillionLines lines;
    return lines;
}

void BM_SaveMillionLines(benchmark::State& state)
{
    MillionLines& lines = drawing();
    for (auto _ : state)
    {
        const dxf::SaveResult saved = dxf::SaveDxf(*lines.database, OdString(lines.path.c_str()));
        if (!saved)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lines.fileSize()));
    state.counters["MB"] = static_cast<double>(lines.fileSize()) / 1.0e6;
}
BENCHMARK(BM_SaveMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OpenMillionLines(benchmark::State& state)
{
    MillionLines& lines = drawing();
    if (lines.fileSize() == 0)
        dxf::SaveDxf(*lines.database, OdString(lines.path.c_str()));
    for (auto _ : state)
    {
        const dxf::OpenResult opened = dxf::OpenDxf(OdString(lines.path.c_str()));
        if (!opened || opened.report.entitiesRead != static_cast<std::size_t>(kLines))
            state.SkipWithError("open failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lines.fileSize()));
}
BENCHMARK(BM_OpenMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A drawing opened from a file of a million lines, with a thousand lines added, saved again: the
// lines of the file are written back as the file held them.
void BM_SaveOpenedMillionLines(benchmark::State& state)
{
    MillionLines& lines = drawing();
    if (lines.fileSize() == 0)
        dxf::SaveDxf(*lines.database, OdString(lines.path.c_str()));
    const dxf::OpenResult opened = dxf::OpenDxf(OdString(lines.path.c_str()));
    if (!opened)
    {
        state.SkipWithError("open failed");
        return;
    }
    {
        OdDbBlockTableRecordPtr modelSpace =
            opened.database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (int i = 0; i < 1000; ++i)
        {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setEndPoint(OdGePoint3d(i, 1.0 / (i + 1), 0.0));
            modelSpace->appendOdDbEntity(line);
        }
    }
    const std::string path = lines.path + ".opened.dxf";
    for (auto _ : state)
    {
        const dxf::SaveResult saved = dxf::SaveDxf(*opened.database, OdString(path.c_str()));
        if (!saved)
            state.SkipWithError("save failed");
    }
    struct stat info;
    const std::size_t size = ::stat(path.c_str(), &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    ::unlink(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SaveOpenedMillionLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The writer alone, without the file system: what formatting and the tables cost.
void BM_WriteMillionLinesToMemory(benchmark::State& state)
{
    class CountingSink final : public dxf::TagSink
    {
    public:
        void put(int, std::string_view value) override { bytes += value.size() + 5; }
        std::size_t mark() override { return 0; }
        void rollback(std::size_t) override {}
        std::size_t bytes = 0;
    };
    MillionLines& lines = drawing();
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        CountingSink sink;
        dxf::WriteDxf(*lines.database, sink);
        bytes = sink.bytes;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteMillionLinesToMemory)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
} // namespace
