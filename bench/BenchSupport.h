// What the benchmark programs share: thread CPU time, a headless engine start, a working folder of files.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "platform/graphics/null.h"
#include "platform/memory.h"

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
    // The heap as the game's start sets it up.
    platform::PrepareHeap();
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

// The host's gauge: one fixed walk of dependent reads over 16 MB, about what a heavy frame touches,
// timed in thread CPU time. It is the same work every run, so when it reads slow the machine's memory
// was shared out: a frame figure from that repetition is the host's as much as the code's.
class HostGauge {
public:
    HostGauge() : next_(kLines * kStride) {
        // One cycle through every line in a scattered order (Sattolo's shuffle), so no hardware
        // prefetcher guesses the next read.
        std::vector<uint32_t> order(kLines);
        std::iota(order.begin(), order.end(), 0u);
        Tolm::XORRand rand;
        for (uint32_t i = kLines - 1; i > 0; --i) {
            std::swap(order[i], order[rand.Next() % i]);
        }
        for (uint32_t i = 0; i < kLines; ++i) {
            next_[order[i] * kStride] = order[(i + 1) % kLines] * kStride;
        }
    }

    // Nanoseconds per read of one walk.
    double NsPerRead() {
        const double t0 = ThreadCpuUs();
        uint32_t at = 0;
        for (uint32_t i = 0; i < kReads; ++i) {
            at = next_[at];
        }
        benchmark::DoNotOptimize(at);
        return (ThreadCpuUs() - t0) * 1e3 / kReads;
    }

private:
    static constexpr uint32_t kStride = 16;  // one 64-byte line per entry
    static constexpr uint32_t kLines = (16u << 20) / 64;
    static constexpr uint32_t kReads = 200000;
    std::vector<uint32_t> next_;
};

// A fresh temporary folder that is the working folder while it lives, for a benchmark's data files.
class WorkFolder {
public:
    WorkFolder() {
        char name[] = "/tmp/veskaro-bench-XXXXXX";
        made_ = mkdtemp(name) != nullptr;
        path_ = made_ ? name : "/tmp";
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~WorkFolder() {
        std::filesystem::current_path(old_);
        // Only a folder of our own is removed, never the fallback.
        if (made_) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    static void Write(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }

private:
    bool made_ = false;
    std::string path_;
    std::filesystem::path old_;
};

}  // namespace bench
