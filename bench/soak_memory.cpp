// Memory over a long play: the soak's scripted play (the pilot through menus and missions, pauses, a
// retire) for 100,000 frames in this build, headless and unpaced; prints the resident memory at the
// start, after the first mission, at its peak and at the end. Goal: no growth past the first mission (as
// missions end into the same scene, each visit at its lowest), under 150 MB. "--trace" also prints every
// scene change with its frame and, in a mission, its state now and then; "--play" plays as the
// play-through does (no pauses); a number sets the frames.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "e2e/PlayRun.h"
#include "framework/app/GameRoot.h"
#include "framework/scene/Scene.h"
#include "framework/scene/SceneManager.h"
#include "framework/state/StateMachine.h"
#include "frontend/app/GameMain.h"
#include "frontend/app/GameSetup.h"
#include "frontend/scene/WorldScene.h"
#include "support/TempDir.h"
#include "world/core/World.h"
#include "world/core/WorldPause.h"
#include "world/enemy/EnemyManager.h"
#include "world/event/EventManager.h"
#include "world/player/Player.h"
#include "world/unit/Unit.h"

namespace {

constexpr double kGoalMb = 150.0;
// Growth past the first mission that still counts as none: allocator slack, one more texture page.
constexpr double kSlackMb = 2.0;

// What the program's own allocations hold (in use, not the free space the allocator keeps).
double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The resident size, and the part of it that is pages of mapped files: the code of the program and its
// libraries, most of it the software renderer's compiler, whose pages come in as code first runs and
// depend on what the page cache holds. Both from one reading of /proc/self/status, in MB.
struct Resident {
    double total = 0.0;
    double files = 0.0;
};

Resident ReadResident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            r.total = std::atof(line.c_str() + 6) / 1024.0;
        } else if (line.rfind("RssFile:", 0) == 0) {
            r.files = std::atof(line.c_str() + 8) / 1024.0;
        }
    }
    return r;
}

double ResidentMb() {
    return ReadResident().total;
}

struct Watch {
    bool trace = false;
    std::string scene;
    std::string exitCode;  // of the mission being flown, once it is known
    bool paused = false;
    int worldsLeft = 0;  // missions ended so far
    double start = 0.0;
    double afterFirst = 0.0;  // as the first mission ended
    int afterFirstFrame = 0;
    double afterLast = 0.0;  // as the last mission ended
    int afterLastFrame = 0;
    std::string afterLastInto;
    // As missions ended, by the scene they ended into (a cleared mission into the result, the last one into
    // the ending, a retired one into the selection), which loads its own pictures: the first and the last.
    struct Ends {
        double first = 0.0;
        double firstFile = 0.0;  // of it, mapped files
        int firstFrame = 0;
        double last = 0.0;
        double lastFile = 0.0;
        int lastFrame = 0;
        int count = 0;
    };
    std::map<std::string, Ends> endsInto;
    // The visit to the scene a mission ended into that is under way: it counts at its lowest resident
    // size. The graphics driver renews its vertex storage behind the frames, 1 to 4 MB blocks at a time,
    // so any one frame may find a block or two in flight, and a single reading swings by megabytes from
    // run to run; what the scene holds at rest does not.
    Ends* visiting = nullptr;
    double visitLow = 0.0;
    double visitLowFile = 0.0;
    double peakPastFirst = 0.0;
    double last = 0.0;
    int lastFrame = 0;
};

Watch g_watch;

void EndVisit(Watch& w) {
    if (w.visiting == nullptr) {
        return;
    }
    Watch::Ends& ends = *w.visiting;
    if (ends.count == 1) {
        ends.first = w.visitLow;
        ends.firstFile = w.visitLowFile;
    }
    ends.last = w.visitLow;
    ends.lastFile = w.visitLowFile;
    w.visiting = nullptr;
}

