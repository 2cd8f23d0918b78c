// WorldHarness: a World started headless from a MissionSetup over a fixture data folder and stepped
// frame by frame with scripted input. Every world test drives its world through it.
//
// Use:
//     worldtest::WorldHarness h("basic");        // tests/world/fixtures/basic holds Data/...
//     MissionSetup setup = worldtest::BasicSetup(); // World.ndx, Player.ndx, Tutorial.ndx
//     ASSERT_TRUE(h.Start(setup));
//     h.Steps(25);                               // past the fade-in
//     h.Step({.pause = true});                   // one frame with Pause held
//     EXPECT_TRUE(h.Pause()->IsPaused());
//
// What it builds, as the game root would but without one: the engine on the recording graphics
// device (a window of 1024 by 768, views, draw list; no pixels), the settings with their defaults, a
// ResourceManager with its services, the collision manager, the effect manager and its sprite-frame
// host, the interference manager and the music player. The test process runs in the fixture folder
// while the harness lives (data files name paths like "Data/Mission/Tutorial.ndx"); the log goes to a
// temporary folder (LogText()).
//
// Input each frame: `FrameInput::bits` are the player's control bits, played by a ScriptedController
// that the harness installs in the controller task in place of the keyboard one; ok, cancel and pause
// are the menu keys held in that frame, seen by the pause task and the menus through a scripted input
// source. A key held in frame n and not in frame n-1 counts as pressed in frame n.
//
// Step() is one game frame as the world scene runs it: input, World::Update, World::Draw unless the
// world has finished, then the effects' update and draw and the engine frame (the draw list emptied).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/controller/ControlBits.h"
#include "framework/controller/InputSource.h"
#include "support/TempDir.h"
#include "world/core/World.h"
#include "world/core/WorldContext.h"
#include "world/core/WorldData.h"
#include "world/mission/MissionRecords.h"

class BgmPlayer;
class GameMenuEnvironment;
class CameraManager;
class ControllerManager;
class EffectManager;
class EffectSpriteFrameHost;
class EvaluationManager;
class InterfereManager;
class ResourceManager;
class ScriptedController;
class WorldPause;

namespace worldtest {

struct FrameInput {
    ControlBits bits = 0;  // the player's controls (framework/controller/ControlBits.h)
    bool ok = false;       // menu keys held in this frame
    bool cancel = false;
    bool pause = false;
};

// Keys held in this frame and the one before, answered in the input query modes.
class ScriptedInputSource : public InputSource {
public:
    void SetKeys(std::set<int> keys) {
        previous_ = std::move(current_);
        current_ = std::move(keys);
    }
    bool GetKey(int key, int mode) const override;
    bool HasPad(int) const override { return false; }
    bool GetPadButton(int, int, int) const override { return false; }
    float GetPadAxis(int, int, int) const override { return 0.0f; }

private:
    std::set<int> current_;
    std::set<int> previous_;
};

// The launch record of the fixture folders: Data/World/World.ndx, Data/Player/Player.ndx and
// Data/Mission/Tutorial.ndx, empty loadout.
MissionSetup BasicSetup();

// The fixture folder's path: tests/world/fixtures/<name>.
std::string FixtureFolder(const std::string& name);

class WorldHarness {
public:
    // fixture: a folder under tests/world/fixtures. With pixels the engine runs on the GL device
    // (the offscreen driver) instead of the recording one, so Snapshot() can read a picture back.
    explicit WorldHarness(const std::string& fixture, bool pixels = false);
    ~WorldHarness();
    WorldHarness(const WorldHarness&) = delete;
    WorldHarness& operator=(const WorldHarness&) = delete;

    // Loads the launch record's world file (false, nothing started, when it does not load), then
    // World::Start; with a started world the scripted controller replaces the keyboard one.
    bool Start(const MissionSetup& setup);
    // One frame.
    void Step(const FrameInput& input = FrameInput());
    void Steps(int frames, const FrameInput& input = FrameInput());
    // Frames stepped since Start.
    int GetFrame() const { return frame_; }

    // Deletes the world as its scene would; only the managers are left.
    void DestroyWorld() { world_.reset(); }

    World& GetWorld() { return *world_; }
    const WorldContext& GetContext() const { return context_; }
    ResourceManager& GetResources() { return *resources_; }
    EffectManager& GetEffects() { return *effects_; }
    const MissionSetup& GetSetup() const { return setup_; }
    WorldResource* GetWorldResource() const { return worldResource_; }

    // The core tasks, typed; null when absent.
    WorldPause* Pause() const;
    ControllerManager* Controllers() const;
    CameraManager* Cameras() const;
    EvaluationManager* Evaluation() const;

    // The log so far.
    std::string LogText() const;
    // The world drawn as it stands, read back from the main view as ARGB words, top row first
    // (1024 by 768); empty on the recording device.
    std::vector<uint32_t> Snapshot();

private:
    testsupport::TempDir dir_;
    std::string oldLog_;
    std::string oldFolder_;
    bool engine_ = false;
    ScriptedInputSource input_;
    ResourceManager* resources_ = nullptr;
    EffectManager* effects_ = nullptr;
    EffectSpriteFrameHost* effectHost_ = nullptr;
    InterfereManager* interfere_ = nullptr;
    BgmPlayer* music_ = nullptr;
    GameMenuEnvironment* menuEnvironment_ = nullptr;
    WorldContext context_;
    MissionSetup setup_;
    WorldResource* worldResource_ = nullptr;
    std::unique_ptr<World> world_;
    ScriptedController* controller_ = nullptr;  // owned by the controller task
    int frame_ = 0;
    bool pixels_ = false;
};

}  // namespace worldtest
