// Effect cost per frame: 20,000 live sprite particles on velocity movers in a force field, updated and queued.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "bench/EffectFrameBench.h"

namespace {

constexpr int kParticles = 20000;

// 1,000 sparks a frame for 20 frames, endless, drifting, pulled by one field.
const char* const kEffect = R"(<Piece><Rect Name="Dot" Tex="Spark" Rect="0,0,8,8"/></Piece>
<Particle>
  <Sprite Name="Spark" Piece="Dot" Center="4,4" Blend="ADD"/>
  <Force Name="Pull" Power="-0.05" Range="400" Decay="50"/>
</Particle>
<Appear>
  <A Particle="Pull"/>
  <A Particle="Spark" Num="1000" Frame="0,19">
    <Velocity PosRange="300,200" Dir="0,180" Speed="1,0.5" Decel="0.99" Gravity="0.01" Force="1" RotSpeed="3,3"/>
  </A>
</Appear>)";

// The two measured steps, kept out of line so bench/instructions.sh can count them per call.
[[gnu::noinline]] void UpdateAll(EffectManager& manager) {
    manager.Update();
}
[[gnu::noinline]] void QueueAll(EffectManager& manager) {
    manager.Draw();
}

void BM_EffectFrame(benchmark::State& state) {
    bench::RunEffectFrames(state, kEffect, 20, UpdateAll, QueueAll);
}

BENCHMARK(BM_EffectFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("least", bench::Least)
    ->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
