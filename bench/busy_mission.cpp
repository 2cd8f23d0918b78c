// The busiest shipped mission (M04) flown by the pilot in the real game through the real drawing path (GL on the
// headless driver, 1024 by 768, every frame presented and finished), unpaced; prints for its busiest minute (3,600
// frames, or the whole flight when shorter) the wall time and CPU time per frame and what was alive. Goal: 60 frames a
// second. A mission code flies that one; "--all" flies each in turn and prints a line apiece (how the busiest was
// found).
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/PlayRun.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/system/System.h"
#include "framework/app/GameRoot.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/scene/SceneManager.h"
#include "frontend/app/GameMain.h"
#include "frontend/app/GameSetup.h"
#include "frontend/scene/MenuScene.h"
#include "frontend/scene/WorldScene.h"
#include "support/TempDir.h"
#include "world/attack/AttackManager.h"
#include "world/core/World.h"
#include "world/enemy/EnemyManager.h"
#include "world/unit/UnitManager.h"

namespace {

// Of the shipped missions as the pilot flies them (--all), the one with the most units, attacks and particles alive.
constexpr const char* kBusiest = "M04";
constexpr const char* kMissions[] = {"Tutorial", "M01", "M02", "M03", "M04", "M05", "M06", "M07"};
constexpr const char* kLastMission = "M07";
constexpr size_t kMinute = 3600;
constexpr double kFrameMs = 1000.0 / 60.0;
// Well past what the pilot's slowest clear takes.
constexpr int kFrameLimit = 40000;

double LoadAverage() {
    double load = 0.0;
    return getloadavg(&load, 1) == 1 ? load : 0.0;
}

int CountThreads() {
    std::error_code ec;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        ++n;
    }
    return n;
}

double ClockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One game frame: its update (and queueing) and the engine frame that drew and presented it.
struct Sample {
    double wallMs = 0.0;
    double processMs = 0.0;  // every thread: the driver's rasterising threads and the sound's too
    double mainMs = 0.0;     // the main thread alone
    int units = 0;
    int enemies = 0;
    int attacks = 0;
    int effects = 0;
    int particles = 0;
    int drawCalls = 0;
    int Alive() const { return units + attacks + particles; }
};

struct Flight {
    std::string code;
    std::vector<Sample> samples;
    std::string exitCode;
    std::string renderer;
    bool started = false;
    double loadStart = 0.0;
    int threads = 0;
    // At the last engine frame seen.
    double wall = 0.0;
    double process = 0.0;
    double main = 0.0;
};

Flight g_flight;

struct Launch : MenuScene {
    static MissionSetup Of(const std::string& code) {
        return MissionLaunch("Data/Mission/" + code + ".ndx", code == kLastMission, CustomizeSlots());
    }
};

Scene* MakeMission() {
    return new WorldScene(Launch::Of(g_flight.code));
}

World* CurrentWorld() {
    GameRoot* root = GetGameRoot();
    Scene* scene = root != nullptr ? root->GetSceneManager()->GetCurrent() : nullptr;
    if (scene == nullptr || !scene->GetName().EqualsString("World")) {
        return nullptr;
    }
    return static_cast<WorldScene*>(scene)->GetWorld();
}

void Count(const World& world, Sample& s) {
    if (const UnitManager* units = world.FindTask<UnitManager>()) {
        for (const auto& [group, list] : units->Groups()) {
            s.units += static_cast<int>(list.size());
        }
    }
    if (const EnemyManager* enemies = world.FindTask<EnemyManager>()) {
        s.enemies = enemies->CountAlive();
    }
    if (const AttackManager* attacks = world.FindTask<AttackManager>()) {
        s.attacks = static_cast<int>(attacks->GetCount());
    }
    if (const EffectManager* effects = world.GetContext().effects) {
        s.effects = static_cast<int>(effects->ActiveCount() + effects->PendingCount());
        for (size_t i = 0; i < static_cast<size_t>(s.effects); ++i) {
            if (const EffectInstance* instance = effects->GetInstance(i)) {
                s.particles += static_cast<int>(instance->ParticleCount());
            }
        }
    }
}

