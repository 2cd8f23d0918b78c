// Effect cost per frame: 20,000 live sprite particles on velocity movers in a force field, updated and queued.
#include <benchmark/benchmark.h>

#include "bench/EffectFrameBench.h"

namespace {

// 1,000 sparks a frame for 20 frames, endless.
void BM_EffectFrame(benchmark::State& state) {
    bench::RunEffectFrames(state, bench::SparkEffect(0), 20);
}

BENCHMARK(BM_EffectFrame)->Apply(bench::FrameOptions);

}  // namespace

BENCHMARK_MAIN();
