// The effect frame benchmarks' shared run: one instance of a file updated and queued frame after frame.
#pragma once

#include <benchmark/benchmark.h>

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

namespace bench {

// The effect runs `warmup` frames first; then each iteration times update (through `update`) and queue
// (through `queue`), which the program keeps out of line so bench/instructions.sh can count them per call.
inline void RunEffectFrames(benchmark::State& state, const char* effectText, int warmup, void (*update)(EffectManager&),
                            void (*queue)(EffectManager&)) {
    if (!StartEngine(state, false)) {
        StopEngine();
        return;
    }
    {
        Tolm::RenderTexture texture;
        texture.Init(8, 8);
        effecttest::ScopedOneTextureAssets assets(&texture);
        Tolm::Node root;
        Tolm::NodeReader::Create(&root, "xml")->ReadBuffer(effectText);
        EffectFile file;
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
            update(manager);
            double t1 = ThreadCpuUs();
            queue(manager);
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