// After each engine frame (the game frame before it drawn and presented): the driver finishes the frame, so its
// rasterising counts in the frame that asked for it, then the frame just ended is timed and counted.
bool OnFrame(int frame) {
    Flight& f = g_flight;
    glFinish();
    const double wall = ClockMs(CLOCK_MONOTONIC);
    const double process = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
    const double main = ClockMs(CLOCK_THREAD_CPUTIME_ID);
    Tolm::GraphicsDevice* device = Tolm::System::GetGraphics()->GetDevice();
    const int drawCalls = device != nullptr ? device->TakeDrawCallCount() : 0;
    if (f.renderer.empty()) {
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        f.renderer = name != nullptr ? name : "?";
    }
    const World* world = CurrentWorld();
    if (world != nullptr && f.started) {
        Sample s;
        s.wallMs = wall - f.wall;
        s.processMs = process - f.process;
        s.mainMs = main - f.main;
        s.drawCalls = drawCalls;
        Count(*world, s);
        f.samples.push_back(s);
    }
    f.wall = wall;
    f.process = process;
    f.main = main;
    if (world != nullptr && world->IsFinished()) {
        f.threads = CountThreads();
        f.exitCode = world->GetExitCode().ToString();
        return false;
    }
    // A mission that could not start leaves its scene at once.
    if (world == nullptr && f.started) {
        f.exitCode = "left";
        return false;
    }
    f.started = f.started || world != nullptr;
    return frame < kFrameLimit;
}

struct Spread {
    double mean = 0.0;
    double median = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};

template <class Get>
Spread SpreadOf(const std::vector<Sample>& samples, size_t from, size_t count, Get get) {
    std::vector<double> v;
    v.reserve(count);
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) {
        v.push_back(get(samples[i]));
        sum += v.back();
    }
    Spread s;
    if (v.empty()) {
        return s;
    }
    std::sort(v.begin(), v.end());
    s.mean = sum / static_cast<double>(v.size());
    s.median = v[v.size() / 2];
    s.p99 = v[static_cast<size_t>(std::ceil(0.99 * static_cast<double>(v.size()))) - 1];
    s.max = v.back();
    return s;
}

// The first window of the most of get summed over it (the whole flight when shorter).
template <class Get>
size_t HeaviestWindow(const std::vector<Sample>& samples, size_t width, Get get) {
    if (samples.size() <= width) {
        return 0;
    }
    double sum = 0.0;
    for (size_t i = 0; i < width; ++i) {
        sum += get(samples[i]);
    }
    double best = sum;
    size_t from = 0;
    for (size_t i = width; i < samples.size(); ++i) {
        sum += get(samples[i]) - get(samples[i - width]);
        if (sum > best) {
            best = sum;
            from = i - width + 1;
        }
    }
    return from;
}

double Wall(const Sample& s) {
    return s.wallMs;
}
double Process(const Sample& s) {
    return s.processMs;
}
double Main(const Sample& s) {
    return s.mainMs;
}
double Alive(const Sample& s) {
    return s.Alive();
}

size_t CountOver(const std::vector<Sample>& samples, size_t from, size_t count) {
    return static_cast<size_t>(std::count_if(samples.begin() + static_cast<std::ptrdiff_t>(from),
                                             samples.begin() + static_cast<std::ptrdiff_t>(from + count),
                                             [](const Sample& s) { return s.wallMs > kFrameMs; }));
}

void PrintCount(const char* what, const std::vector<Sample>& samples, size_t from, size_t count, int Sample::*field) {
    const Spread s = SpreadOf(samples, from, count, [field](const Sample& x) { return x.*field; });
    std::printf(" %s %.0f (max %.0f)", what, s.mean, s.max);
}

