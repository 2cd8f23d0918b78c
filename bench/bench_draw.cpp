// Draw list and device cost per frame: 10,000 textured quads queued, sorted and submitted on real GL (headless),
// side by side with SDL_Renderer's GLES2 path drawing the same quads on the same driver.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/BenchSupport.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "platform/graphics/null.h"

namespace {

constexpr int kSprites = 10000;

// A 16x16 textured quad, as a sprite sends it.
class Quad : public Tolm::DrawItem {
public:
    Quad(float x, float y, Tolm::TextureInterface* texture) : texture_(texture) {
        const float xs[4] = {x, x + 16, x, x + 16};
        const float ys[4] = {y, y, y + 16, y + 16};
        for (int i = 0; i < 4; ++i) {
            v_[i].x = xs[i];
            v_[i].y = ys[i];
            v_[i].color = 0xFFFFFFFFu;
            v_[i].u = static_cast<float>(i & 1);
            v_[i].v = static_cast<float>(i >> 1);
        }
    }
    bool IsVisible(const Tolm::Rect& r) const override {
        return v_[0].x <= r.x1 && v_[3].x >= r.x0 && v_[0].y <= r.y1 && v_[3].y >= r.y0;
    }
    void Prepare(Tolm::View& /*view*/) override { graphics_->SetTexture(texture_); }
    void Draw(Tolm::View& /*view*/) override { graphics_->DrawStrip(v_, 4); }

    static Tolm::Graphics* graphics_;

private:
    Tolm::TextureInterface* texture_;
    Tolm::DrawVertex v_[4];
};

Tolm::Graphics* Quad::graphics_ = nullptr;

enum class Mix { OneState, AlternatingPresets, ShuffledPriorities };

// Page faults this thread took so far: fresh memory the driver touches, which costs kernel time.
double ThreadFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_minflt + u.ru_majflt);
}

double WallUs() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void DrawFrame(benchmark::State& state, Mix mix, bool gl) {
    if (!bench::StartEngine(state, gl)) {
        bench::StopEngine();
        return;
    }
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    Quad::graphics_ = graphics;
    {
        Tolm::RenderTexture texture;
        texture.Init(16, 16);
        std::vector<std::unique_ptr<Quad>> quads;
        uint32_t seed = 12345;
        for (int i = 0; i < kSprites; ++i) {
            auto q = std::make_unique<Quad>(static_cast<float>((i * 7) % 1000), static_cast<float>((i * 13) % 750),
                                            &texture);
            if (mix == Mix::AlternatingPresets) {
                q->blendMode = (i & 1) != 0 ? Tolm::kBlendAdd : Tolm::kBlendAlpha;
            } else if (mix == Mix::ShuffledPriorities) {
                seed = seed * 1664525u + 1013904223u;
                q->priority = static_cast<int>(seed >> 24);
            }
            quads.push_back(std::move(q));
        }
        Tolm::GraphicsDevice* device = graphics->GetDevice();
        double queueUs = 0;
        double renderUs = 0;
        double drawCalls = 0;
        double stateChanges = 0;
        double frameUs = 0;
        // One frame first: the driver compiles its shader variants for the states in use.
        for (auto& q : quads) {
            q->Queue();
        }
        graphics->Render();
        const double faults0 = ThreadFaults();
        for (auto _ : state) {
            double t0 = bench::ThreadCpuUs();
            for (auto& q : quads) {
                q->Queue();
            }
            double t1 = bench::ThreadCpuUs();
            const double w1 = WallUs();
            device->TakeDrawCallCount();
            graphics->Render();
            double t2 = bench::ThreadCpuUs();
            if (gl) {
                // The driver's threads finish the frame: what the peer's figure includes too.
                glFinish();
            }
            frameUs += WallUs() - w1;
            queueUs += t1 - t0;
            renderUs += t2 - t1;
            drawCalls += device->TakeDrawCallCount();
        }
        // Texture, preset and transform all fixed, except for the preset flips of the alternating case.
        stateChanges = mix == Mix::AlternatingPresets ? kSprites : 1;
        auto n = static_cast<double>(state.iterations());
        state.counters["queue_us"] = queueUs / n;
        state.counters["sort_submit_us"] = renderUs / n;
        state.counters["draw_calls"] = drawCalls / n;
        state.counters["state_changes"] = stateChanges;
        if (gl) {
            state.counters["submit_finish_us"] = frameUs / n;
            state.counters["page_faults"] = (ThreadFaults() - faults0) / n;
        }
    }
    bench::StopEngine();
}

