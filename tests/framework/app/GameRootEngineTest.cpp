// The game root on a running engine: sound effects end at a switch, music goes on, teardown is clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/graphics/Graphics.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "framework/app/EngineOnRecording.h"
#include "framework/app/GameRoot.h"
#include "framework/collide/CollideManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/SoundResource.h"
#include "framework/scene/BgmPlayer.h"
#include "framework/scene/RecordingSound.h"
#include "framework/scene/Scene.h"
#include "support/TempDir.h"

namespace {

// Runs the game root on a started engine with a recording sound device and follows two scenes
// through a switch, a quit and the teardown. The first scene starts music and a looping shot and
// changes to the second, which notes what it finds on entry and then quits. The scenes report
// through one World reached by a global pointer, so the order of events can be compared as a list.
// A second test checks that resources hear of device resets while the root lives.
struct World {
    std::string folder;
    // Does not keep the sound alive; it tests false once the sound is gone, which is how the
    // second scene learns about the shot.
    Tolm::WeakHandle<Tolm::Sound> shot;
    std::vector<std::string> events;
};
// Set only while a test runs. The scenes are made without arguments, so this is their way to the
// test's data.
World* g_world = nullptr;

std::string DataPath(const char* name) {
    return g_world->folder + "/" + name;
}

// The second scene: finds the first one's shot gone and its music on, then quits.
class QuietScene : public Scene {
public:
    QuietScene() : Scene("Quiet") {}
    void Enter(Scene* previous) override {
        // Reads the name of the scene being left, so that scene must not be deleted until Enter
        // has returned.
        g_world->events.push_back(std::string("enter from ") + previous->GetName().ToString());
        g_world->events.push_back(g_world->shot ? "shot playing" : "shot gone");
        Tolm::Sound* music = GetGameRoot()->GetBgmPlayer()->GetSound();
        g_world->events.push_back(music != nullptr && music->GetState() == Tolm::Sound::kStatePlaying ? "music playing"
                                                                                                      : "music gone");
        // A sound of its own, stopped by the shutdown.
        sounds_.Add(DataPath("Data/Sound/Beep.wav").c_str(), GetGameRoot()->GetResourceManager());
        // Played looping, so it cannot run out by itself and is still there when the test counts
        // the sounds.
        Tolm::System::GetSoundManager()->Play(sounds_.FindPayload("Beep"), Tolm::kSoundCategoryEffect, true, 1.0f);
    }
    // Asks to quit on its first update. The scene stays current afterwards, so its beep is still
    // held after the frame loop.
    void Update() override { Quit(); }

private:
    SoundContainer sounds_;
};

// The first scene: music and a looping shot, then on to the next scene.
class NoisyScene : public Scene {
public:
    NoisyScene() : Scene("Noisy") {}
    // Written from the destructor, so the event list shows when the scene is deleted and not just
    // when it is left.
    ~NoisyScene() override { g_world->events.push_back("noisy deleted"); }
    void Enter(Scene*) override {
        GetGameRoot()->GetBgmPlayer()->Play(DataPath("Data/Bgm/Title.wav").c_str(), 0.5f);
        sounds_.Add(DataPath("Data/Sound/Shot.wav").c_str(), GetGameRoot()->GetResourceManager());
        // The handle lives in World and not in the scene, so it can still be asked after this
        // scene is gone.
        g_world->shot.Link(
            Tolm::System::GetSoundManager()->Play(sounds_.FindPayload("Shot"), Tolm::kSoundCategoryEffect, true, 1.0f));
    }
    void Update() override {
        if (!changed_) {
            // Makes sure the change is requested once, however often Update is called before the
            // switch happens.
            changed_ = true;
            Change(new QuietScene);
        }
    }

private:
    SoundContainer sounds_;
    bool changed_ = false;
};

struct DeviceSpy : Resource {
    static constexpr ResourceType kKind = ResourceType::Texture;
    // Succeeds without touching a file, so the name "Spy" needs nothing on disk behind it.
    bool Load(const char*, ResourceManager&) override { return true; }
    void OnDeviceLost() override { ++lost; }
    void OnDeviceReset() override { ++reset; }
    int lost = 0;
    int reset = 0;
};

// A plain function, so the root can be given a way to make its first scene instead of a finished
// one.
Scene* MakeNoisy() {
    return new NoisyScene;
}

class GameRootEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "Data/Sound");
        std::filesystem::create_directories(dir_ / "Data/Bgm");
        for (const char* name : {"Data/Sound/Shot.wav", "Data/Sound/Beep.wav", "Data/Bgm/Title.wav"}) {
            // All three files hold the same bytes; the tests tell them apart by name alone.
            testsupport::WriteFileBytes(dir_ / name, soundspy::Wave());
        }
        ASSERT_TRUE(frameworktest::StartEngine(dir_ / "Log.txt"));
        // Needs the running engine's sound manager. The device writes to device_, a member that
        // outlives the engine because TearDown stops it first.
        Tolm::System::GetSoundManager()->InitWithDevice(new soundspy::RecordingDevice(&device_));
        world_.folder = dir_.Path();
        g_world = &world_;
    }
    void TearDown() override {
        // First, while g_world is still set, since scene destructors write to it, and while the
        // engine still runs for the sounds to be stopped on. The tests have already destroyed the
        // root by then, so a second call has to do nothing.
        DestroyGameRoot();
        g_world = nullptr;
        frameworktest::StopEngine();
    }

    testsupport::TempDir dir_;
    soundspy::DeviceLog device_;
    World world_;
};

}  // namespace