bool OnFrame(int frame) {
    Watch& w = g_watch;
    GameRoot* root = GetGameRoot();
    Scene* current = root != nullptr ? root->GetSceneManager()->GetCurrent() : nullptr;
    const std::string scene = current != nullptr ? current->GetName().ToString() : "";
    if (scene == "World" && w.trace) {
        const World* world = static_cast<WorldScene*>(current)->GetWorld();
        if (world != nullptr && frame % 1200 == 0) {
            const EventManager* events = world->FindTask<EventManager>();
            const StateMachine* program = events != nullptr ? events->GetStateMachine() : nullptr;
            const EnemyManager* enemies = world->FindTask<EnemyManager>();
            const Player* player = world->FindTask<Player>();
            const Unit* craft = player != nullptr ? player->GetUnit() : nullptr;
            std::printf("frame %6d:   state %s, enemies %d, craft %s, resident %.1f MB, heap in use %.1f MB\n", frame,
                        program != nullptr ? program->GetStateName().ToString().c_str() : "-",
                        enemies != nullptr ? enemies->CountAlive() : -1,
                        craft != nullptr ? (std::to_string(static_cast<int>(craft->GetPosition().x)) + "," +
                                            std::to_string(static_cast<int>(craft->GetPosition().y)))
                                               .c_str()
                                         : "none",
                        ResidentMb(), HeapInUseMb());
        }
        if (world != nullptr && world->IsFinished()) {
            w.exitCode = world->GetExitCode().ToString();
        }
        const WorldPause* pause = world != nullptr ? world->FindTask<WorldPause>() : nullptr;
        const bool paused = pause != nullptr && pause->IsPaused();
        if (paused != w.paused) {
            std::printf("frame %6d: %s\n", frame, paused ? "paused" : "resumed");
            w.paused = paused;
        }
    }
    if (scene != w.scene) {
        EndVisit(w);
        // One reading for the scene change: the mission's end and the trace print the same instant.
        const Resident resident = ReadResident();
        if (w.trace && w.scene == "World") {
            std::printf("frame %6d: mission ended %s\n", frame, w.exitCode.c_str());
            w.exitCode.clear();
        }
        if (w.scene == "World") {
            ++w.worldsLeft;
            w.afterLast = resident.total;
            w.afterLastFrame = frame;
            w.afterLastInto = scene;
            if (w.worldsLeft == 1) {
                w.afterFirst = w.afterLast;
                w.afterFirstFrame = frame;
            }
            Watch::Ends& ends = w.endsInto[scene];
            if (ends.count++ == 0) {
                ends.firstFrame = frame;
            }
            ends.lastFrame = frame;
            w.visiting = &ends;
            w.visitLow = resident.total;
            w.visitLowFile = resident.files;
        }
        if (w.trace) {
            std::printf("frame %6d: %s (resident %.1f MB, of it mapped files %.1f MB; heap in use %.1f MB)\n", frame,
                        scene.c_str(), resident.total, resident.files, HeapInUseMb());
        }
        w.scene = scene;
    } else if (w.visiting != nullptr) {
        const Resident resident = ReadResident();
        if (resident.total < w.visitLow) {
            w.visitLow = resident.total;
            w.visitLowFile = resident.files;
        }
    }
    if (frame == 1) {
        w.start = ResidentMb();
    }
    if (frame % 500 == 0) {
        w.last = ResidentMb();
        w.lastFrame = frame;
        if (w.worldsLeft >= 1) {
            w.peakPastFirst = std::max(w.peakPastFirst, w.last);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Trace lines as they happen, also into a pipe.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    int frames = 100000;
    bool play = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0) {
            g_watch.trace = true;
        } else if (std::strcmp(argv[i], "--play") == 0) {
            play = true;
        } else {
            frames = std::max(1000, std::atoi(argv[i]));
        }
    }
    testsupport::TempDir dir;
    playrun::PrepareFolder(dir, play ? "at " + std::to_string(frames) + " quit\n"
                                     : playrun::SoakScript(frames, playrun::kSoakPauseFrom, playrun::kSoakRetireAt));
    for (const auto& [name, value] : playrun::PlayEnvironment()) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (chdir(dir.Path().c_str()) != 0) {
        std::perror("chdir");
        return 2;
    }
    const int code = RunGame(MakeGameSetup(), OnFrame);
    EndVisit(g_watch);
    const Watch& w = g_watch;
    // Compared where the flow is the same, as a mission ends into the same scene; a mission's own peak comes
    // and goes.
    double growth = 0.0;
    int compared = 0;
    for (const auto& [into, ends] : w.endsInto) {
        if (ends.count >= 2) {
            std::printf(
                "  missions ended into %s: %d; at its lowest, the first visit (from frame %d) %.1f MB, the last "
                "(from frame %d) %.1f MB; of it mapped files %.1f and %.1f MB\n",
                into.c_str(), ends.count, ends.firstFrame, ends.first, ends.lastFrame, ends.last, ends.firstFile,
                ends.lastFile);
            growth = compared++ == 0 ? ends.last - ends.first : std::max(growth, ends.last - ends.first);
        }
    }
    const double peak = std::max(w.peakPastFirst, w.afterLast);
    std::printf(
        "resident: start %.1f MB; as the first mission ended (frame %d) %.1f MB, as the last did (frame %d, %d "
        "missions, into %s) %.1f MB; peak past the first %.1f MB; end (frame %d) %.1f MB\n",
        w.start, w.afterFirstFrame, w.afterFirst, w.afterLastFrame, w.worldsLeft, w.afterLastInto.c_str(), w.afterLast,
        peak, w.lastFrame, w.last);
    const bool met = code == 0 && compared >= 1 && growth <= kSlackMb && peak < kGoalMb;
    std::printf(
        "growth past the first mission %.1f MB, the most between a first and a last mission ending into the same "
        "scene (goal: none, %.0f MB slack); peak %.1f MB (goal under %.0f MB): "
        "%s\n",
        growth, kSlackMb, peak, kGoalMb, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
