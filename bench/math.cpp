// Table trigonometry, normalising and FastSqrt: the per-call cost the sprites and effects pay.
#include <benchmark/benchmark.h>

#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Numbers.h"
#include "engine/math/Random.h"

namespace {

// Each benchmark times a small math operation, loop upkeep included, and hands the result to
// DoNotOptimize so the compiler cannot drop the work. Inputs either change from pass to pass or
// come from the registered arguments. BM_SinCos pays for a sine and a cosine in each iteration.
void BM_SinCos(benchmark::State& state) {
    float a = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tolm::Sin(a) + Tolm::Cos(a));
        a += 0.37f;
        if (a > Tolm::kPi2) {
            a -= Tolm::kPi2;
        }
    }
}
BENCHMARK(BM_SinCos);

void BM_AngleOfXY(benchmark::State& state) {
    float x = -3.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tolm::AngleOfXY(x, 2.0f));
        // With y held at 2, the sweep crosses x = 0 without asking for the angle of (0, 0).
        x = x > 3.0f ? -3.0f : x + 0.01f;
    }
}
BENCHMARK(BM_AngleOfXY);

// Angles that keep growing (unnormalised rotations), and one far out where each turn is a float step.
void BM_NormalizeAngle(benchmark::State& state) {
    const float a = static_cast<float>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tolm::NormalizeAngle(a));
    }
}
// Near 100000000 neighbouring floats are 8 apart, more than a full turn of about 6.28.
BENCHMARK(BM_NormalizeAngle)->Arg(3)->Arg(100)->Arg(100000)->Arg(100000000);

void BM_FastSqrt(benchmark::State& state) {
    const float x = static_cast<float>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tolm::FastSqrt(x));
    }
}
BENCHMARK(BM_FastSqrt)->Arg(2)->Arg(10000)->Arg(1 << 30);

void BM_SegmentTransform(benchmark::State& state) {
    Tolm::Matrix m;
    float y = 1.0f;
    for (auto _ : state) {
        m.SetSegment(0.0f, 0.0f, 3.0f, y);
        benchmark::DoNotOptimize(m.TransformPoint({1.0f, 2.0f}));
        y += 0.5f;
    }
}
BENCHMARK(BM_SegmentTransform);

void BM_RangeAround(benchmark::State& state) {
    // Built outside the loop, so its construction is not timed and the sequence runs on from pass
    // to pass.
    Tolm::XORRand r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.RangeAround(0.0f, 1.0f));
    }
}
BENCHMARK(BM_RangeAround);

}  // namespace

BENCHMARK_MAIN();
