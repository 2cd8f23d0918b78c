// The effect frame benchmarks' shared run: one instance of a file updated and queued frame after frame.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Texture.h"
#include "engine/system/System.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "tests/framework/effect/EffectTestSupport.h"

namespace {

// The two measured steps, kept out of line so bench/instructions.sh can count them per call.
[[gnu::noinline]] void UpdateAll(EffectManager& manager) {
    manager.Update();
}
[[gnu::noinline]] void QueueAll(EffectManager& manager) {
    manager.Draw();
}

}  // namespace

namespace bench {

// 1,000 sparks a frame, drifting, pulled by one field: for 20 frames and endless (life 0), or without end,
// each living `life` frames.
inline std::string SparkEffect(int life) {
    const std::string end = life > 0 ? " End=\"" + std::to_string(life) + "\"" : "";
    const std::string frames = life > 0 ? "0,100000000" : "0,19";
    return R"(<Piece><Rect Name="Dot" Tex="Spark" Rect="0,0,8,8"/></Piece>
<Particle>
  <Sprite Name="Spark" Piece="Dot" Center="4,4" Blend="ADD")" +
           end + R"(/>
  <Force Name="Pull" Power="-0.05" Range="400" Decay="50"/>
</Particle>
<Appear>
  <A Particle="Pull"/>
  <A Particle="Spark" Num="1000" Frame=")" +
           frames + R"(">
    <Velocity PosRange="300,200" Dir="0,180" Speed="1,0.5" Decel="0.99" Gravity="0.01" Force="1" RotSpeed="3,3"/>
  </A>
</Appear>)";
}

// The frame benchmarks' reporting: five runs, the least beside mean and median.
inline void FrameOptions(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("least", Least)->DisplayAggregatesOnly();
}

// The effect runs `warmup` frames first; then each iteration times UpdateAll and QueueAll.
inline void RunEffectFrames(benchmark::State& state, const std::string& effectText, int warmup) {
    if (!StartEngine(state, false)) {
        StopEngine();
        return;
    }
    {
        Tolm::RenderTexture texture;
        texture.Init(8, 8);
        Tolm::Node root;
        Tolm::NodeReader::Create(&root, "xml")->ReadBuffer(effectText);
        EffectFile file;
        file.SetAssets(std::make_unique<effecttest::OneTextureAssets>(&texture));
        file.Read(root);
        EffectManager manager;
        Tolm::WeakHandle<EffectInstance> effect(manager.Create(&file, Tolm::Matrix::Translation(512, 384)));
        for (int i = 0; i < warmup; ++i) {
            manager.Update();
            manager.Draw();
            Tolm::System::GetGraphics()->Render();
        }
        double updateUs = 0;
        double queueUs = 0;
        for (auto _ : state) {
            double t0 = ThreadCpuUs();
            UpdateAll(manager);
            double t1 = ThreadCpuUs();
            QueueAll(manager);
            double t2 = ThreadCpuUs();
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
    StopEngine();
}

}  // namespace bench
