// Effect cost per frame with turnover: 20,000 live sprite particles, 1,000 born and 1,000 ending each frame.
#include <benchmark/benchmark.h>

#include "bench/EffectFrameBench.h"

namespace {

// 1,000 sparks a frame without end, each living 20 frames.
void BM_EffectTurnover(benchmark::State& state) {
    bench::RunEffectFrames(state, bench::SparkEffect(20), 40);
}

BENCHMARK(BM_EffectTurnover)->Apply(bench::FrameOptions);

}  // namespace

BENCHMARK_MAIN();
