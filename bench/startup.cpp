// Start-up time: from process start to the first presented frame of the opening, and to the first presented
// frame of a mission (the game set up to start straight into the tutorial). Each run starts this program
// again as a game in a fresh folder with the repository's Data/, headless; prints the least and the median
// of several runs. Goal: a median under 300 ms each (the least alone hides what a busy machine adds to
// most starts).
#include <SDL.h>
#include <epoxy/gl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/scene/SceneManager.h"
#include "frontend/app/GameMain.h"
#include "frontend/app/GameSetup.h"
#include "frontend/scene/MenuScene.h"
#include "frontend/scene/WorldScene.h"
#include "platform/backend.h"

namespace {

constexpr int kRuns = 7;
constexpr double kGoalMs = 300.0;

uint64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

// The child's side: where its times go, and the scene it is to reach.
int g_report = -1;
bool g_mission = false;

void Report(uint64_t ns) {
    if (write(g_report, &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns)) {
        _exit(3);
    }
}

// The first scene is entered and drawn in the first game frame; the engine frame after it presents it.
// A mission that could not start reports no time: the scene left for selection at once.
bool FramePresented(int frame) {
    if (frame < 2) {
        return true;
    }
    // Headless, the window is a pixel buffer whose swap waits for nothing: the frame is there once the
    // driver has drawn it, as a window's swap would wait for it.
    if (SDL_GL_GetCurrentContext() != nullptr) {
        glFinish();
    }
    const uint64_t now = NowNs();
    bool reached = true;
    if (g_mission) {
        GameRoot* root = GetGameRoot();
        Scene* scene = root != nullptr ? root->GetSceneManager()->GetCurrent() : nullptr;
        auto* world = dynamic_cast<WorldScene*>(scene);
        reached = world != nullptr && world->GetWorld() != nullptr && !world->GetWorld()->GetTasks().empty();
    }
    Report(reached ? now : 0);
    return false;
}

// The launch record the title scene gives the tutorial.
struct TitleLaunch : MenuScene {
    static MissionSetup Tutorial() { return TutorialSetup(); }
};

Scene* MakeTutorial() {
    return new WorldScene(TitleLaunch::Tutorial());
}

int RunChild(const char* what, int fd) {
    const uint64_t entered = NowNs();
    g_report = fd;
    Report(entered);
    GameRootSetup setup = MakeGameSetup();
    g_mission = std::strcmp(what, "mission") == 0;
    if (g_mission) {
        setup.makeFirstScene = MakeTutorial;
    }
    return RunGame(setup, FramePresented);
}

struct Times {
    std::vector<double> toMain;
    std::vector<double> toFrame;
};

// One run in a fresh folder: false when the game did not get to its frame.
bool RunOnce(const char* self, const char* what, Times& times) {
    char name[] = "/tmp/veskaro-startup-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        return false;
    }
    const std::filesystem::path folder = name;
    const std::filesystem::path source = VESKARO_SOURCE_DIR;
    std::error_code ec;
    std::filesystem::create_directory_symlink(source / "Data", folder / "Data", ec);
    std::filesystem::copy_file(source / "Config.xml", folder / "Config.xml", ec);
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    const uint64_t start = NowNs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (chdir(name) != 0) {
            _exit(127);
        }
        // The sound libraries talk about the missing sound card.
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr); quiet == nullptr) {
            _exit(127);
        }
        const std::string fd = std::to_string(fds[1]);
        execl(self, self, "--child", what, fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    uint64_t stamps[2] = {};
    size_t got = 0;
    while (got < sizeof stamps) {
        const ssize_t n = read(fds[0], reinterpret_cast<char*>(stamps) + got, sizeof stamps - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(folder, ec);
    if (got != sizeof stamps || stamps[1] == 0 || !WIFEXITED(status)) {
        return false;
    }
    times.toMain.push_back(static_cast<double>(stamps[0] - start) / 1e6);
    times.toFrame.push_back(static_cast<double>(stamps[1] - start) / 1e6);
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double Least(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(argv[2], std::atoi(argv[3]));
    }
    // No display or sound card needed; the figures are the machine's own start-up work.
    setenv(platform::kBackendVariable, "headless", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    signal(SIGPIPE, SIG_IGN);
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    bool allMet = true;
    for (const char* what : {"opening", "mission"}) {
        Times times;
        for (int i = 0; i < kRuns; ++i) {
            if (!RunOnce(self.c_str(), what, times)) {
                std::printf("%-8s run %d did not reach its first frame\n", what, i + 1);
            }
        }
        const double least = Least(times.toFrame);
        const double median = Median(times.toFrame);
        const bool met = !times.toFrame.empty() && median < kGoalMs;
        allMet = allMet && met;
        std::printf(
            "%-8s first frame: least %7.1f ms, median %7.1f ms (to main: least %5.1f ms) over %zu runs; goal "
            "%.0f ms: %s\n",
            what, least, median, Least(times.toMain), times.toFrame.size(), kGoalMs, met ? "met" : "NOT met");
    }
    return allMet ? 0 : 1;
}
