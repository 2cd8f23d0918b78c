// Effect cost per frame: 20,000 live sprite particles on velocity movers in a force field, updated and queued.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "platform/graphics/null.h"
#include "tests/framework/effect/EffectTestSupport.h"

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
    if (!bench::StartEngine(state, false)) {
        bench::StopEngine();
        return;
    }
    {
        Tolm::RenderTexture texture;
        texture.Init(8, 8);
        effecttest::ScopedOneTextureAssets assets(&texture);
        Tolm::Node root;
        Tolm::NodeReader::Create(&root, "xml")->ReadBuffer(kEffect);
        EffectFile file;
        file.Read(root);
        EffectManager manager;
        Tolm::WeakHandle<EffectInstance> effect(manager.Create(&file, Tolm::Matrix::Translation(512, 384)));
        for (int i = 0; i < 20; ++i) {
            manager.Update();
            manager.Draw();
            Tolm::System::GetGraphics()->Render();
        }
        double updateUs = 0;
        double queueUs = 0;
        for (auto _ : state) {
            double t0 = bench::ThreadCpuUs();
            UpdateAll(manager);
            double t1 = bench::ThreadCpuUs();
            QueueAll(manager);
            double t2 = bench::ThreadCpuUs();
            Tolm::System::GetGraphics()->Render();
            updateUs += t1 - t0;
            queueUs += t2 - t1;
        }
        auto n = static_cast<double>(state.iterations());
        state.counters["particles"] = static_cast<double>(effect->ParticleCount());
        state.counters["update_us"] = updateUs / n;
        state.counters["queue_us"] = queueUs / n;
        state.counters["update_queue_us"] = (updateUs + queueUs) / n;
        manager.Clear();
    }
    bench::StopEngine();
}

BENCHMARK(BM_EffectFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("least", bench::Least)
    ->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