// False when the goal was not met, or (brief) the mission did not end in a clear: a lost or stuck flight says little.
bool Report(const Flight& f, bool brief) {
    const std::vector<Sample>& v = f.samples;
    const size_t width = std::min(kMinute, v.size());
    const size_t from = HeaviestWindow(v, width, Alive);
    const Spread wall = SpreadOf(v, from, width, Wall);
    const size_t over = CountOver(v, from, width);
    const double overShare = width > 0 ? 100.0 * static_cast<double>(over) / static_cast<double>(width) : 0.0;
    const bool cleared = f.exitCode == "Clear";
    // Holding 60: the minute's mean well within a frame, and no more than one frame in a hundred over it.
    const bool met = cleared && width > 0 && wall.mean < kFrameMs && wall.p99 <= kFrameMs;
    if (brief) {
        const Spread alive = SpreadOf(v, from, width, Alive);
        const size_t peak = v.empty() ? 0
                                      : static_cast<size_t>(std::max_element(v.begin(), v.end(),
                                                                             [](const Sample& a, const Sample& b) {
                                                                                 return a.Alive() < b.Alive();
                                                                             }) -
                                                            v.begin());
        std::printf("%-8s %-5s %6zu frames; busiest minute from %6zu: alive mean %5.0f;", f.code.c_str(),
                    f.exitCode.c_str(), v.size(), from, alive.mean);
        PrintCount("units", v, from, width, &Sample::units);
        PrintCount("attacks", v, from, width, &Sample::attacks);
        PrintCount("particles", v, from, width, &Sample::particles);
        std::printf("; peak alive %d at %zu; frame mean %.2f ms, p99 %.2f ms\n", v.empty() ? 0 : v[peak].Alive(), peak,
                    wall.mean, wall.p99);
        return cleared;
    }
    std::printf("mission %s: %s after %zu frames; %s, 1024x768, unpaced\n", f.code.c_str(), f.exitCode.c_str(),
                v.size(), f.renderer.c_str());
    if (width < kMinute) {
        std::printf("the flight is shorter than a minute: its %zu frames stand for the busiest minute\n", width);
    }
    std::printf("busiest minute (most units, attacks and particles alive): frames %zu-%zu of the mission\n", from,
                from + width - 1);
    std::printf("  alive, mean (max):");
    PrintCount("units", v, from, width, &Sample::units);
    PrintCount("enemies", v, from, width, &Sample::enemies);
    PrintCount("attacks", v, from, width, &Sample::attacks);
    PrintCount("effects", v, from, width, &Sample::effects);
    PrintCount("particles", v, from, width, &Sample::particles);
    PrintCount("draw calls", v, from, width, &Sample::drawCalls);
    std::printf("\n");
    std::printf("  frame time (wall):    mean %6.2f ms, median %6.2f, p99 %6.2f, max %6.2f\n", wall.mean, wall.median,
                wall.p99, wall.max);
    const Spread process = SpreadOf(v, from, width, Process);
    const Spread main = SpreadOf(v, from, width, Main);
    std::printf("  CPU, whole process:   mean %6.2f ms, median %6.2f, p99 %6.2f, max %6.2f\n", process.mean,
                process.median, process.p99, process.max);
    std::printf("  CPU, main thread:     mean %6.2f ms, median %6.2f, p99 %6.2f, max %6.2f\n", main.mean, main.median,
                main.p99, main.max);
    const Spread others = SpreadOf(v, from, width, [](const Sample& x) { return x.processMs - x.mainMs; });
    std::printf("  CPU, other threads:   mean %6.2f ms (the driver's rasterisers, the sound)\n", others.mean);
    std::printf("  frames over %.1f ms: %zu of %zu (%.2f%%)\n", kFrameMs, over, width, overShare);
    if (v.size() > width) {
        // The dearest minute by wall time, for a machine whose load came and went.
        const size_t dear = HeaviestWindow(v, width, Wall);
        const Spread dearWall = SpreadOf(v, dear, width, Wall);
        std::printf("dearest minute (wall): frames %zu-%zu, mean %.2f ms, p99 %.2f, max %.2f, %zu over %.1f ms\n", dear,
                    dear + width - 1, dearWall.mean, dearWall.p99, dearWall.max, CountOver(v, dear, width), kFrameMs);
        const Spread all = SpreadOf(v, 0, v.size(), Wall);
        std::printf("whole mission: mean %.2f ms, p99 %.2f, max %.2f\n", all.mean, all.p99, all.max);
    }
    // The driver rasterises on threads that share the machine: its load decides much of the wall time.
    std::printf("threads at the end %d; load averages at the start %.2f, at the end %.2f (1 min), %ld cores\n",
                f.threads, f.loadStart, LoadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("goal 60 fps (minute's mean and p99 within %.1f ms): %s\n", kFrameMs, met ? "met" : "NOT met");
    return met;
}

int Fly(const std::string& code, bool brief) {
    testsupport::TempDir dir;
    playrun::PrepareFolder(dir, "at " + std::to_string(kFrameLimit + 100) + " quit\n");
    for (const auto& [name, value] : playrun::PlayEnvironment()) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (chdir(dir.Path().c_str()) != 0) {
        std::perror("chdir");
        return 2;
    }
    g_flight.code = code;
    g_flight.loadStart = LoadAverage();
    g_flight.samples.reserve(kFrameLimit);
    GameRootSetup setup = MakeGameSetup();
    setup.makeFirstScene = MakeMission;
    const int result = RunGame(setup, OnFrame);
    if (result != 0) {
        std::printf("%s: the game did not start (%d)\n", code.c_str(), result);
        return 2;
    }
    return Report(g_flight, brief) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    const bool brief = argc > 2 && std::strcmp(argv[2], "--brief") == 0;
    if (!all) {
        return Fly(argc > 1 ? argv[1] : kBusiest, brief);
    }
    // Each mission in a game of its own, as the player starts one.
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    int worst = 0;
    for (const char* code : kMissions) {
        std::fflush(stdout);
        const pid_t pid = fork();
        if (pid == 0) {
            execl(self.c_str(), self.c_str(), code, "--brief", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        worst = std::max(worst, WIFEXITED(status) ? WEXITSTATUS(status) : 2);
    }
    return worst;
}
