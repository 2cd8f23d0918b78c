// What the benchmark programs share: thread CPU time and a headless engine start.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "platform/graphics/null.h"

namespace bench {

// The least of the repetitions: a shared machine only ever adds time to a run.
inline double Least(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

inline double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The engine's share alone: a device that takes the batches and drops them.
class DiscardBackend : public platform::RecordingBackend {
public:
    void Draw(platform::Primitive /*primitive*/, const Tolm::DrawVertex* /*vertices*/, int /*count*/) override {
        ++calls_;
    }
    int TakeDrawCallCount() override {
        int n = calls_;
        calls_ = 0;
        return n;
    }

private:
    int calls_ = 0;
};

// Starts the engine headless, on real GL or on the discarding device; false
// (the benchmark skipped) when it cannot start. Call StopEngine either way.
inline std::unique_ptr<DiscardBackend>& Discarding() {
    static std::unique_ptr<DiscardBackend> backend;
    return backend;
}

inline bool StartEngine(benchmark::State& state, bool gl) {
    if (!gl) {
        Discarding() = std::make_unique<DiscardBackend>();
        platform::GraphicsBackends().Lend(Discarding().get());
    }
    // Headless unless told otherwise: the figures are CPU time, the same on any display.
    setenv(platform::kBackendVariable, "headless", 0);
    Tolm::SetLogPath("/dev/null");
    Tolm::WindowDesc desc;
    desc.title = "bench";
    desc.width = 1024.0f;
    desc.height = 768.0f;
    if (!Tolm::System::Create(&desc)) {
        state.SkipWithError("no graphics device");
        return false;
    }
    return true;
}

inline void StopEngine() {
    Tolm::System::Destroy();
    platform::GraphicsBackends().Reset();
    Discarding().reset();
}

}  // namespace bench
