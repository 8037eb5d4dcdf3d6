// Mesh building face by face (the read road of the bridge) and topology of a large mesh.
#include <benchmark/benchmark.h>

#include "opennurbs.h"

namespace
{
// Grid of (n+1) x (n+1) vertices and 2 n^2 triangles.
ON_Mesh Grid(int n)
{
    ON_Mesh mesh(2 * n * n, (n + 1) * (n + 1), false, false);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            mesh.SetVertex(mesh.VertexCount(), ON_3dPoint(i, j, 0.01 * i * j));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const int v = j * (n + 1) + i;
            mesh.SetTriangle(mesh.FaceCount(), v, v + 1, v + n + 2);
            mesh.SetTriangle(mesh.FaceCount(), v, v + n + 2, v + n + 1);
        }
    return mesh;
}

// One face in a mesh of its own, cleaned, tested by its topology and appended: what the bridge
// does for every face of a polygon mesh, 3D face or 2D solid.
void BM_AppendTrianglesOneByOne(benchmark::State& state)
{
    const int faces = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        ON_Mesh target;
        for (int f = 0; f < faces; ++f)
        {
            ON_Mesh temp(1, 3, false, false);
            temp.SetVertex(0, ON_3dPoint(f, 0, 0));
            temp.SetVertex(1, ON_3dPoint(f + 1, 0, 0));
            temp.SetVertex(2, ON_3dPoint(f, 1, 0));
            temp.SetTriangle(0, 0, 1, 2);
            temp.DestroyRuntimeCache(true);
            temp.Compact();
            if (temp.Topology().IsValid())
                target.Append(temp);
        }
        benchmark::DoNotOptimize(target.FaceCount());
    }
    state.SetItemsProcessed(state.iterations() * faces);
}
BENCHMARK(BM_AppendTrianglesOneByOne)->Arg(65534)->Unit(benchmark::kMillisecond);

void BM_TopologyOfLargeMesh(benchmark::State& state)
{
    const ON_Mesh source = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        ON_Mesh mesh = source; // a copy has no topology yet
        benchmark::DoNotOptimize(mesh.Topology().TopEdgeCount());
    }
    state.counters["faces"] = source.FaceCount();
    state.SetItemsProcessed(state.iterations() * source.FaceCount());
}
BENCHMARK(BM_TopologyOfLargeMesh)->Arg(180)->Unit(benchmark::kMillisecond); // 32,761 vertices, 64,800 faces

void BM_CompactLargeMesh(benchmark::State& state)
{
    const ON_Mesh source = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        ON_Mesh mesh = source;
        mesh.Compact();
        benchmark::DoNotOptimize(mesh.VertexCount());
    }
    state.SetItemsProcessed(state.iterations() * source.FaceCount());
}
BENCHMARK(BM_CompactLargeMesh)->Arg(180)->Unit(benchmark::kMillisecond);
} // namespace
