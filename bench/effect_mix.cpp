// The heavy mission's effects alone: 3,000 shots of a body and a short flash each, turning over as attacks
// end, beside one field of 16,400 endless sparks; the game's one walk (UpdateAndDraw) timed per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/EffectFrameBench.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Random.h"

namespace {

constexpr int kShots = 3000;
// Shots replaced a frame: about the heavy mission's turnover (some 600 flashes live at once).
constexpr int kTurnover = 120;

// Flash ends at 5, so 120 new shots a frame keep about 5 times 120, or 600, flashes alive; Body
// has no End and stays until its shot is ended.
const char* kShot = R"(<Piece><Rect Name="Dot" Tex="Dot" Rect="0,0,8,8"/></Piece>
<Particle><Sprite Name="Body" Piece="Dot" Center="4,4" Blend="ADD"/>
<Sprite Name="Flash" Piece="Dot" Center="4,4" End="5" Blend="ADD"/></Particle>
<Appear><A Particle="Body"/><A Particle="Flash"/></Appear>)";

// Spark's 820 a frame over frames 0 to 19 make 820 times 20, or 16,400; with no End they then
// stay.
const char* kField = R"(<Piece><Rect Name="Dot" Tex="Dot" Rect="0,0,8,8"/></Piece>
<Particle><Sprite Name="Spark" Piece="Dot" Center="4,4" Blend="ADD"/>
<Force Name="Pull" Power="-0.05" Range="400" Decay="50"/></Particle>
<Appear><A Particle="Pull"/><A Particle="Spark" Num="820" Frame="0,19">
<Velocity PosRange="1500,300" Dir="0,180" Speed="1,0.5" Decel="0.99" Gravity="0.01" Force="1" RotSpeed="3,3"/>
</A></Appear>)";

[[gnu::noinline]] void Walk(EffectManager& manager) {
    manager.UpdateAndDraw();
}

// shots, field: which of the two run.
void RunMix(benchmark::State& state, bool shots, bool field) {
    if (!bench::StartEngine(state, false)) {
        bench::StopEngine();
        return;
    }
    {
        // This block closes before StopEngine, so the texture, files and manager are gone by then.
        // The manager is declared after the files its effects are created from, and so is
        // destroyed before them.
        Tolm::RenderTexture texture;
        texture.Init(8, 8);
        auto shotFile = effecttest::ParseEffect(kShot, std::make_unique<effecttest::OneTextureAssets>(&texture));
        auto fieldFile = effecttest::ParseEffect(kField, std::make_unique<effecttest::OneTextureAssets>(&texture));
        EffectManager manager;
        Tolm::XORRand rand;
        // Empty without shots, which also keeps the turnover below from taking a remainder by
        // zero.
        std::vector<Tolm::WeakHandle<EffectInstance>> held(shots ? kShots : 0);
        // Ends the slot's old effect if it is still there, then links a new one at a random place;
        // on the first firing the handle is empty.
        auto fire = [&](Tolm::WeakHandle<EffectInstance>& handle) {
            if (EffectInstance* old = handle.Get()) {
                old->End();
            }
            handle.Unlink();
            Tolm::Matrix m = Tolm::Matrix::Rotation(rand.Range(0.0f, 6.28f));
            m.SetTranslation(rand.Range(0.0f, 4096.0f), rand.Range(0.0f, 700.0f));
            handle.Link(manager.Create(shotFile.get(), m));
        };
        Tolm::WeakHandle<EffectInstance> fieldEffect;
        if (field) {
            fieldEffect.Link(manager.Create(fieldFile.get(), Tolm::Matrix::Translation(2048.0f, 300.0f)));
        }
        for (auto& handle : held) {
            fire(handle);
        }
        Tolm::Graphics* graphics = Tolm::System::GetGraphics();
        // Only the walk lies between the two clock readings: firing comes before and Render after.
        // A null us runs the frame without adding its time.
        auto frame = [&](double* us) {
            // Slots are picked at random and may repeat; a shot lasts about 3,000 / 120 = 25
            // frames on average.
            for (int i = 0; i < kTurnover && !held.empty(); ++i) {
                fire(held[rand.Next() % held.size()]);
            }
            const double t0 = bench::ThreadCpuUs();
            Walk(manager);
            const double t1 = bench::ThreadCpuUs();
            graphics->Render();
            if (us != nullptr) {
                *us += t1 - t0;
            }
        };
        // The field needs 20 frames to emit all its sparks, and the opening burst of 3,000 flashes
        // must die down to some 600; 60 frames cover both.
        for (int warm = 0; warm < 60; ++warm) {
            frame(nullptr);
        }
        double us = 0;
        for (auto _ : state) {
            frame(&us);
        }
        // A snapshot after the last frame, not an average.
        size_t particles = 0;
        for (size_t i = 0; i < manager.ActiveCount(); ++i) {
            particles += manager.GetInstance(i)->ParticleCount();
        }
        state.counters["particles"] = static_cast<double>(particles);
        state.counters["walk_us"] = us / static_cast<double>(state.iterations());
        fieldEffect.Unlink();
        held.clear();
        manager.Clear();
    }
    bench::StopEngine();
}

void BM_EffectMix(benchmark::State& state) {
    RunMix(state, true, true);
}
void BM_EffectShots(benchmark::State& state) {
    RunMix(state, true, false);
}
void BM_EffectField(benchmark::State& state) {
    RunMix(state, false, true);
}

BENCHMARK(BM_EffectMix)->Apply(bench::FrameOptions);
BENCHMARK(BM_EffectShots)->Apply(bench::FrameOptions);
BENCHMARK(BM_EffectField)->Apply(bench::FrameOptions);

}  // namespace

BENCHMARK_MAIN();
