// Appending lines one at a time as the import does: a new line from the factory, model space
// opened for write, the line appended as an entity, model space closed again.
// Reports lines per second and the heap and resident memory each line costs.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include "DrawingSdk.h"

namespace
{
long maxResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

void appendOneLine(OdDbDatabase* db, double x)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(x, 0.0, 0.0));
    line->setEndPoint(OdGePoint3d(x, 1.0, 0.0));
    OdDbEntityPtr entity = line;
    OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    if (modelSpace->appendOdDbEntity(entity).isNull())
        throw OdError(eInvalidInput);
}

void BM_AppendLines(benchmark::State& state)
{
    const long count = state.range(0);
    double heapPerLine = 0.0, residentPerLine = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const size_t heapBefore = mallinfo2().uordblks;
        const long residentBefore = maxResidentBytes();
        OdDbDatabasePtr db = OdDbDatabase::createObject();
        state.ResumeTiming();
        for (long i = 0; i < count; ++i)
            appendOneLine(db, static_cast<double>(i));
        state.PauseTiming();
        heapPerLine = static_cast<double>(mallinfo2().uordblks - heapBefore) / static_cast<double>(count);
        residentPerLine =
            static_cast<double>(maxResidentBytes() - residentBefore) / static_cast<double>(count);
        db.release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["heap_bytes_per_line"] = heapPerLine;
    state.counters["peak_rss_bytes_per_line"] = residentPerLine;
}
BENCHMARK(BM_AppendLines)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Walking what was appended, as a drawing writer does.
void BM_WalkModelSpace(benchmark::State& state)
{
    const long count = state.range(0);
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    for (long i = 0; i < count; ++i)
        appendOneLine(db, static_cast<double>(i));
    for (auto _ : state)
    {
        double sum = 0.0;
        OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = modelSpace->newIterator(); !it->done(); it->step())
        {
            OdDbLinePtr line = it->entity();
            sum += line->endPoint().y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WalkModelSpace)->Arg(1000000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
