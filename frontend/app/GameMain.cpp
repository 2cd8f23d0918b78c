// RunGame: opens the log, starts the engine, runs the main loop, tears down.
#include "frontend/app/GameMain.h"

#include <memory>

#include "engine/system/LocalTime.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/Texts.h"
#include "framework/app/CrashReport.h"
#include "framework/app/GameRoot.h"
#include "framework/app/Texts.h"
#include "framework/config/Config.h"
#include "frontend/app/Autopilot.h"
#include "platform/input/pilot.h"
#include "platform/memory.h"

namespace {

constexpr const char* kLogFile = "Log.txt";
constexpr const char* kTitle = "VESKARO";
constexpr int kVersion = 1;
constexpr float kWidth = 1024.0f;
constexpr float kHeight = 768.0f;

void DumpToGameRoot(const char* folder) {
    if (GameRoot* root = GetGameRoot()) {
        root->DumpCrash(folder);
    }
}

}  // namespace

int RunGame(const GameRootSetup& setup, FramePresented framePresented) {
    platform::PrepareHeap();
    Tolm::SetLogPath(kLogFile);
    Tolm::LocalTime now = Tolm::GetLocalTime();
    Tolm::WriteLog(apptext::BannerStart, kTitle);
    Tolm::WriteLog(apptext::BannerVersion, kVersion, __DATE__, __TIME__);
    Tolm::WriteLog(apptext::BannerTime, now.year, now.month, now.day, now.hour, now.minute, now.second);
    Tolm::WriteLog("%s", Tolm::text::Dash40);

    // End-to-end runs fly the game themselves through the scripted input.
    std::unique_ptr<Autopilot> pilot = Autopilot::FromEnvironment();
    platform::SetInputPilot(pilot.get());

    // Before the engine: the window needs the full-screen flag. A missing
    // "Config.xml" leaves the defaults.
    CreateConfig();

    Tolm::WindowDesc desc;
    desc.title = kTitle;
    desc.width = kWidth;
    desc.height = kHeight;
    desc.fullScreen = GetConfig()->IsFullScreen();
    desc.icon = 100;
    desc.smallIcon = 101;
    desc.cursor = 102;

    // A failed engine start is an error for whoever started the game.
    int exitCode = 1;
    if (Tolm::System::Create(&desc)) {
        exitCode = 0;
        crashreport::SetDumpTarget(DumpToGameRoot);
        crashreport::Install(kTitle);
        GetConfig()->Apply();
        CreateGameRoot(setup);
        // The engine frame draws what the game frame before it queued.
        int frame = 0;
        while (GameRoot* root = GetGameRoot()) {
            if (!Tolm::System::Update()) {
                break;
            }
            if (framePresented != nullptr && !framePresented(++frame)) {
                break;
            }
            root->Frame();
            if (root->IsQuitRequested()) {
                break;
            }
        }
        DestroyGameRoot();
        crashreport::Remove();
    }

    // Never written back.
    DestroyConfig();
    Tolm::System::Destroy();
    platform::SetInputPilot(nullptr);
    Tolm::WriteLog(apptext::BannerEnd, kTitle);
    return exitCode;
}
