// Curve evaluation and the straight/circular tests that decide how a NURBS curve is written.
#include <benchmark/benchmark.h>

#include "opennurbs.h"

namespace
{
void BM_EvaluateRationalCurve(benchmark::State& state)
{
    ON_NurbsCurve circle;
    // The circle's NURBS form is rational, so PointAt divides by the weights.
    ON_Circle(ON_3dPoint(1, 2, 3), 5.0).GetNurbForm(circle);
    double t = 0.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(circle.PointAt(t));
        // t steps by 0.001 and wraps past 6, staying within the circle's 0 to 2π domain. The point
        // evaluated changes on every iteration.
        t = (t > 6.0) ? 0.0 : t + 0.001;
    }
}
BENCHMARK(BM_EvaluateRationalCurve);

void BM_IsArcOfCircle(benchmark::State& state)
{
    ON_NurbsCurve circle;
    // The normal (1, 1, 1) tilts the plane away from every world axis.
    ON_Circle(ON_Plane(ON_3dPoint(100, 200, 3), ON_3dVector(1, 1, 1)), 5.0).GetNurbForm(circle);
    for (auto _ : state)
    {
        ON_Arc arc;
        benchmark::DoNotOptimize(circle.IsArc(nullptr, &arc, ON_ZERO_TOLERANCE));
    }
}
BENCHMARK(BM_IsArcOfCircle);

void BM_IsLinearOfLongCubic(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    ON_3dPointArray points;
    for (int i = 0; i < count; ++i)
        points.Append(ON_3dPoint(i, 2.0 * i, 0.5 * i));
    ON_NurbsCurve curve;
    // These are three-dimensional points with order 4, which makes the curve cubic. The control
    // points all lie on the line through the origin along (1, 2, 0.5), so the curve is straight.
    curve.CreateClampedUniformNurbs(3, 4, count, points.Array(), 1.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(curve.IsLinear(ON_ZERO_TOLERANCE));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_IsLinearOfLongCubic)->Arg(1000);
} // namespace