// The peer's frame, out of line so bench/instructions.sh can count it per call.
[[gnu::noinline]] void SdlSubmit(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Texture* target,
                                 const std::vector<SDL_FRect>& rects, const std::vector<SDL_BlendMode>& blends) {
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kSprites; ++i) {
        SDL_SetTextureBlendMode(texture, blends[i]);
        SDL_RenderCopyF(renderer, texture, nullptr, &rects[i]);
    }
    // The engine's Render ends with its present: the frame copied to the window, then swapped.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, target, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// The peer: SDL_Renderer on its GLES2 backend (batching on), into a target texture as the engine draws
// into its back buffer, each quad a copy of a 16x16 texture with the same blend flips, then presented
// as the engine presents. Mesa's software driver takes fresh heap memory for its bins every frame:
// page_faults counts what that costs each peer, the figure the times vary with most.
void SdlFrame(benchmark::State& state, Mix mix) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, 1024, 768, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengles2") != 0) {
        state.SkipWithError("no GLES2 renderer");
    } else {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
        std::vector<uint32_t> white(16 * 16, 0xFFFFFFFFu);
        SDL_UpdateTexture(texture, nullptr, white.data(), 16 * 4);
        SDL_Texture* target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1024, 768);
        std::vector<SDL_FRect> rects;
        std::vector<SDL_BlendMode> blends;
        for (int i = 0; i < kSprites; ++i) {
            rects.push_back(SDL_FRect{static_cast<float>((i * 7) % 1000), static_cast<float>((i * 13) % 750), 16, 16});
            blends.push_back(mix == Mix::AlternatingPresets && (i & 1) != 0 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        }
        double cpuUs = 0;
        double frameUs = 0;
        SdlSubmit(renderer, texture, target, rects, blends);  // the warm-up frame, as above
        const double faults0 = ThreadFaults();
        for (auto _ : state) {
            const double t0 = bench::ThreadCpuUs();
            const double w0 = WallUs();
            SdlSubmit(renderer, texture, target, rects, blends);
            cpuUs += bench::ThreadCpuUs() - t0;
            glFinish();
            frameUs += WallUs() - w0;
        }
        auto n = static_cast<double>(state.iterations());
        state.counters["sort_submit_us"] = cpuUs / n;
        state.counters["submit_finish_us"] = frameUs / n;
        state.counters["page_faults"] = (ThreadFaults() - faults0) / n;
        SDL_DestroyTexture(target);
        SDL_DestroyTexture(texture);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Engine: queue, sort, per-item states and batching, up to the backend's door.
void BM_Engine_OneTexture(benchmark::State& state) {
    DrawFrame(state, Mix::OneState, false);
}
void BM_Engine_AlternatingPresets(benchmark::State& state) {
    DrawFrame(state, Mix::AlternatingPresets, false);
}
void BM_Engine_ShuffledPriorities(benchmark::State& state) {
    DrawFrame(state, Mix::ShuffledPriorities, false);
}
// The same through Mesa's software GL: the driver's own vertex work and binning run on this thread too.
void BM_GL_OneTexture(benchmark::State& state) {
    DrawFrame(state, Mix::OneState, true);
}
void BM_GL_AlternatingPresets(benchmark::State& state) {
    DrawFrame(state, Mix::AlternatingPresets, true);
}
void BM_GL_ShuffledPriorities(benchmark::State& state) {
    DrawFrame(state, Mix::ShuffledPriorities, true);
}

// The peer on the same driver, in the same run.
void BM_SDL_OneTexture(benchmark::State& state) {
    SdlFrame(state, Mix::OneState);
}
void BM_SDL_AlternatingPresets(benchmark::State& state) {
    SdlFrame(state, Mix::AlternatingPresets);
}

BENCHMARK(BM_Engine_OneTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_AlternatingPresets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_ShuffledPriorities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GL_OneTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GL_AlternatingPresets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GL_ShuffledPriorities)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDL_OneTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDL_AlternatingPresets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