TEST_F(GameRootEngineTest, SwitchEndsSoundEffectsButNotMusicAndQuitTearsDownCleanly) {
    CreateGameRoot({MakeNoisy});
    ResourceManager* resources = GetGameRoot()->GetResourceManager();
    // Capped at ten frames, so scenes that never reach the quit make the assertion below fail
    // instead of hanging the test.
    for (int frame = 0; frame < 10 && !GetGameRoot()->IsQuitRequested(); ++frame) {
        ASSERT_TRUE(Tolm::System::Update());
        GetGameRoot()->Frame();
    }
    ASSERT_TRUE(GetGameRoot()->IsQuitRequested());
    // The shot has ended before the second scene is entered, and the first scene is deleted only
    // after that Enter.
    EXPECT_EQ(world_.events,
              (std::vector<std::string>{"enter from Noisy", "shot gone", "music playing", "noisy deleted"}));
    // The first scene's shot file went with it; music and the beep are still held.
    EXPECT_EQ(resources->Count(ResourceType::Sound), 2u);
    EXPECT_EQ(Tolm::System::GetSoundManager()->GetSoundCount(), 2u);

    // Quitting mid-scene: every sound stops, every resource goes.
    DestroyGameRoot();
    // The engine is still running here, so its sound manager can be asked what the root left
    // behind.
    EXPECT_EQ(GetGameRoot(), nullptr);
    EXPECT_EQ(GetCollideManager(), nullptr);
    EXPECT_EQ(Tolm::System::GetSoundManager()->GetSoundCount(), 0u);
    // Nothing made on the recording device may be left once the root is gone.
    EXPECT_EQ(device_.alive, 0);
}

TEST_F(GameRootEngineTest, ResourcesFollowDeviceResetsWhileTheRootLives) {
    // Started without any scene: this test needs only the root's resource manager.
    CreateGameRoot();
    DeviceSpy* spy = GetGameRoot()->GetResourceManager()->GetResource<DeviceSpy>("Spy");
    ASSERT_TRUE(Tolm::System::GetGraphics()->Reset());
    // One reset tells the resource exactly once that the device is lost and once that it is back.
    EXPECT_EQ(spy->lost, 1);
    EXPECT_EQ(spy->reset, 1);
    // Gives back the hold taken by GetResource. The pointer must not be used from here on.
    spy->Release();
    DestroyGameRoot();
    // Left as a listener, it is gone from the list: a reset now touches nothing freed.
    EXPECT_TRUE(Tolm::System::GetGraphics()->Reset());
}
