// Frame pacing on the timer path (no vsync): main-thread CPU a frame and lateness against the 16 ms
// grid, over a run of 20 s at idle (VESKARO_FRAME_SECONDS sets another length).
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/graphics/FrameTimer.h"

namespace {

// Runs a fresh FrameTimer for a set wall time with almost nothing else in the loop, so the CPU
// reported is mostly the cost of waiting. Each pass works out when the step is due, waits, and
// records how far past that the clock stands. The samples are sorted afterwards for the
// percentiles.
void BM_FrameTimerIdle(benchmark::State& state) {
    const char* env = std::getenv("VESKARO_FRAME_SECONDS");
    // atof gives 0 for text that is not a number, so such a value runs for 1 s, not 20.
    const double seconds = env != nullptr ? std::max(1.0, std::atof(env)) : 20.0;
    Tolm::FrameTimer::Clock& clock = Tolm::FrameTimer::SystemClock();
    for (auto _ : state) {
        Tolm::FrameTimer timer;
        std::vector<double> lateUs;
        const int64_t begin = clock.NowUs();
        const double cpu0 = bench::ThreadCpuUs();
        int64_t frames = 0;
        while (clock.NowUs() - begin < static_cast<int64_t>(seconds * 1e6)) {
            // Taken before Wait, so the lateness is against the step being waited for.
            const int64_t due = timer.GetStepStartUs() + Tolm::FrameTimer::kStepUs;
            timer.Wait();
            lateUs.push_back(static_cast<double>(clock.NowUs() - due));
            ++frames;
        }
        const double cpu = bench::ThreadCpuUs() - cpu0;
        const double wall = static_cast<double>(clock.NowUs() - begin);
        std::sort(lateUs.begin(), lateUs.end());
        // Needs the sorted samples and rounds the rank down: of 1,250 samples, at(0.99) reads
        // index 1236.
        auto at = [&](double q) { return lateUs[static_cast<size_t>(q * static_cast<double>(lateUs.size() - 1))]; };
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["frame_ms"] = wall / static_cast<double>(frames) / 1e3;
        state.counters["cpu_us_per_frame"] = cpu / static_cast<double>(frames);
        state.counters["late_median_us"] = at(0.5);
        state.counters["late_p99_us"] = at(0.99);
        state.counters["late_max_us"] = lateUs.back();
    }
}

BENCHMARK(BM_FrameTimerIdle)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
