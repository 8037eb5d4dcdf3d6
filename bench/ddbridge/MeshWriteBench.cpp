// Writing a large mesh into a drawing: as one polyface mesh and as 3D faces. Reports entities
// (and sub-entity records) per second, and the heap that the drawing holds afterwards.
#include <malloc.h>

#include <cmath>

#include <benchmark/benchmark.h>

#include "DrawingSdk.h"
#include "QVLDDOpenNURBS.h"

namespace
{
// A torus grid of 217 x 151 = 32,767 vertices and two triangles per cell: 65,534 triangles.
ON_Mesh TorusMesh(int rings, int sides)
{
    const double pi = 3.141592653589793;
    // The capacities are 2·rings·sides faces and rings·sides vertices, with no normals or texture
    // coordinates; for 217 x 151 that is 65,534 faces and 32,767 vertices, so neither array grows
    // during the build.
    ON_Mesh mesh(2 * rings * sides, rings * sides, false, false);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j)
        {
            const double u = 2 * pi * i / rings, v = 2 * pi * j / sides;
            const double r = 100 + 30 * std::cos(v);
            // Vertex (i, j) is stored at index i·sides + j. It lies on a tube of radius 30 swept
            // around a circle of radius 100, so r runs from 70 to 130.
            mesh.SetVertex(i * sides + j, ON_3dPoint(r * std::cos(u), r * std::sin(u), 30 * std::sin(v)));
        }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sides; ++j)
        {
            // The modulo closes the grid: on ring 216, b and c wrap to ring 0, and on side 150, c
            // and d wrap to side 0. The quad a, b, c, d is split along its a–c diagonal.
            const int a = i * sides + j, b = ((i + 1) % rings) * sides + j;
            const int c = ((i + 1) % rings) * sides + (j + 1) % sides, d = i * sides + (j + 1) % sides;
            // Passing FaceCount() as the index appends each triangle after the last one.
            mesh.SetTriangle(mesh.FaceCount(), a, b, c);
            mesh.SetTriangle(mesh.FaceCount(), a, c, d);
        }
    return mesh;
}

const ON_Mesh& FullMesh()
{
    // The function-local static is built on first use and shared by every benchmark and iteration,
    // so building the torus is never timed.
    static const ON_Mesh mesh = TorusMesh(217, 151);
    return mesh;
}

// The full mesh's vertices with its first 32,767 triangles: the largest polyface mesh.
const ON_Mesh& PolyFaceLimitMesh()
{
    static const ON_Mesh mesh = []
    {
        ON_Mesh m = FullMesh();
        // Keeping only the first 32,767 faces leaves both the vertex count and the face count at
        // 32,767.
        m.m_F.SetCount(32767);
        // This drops any topology copied from the full mesh, so later topology is built from the
        // shortened face list.
        m.DestroyTopology();
        return m;
    }();
    return mesh;
}

size_t HeapInUse()
{
    // uordblks is glibc's count of bytes currently allocated through malloc.
    return mallinfo2().uordblks;
}

template <class Write>
void RunWrite(benchmark::State& state, const ON_Mesh& mesh, double entitiesPerWrite, double recordsPerWrite,
              Write write)
{
    double heap = 0;
    for (auto _ : state)
    {
        // Only the write is timed: creating the database, both heap readings and releasing the
        // database all run with timing paused.
        state.PauseTiming();
        OdDbDatabasePtr db = OdDbDatabase::createObject();
        const size_t before = HeapInUse();
        state.ResumeTiming();
        if (!write(db, mesh))
            state.SkipWithError("the write failed");
        state.PauseTiming();
        // The reading is taken before release, so it is what the drawing still holds; the value
        // from the last iteration is the one reported.
        heap = static_cast<double>(HeapInUse() - before);
        db.release();
        state.ResumeTiming();
    }
    // kIsIterationInvariantRate multiplies the value by the iteration count and divides by the
    // elapsed time, which gives a per-second rate.
    state.counters["entities/s"] =
        benchmark::Counter(entitiesPerWrite, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["records/s"] =
        benchmark::Counter(recordsPerWrite, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["heap_MB"] = heap / (1024.0 * 1024.0);
    state.counters["bytes/record"] = heap / recordsPerWrite;
}

// One polyface mesh entity of 32,767 vertices and 32,767 face records.
void BM_PolyFaceMeshAtTheLimit(benchmark::State& state)
{
    const ON_Mesh& mesh = PolyFaceLimitMesh();
    // One entity holds 32,767 vertices plus 32,767 face records, so there are 65,534 records.
    RunWrite(state, mesh, 1, mesh.VertexCount() + mesh.FaceCount(),
             [](OdDbDatabasePtr db, const ON_Mesh& m)
             { return QVLDDOpenNURBS::AddMesh(db, m, 0, nullptr, nullptr, nullptr) == 1; });
}
BENCHMARK(BM_PolyFaceMeshAtTheLimit)->Unit(benchmark::kMillisecond);

// The full mesh through AddMesh: beyond the face limit, so 65,534 3D faces.
void BM_FullMeshThroughAddMesh(benchmark::State& state)
{
    const ON_Mesh& mesh = FullMesh();
    RunWrite(state, mesh, mesh.FaceCount(), mesh.FaceCount(),
             [](OdDbDatabasePtr db, const ON_Mesh& m)
             { return QVLDDOpenNURBS::AddMesh(db, m, 0, nullptr, nullptr, nullptr) == 1; });
}
BENCHMARK(BM_FullMeshThroughAddMesh)->Unit(benchmark::kMillisecond);

void BM_FullMeshAs3DFaces(benchmark::State& state)
{
    const ON_Mesh& mesh = FullMesh();
    RunWrite(state, mesh, mesh.FaceCount(), mesh.FaceCount(),
             [](OdDbDatabasePtr db, const ON_Mesh& m)
             { return QVLDDOpenNURBS::AddMeshAs3DFaces(db, m, nullptr, nullptr) == 1; });
}
BENCHMARK(BM_FullMeshAs3DFaces)->Unit(benchmark::kMillisecond);

void BM_FullMeshAsLines(benchmark::State& state)
{
    const ON_Mesh& mesh = FullMesh();
    // Each torus vertex owns three edges (along the ring, along the side and the diagonal), so
    // this gives 3 · 32,767 = 98,301. It is counted once, before timing starts.
    const double edges = mesh.Topology().m_tope.Count();
    RunWrite(state, mesh, edges, edges,
             [](OdDbDatabasePtr db, const ON_Mesh& m)
             { return QVLDDOpenNURBS::AddMeshAsLines(db, m, nullptr, nullptr) == 1; });
}
BENCHMARK(BM_FullMeshAsLines)->Unit(benchmark::kMillisecond);
} // namespace
