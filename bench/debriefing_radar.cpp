// The debriefing radar replaying a 30-minute mission (108,000 frames of recorded events) at its fastest speed:
// CPU time of one frame's Step and Draw. Goal: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/BenchSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/system/System.h"
#include "framework/menu/Menu.h"
#include "frontend/debriefing/DebriefingRadar.h"
#include "tests/framework/menu/MenuTestKit.h"
#include "world/mission/MissionRecords.h"

namespace {

constexpr int kFrames = 30 * 60 * 60;
constexpr int kFastest = 20;

// The player's path over the whole mission, radar sweeps every 4 frames (ground, objects, both sides),
// a shot every 10, the player's attacks every 3 and a unit destroyed every 540: about 4 events a frame.
MissionResult LongMission() {
    MissionResult result;
    auto& replay = result.evaluation.replay;
    replay.resize(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i);
        const float x = 20000.0f * std::sin(t / 9000.0f) + t * 0.2f;
        const float y = 1500.0f * std::sin(t / 700.0f);
        auto& frame = replay[static_cast<size_t>(i)];
        frame.push_back({ReplayEvent::PlayerPosition, x, y});
        if (i % 4 == 0) {
            for (int k = 0; k < 5; ++k) {
                frame.push_back({ReplayEvent::RadarGround, x + 300.0f * static_cast<float>(k - 2), 1800.0f});
            }
            frame.push_back({ReplayEvent::RadarObject, x - 800.0f, 1200.0f});
            frame.push_back({ReplayEvent::RadarObject, x + 900.0f, 1300.0f});
            for (int k = 0; k < 3; ++k) {
                frame.push_back({ReplayEvent::RadarEnemy, x + 1200.0f + 100.0f * static_cast<float>(k), y - 200.0f});
            }
            frame.push_back({ReplayEvent::RadarFriend, x - 300.0f, y + 100.0f});
        }
        if (i % 10 == 0) {
            frame.push_back({ReplayEvent::Shot, x + 1100.0f, y - 150.0f});
        }
        if (i % 3 == 0) {
            frame.push_back({ReplayEvent::PlayerAttack, x + 200.0f, y});
        }
        if (i % 540 == 0) {
            frame.push_back({ReplayEvent::UnitDestroyed, x + 1200.0f, y - 200.0f});
        }
    }
    result.evaluation.frames = kFrames;
    return result;
}

// The measured steps, out of line so bench/instructions.sh can count them per call.
[[gnu::noinline]] void StepRadar(DebriefingRadar& radar, MenuLayer* layer) {
    radar.Step(layer);
}
[[gnu::noinline]] void DrawRadar(DebriefingRadar& radar) {
    radar.Draw();
}

void BM_DebriefingRadarReplay(benchmark::State& state) {
    if (!bench::StartEngine(state, false)) {
        bench::StopEngine();
        return;
    }
    {
        // A debriefing layer with its 400 by 200 display.
        menutest::FakeSpriteSpec spec;
        spec.bones = {{"Record", {0, 0, 400, 200}, 100, 100}, {"RecordBG", {0, 0, 0, 0}}, {"Bar", {0, 0, 400, 4}}};
        menutest::ScriptedEnvironment env;
        ResourceServices services = menutest::MenuServices(env);
        MenuData data(
            std::make_unique<menutest::FakeAssets>(std::map<std::string, menutest::FakeSpriteSpec>{{"D", spec}}),
            &services);
        menutest::ReadMenuText(data, R"(<Sprite><File Path="D.xml"/></Sprite><Menu Root="Main"/>
<Layer><Layer Name="Main" Sprite="D.xml"/></Layer>)");
        Menu menu(nullptr);
        menu.Start(&data);
        menu.Update();
        MenuLayer* layer = menu.GetTopLayer();

        const MissionResult result = LongMission();
        DebriefingRadar radar;
        radar.Setup(layer, &result);
        radar.SetSpeed(kFastest);
        radar.SetPlaying(true);
        double stepUs = 0;
        double drawUs = 0;
        size_t mostBlips = 0;
        for (auto _ : state) {
            if (radar.GetCursor() >= kFrames && radar.GetLiveBlips().empty()) {
                radar.Reset();  // the replay runs again, as "Replay" would start it
            }
            const double t0 = bench::ThreadCpuUs();
            StepRadar(radar, layer);
            const double t1 = bench::ThreadCpuUs();
            DrawRadar(radar);
            const double t2 = bench::ThreadCpuUs();
            Tolm::System::GetGraphics()->Render();
            stepUs += t1 - t0;
            drawUs += t2 - t1;
            mostBlips = std::max(mostBlips, radar.GetBlipCount());
        }
        const auto n = static_cast<double>(state.iterations());
        state.counters["step_us"] = stepUs / n;
        state.counters["draw_us"] = drawUs / n;
        state.counters["frame_us"] = (stepUs + drawUs) / n;
        state.counters["most_blips"] = static_cast<double>(mostBlips);
    }
    bench::StopEngine();
}

// One iteration a frame; 5,400 frames replay the whole mission at 20 frames a step (with the last blips
// fading out), so each repetition covers it about twice.
BENCHMARK(BM_DebriefingRadarReplay)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(12000)
    ->Repetitions(5)
    ->ComputeStatistics("least", bench::Least)
    ->DisplayAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
