// Filling complex entities one sub-entity at a time, as the import does: the largest polyface
// mesh (32,767 vertices and 32,767 face records) in model space, and a 3D polyline of as many
// vertices. Each append must cost the same however long the owner's list already is
// (target: the whole polyface mesh in under 50 ms).
#include <benchmark/benchmark.h>

#include "DrawingSdk.h"

namespace
{
constexpr int kLimit = 32767;

void BM_PolyFaceMeshAtTheLimit(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        OdDbDatabasePtr db = OdDbDatabase::createObject();
        state.ResumeTiming();
        OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
        {
            OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
            modelSpace->appendOdDbEntity(mesh);
        }
        for (int i = 0; i < kLimit; ++i)
        {
            OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
            vertex->setPosition(OdGePoint3d(i, i % 181, 0.0));
            mesh->appendVertex(vertex);
        }
        for (int i = 0; i < kLimit; ++i)
        {
            OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
            face->setVertexAt(0, static_cast<OdInt16>(i + 1));
            face->setVertexAt(1, static_cast<OdInt16>((i + 1) % kLimit + 1));
            face->setVertexAt(2, static_cast<OdInt16>((i + 2) % kLimit + 1));
            mesh->appendFaceRecord(face);
        }
        state.PauseTiming();
        mesh.release();
        db.release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kLimit);
}
BENCHMARK(BM_PolyFaceMeshAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_3dPolylineVertices(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        OdDbDatabasePtr db = OdDbDatabase::createObject();
        state.ResumeTiming();
        OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
        {
            OdDbBlockTableRecordPtr modelSpace = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
            modelSpace->appendOdDbEntity(polyline);
        }
        for (int i = 0; i < count; ++i)
        {
            OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
            vertex->setPosition(OdGePoint3d(i, 0.0, 0.0));
            polyline->appendVertex(vertex);
        }
        state.PauseTiming();
        polyline.release();
        db.release();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_3dPolylineVertices)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
