// WorldHarness: the game root's managers without a game root, a world over them, scripted frames.
#include "world/support/WorldHarness.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/Ownership.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/input/InputMode.h"
#include "engine/sound/Sound.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "framework/collide/CollideManager.h"
#include "framework/config/Config.h"
#include "framework/controller/ScriptedController.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectResource.h"
#include "framework/effect/EffectSpriteFrameHost.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/menu/GameMenuEnvironment.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/BgmPlayer.h"
#include "framework/spriteframe/SpriteFrameHosts.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "platform/graphics.h"
#include "platform/graphics/null.h"
#include "world/camera/CameraManager.h"
#include "world/core/ControllerManager.h"
#include "world/core/WorldData.h"
#include "world/core/WorldPause.h"
#include "world/evaluation/EvaluationManager.h"

namespace worldtest {

// Builds the managers in the order of their dependence, hands them to a World through one context,
// and drives that world frame by frame. Start loads the world's resource and installs the scripted
// controller, and Step then feeds it bits while menu keys travel through the input source. Key
// queries compare the key sets of two successive frames, so SetKeys has to run once per frame. The
// constructor changes process-wide state, namely the log path, the working folder, the settings
// and the input source, and the destructor puts it back or clears it, so two harnesses must not
// live at once.
bool ScriptedInputSource::GetKey(int key, int mode) const {
    const bool now = current_.count(key) != 0;
    const bool before = previous_.count(key) != 0;
    return Tolm::CheckInputMode(now, before, now ? 1 : 0, mode);
}

// The paths are relative and resolve against the fixture folder, which the constructor makes the
// working folder.
MissionSetup BasicSetup() {
    MissionSetup setup;
    setup.worldPath = "Data/World/World.ndx";
    setup.playerPath = "Data/Player/Player.ndx";
    setup.missionPath = "Data/Mission/Tutorial.ndx";
    return setup;
}

// The constructor calls this while standing in the temporary folder, so the source folder macro
// has to be an absolute path.
std::string FixtureFolder(const std::string& name) {
    return std::string(VESKARO_SOURCE_DIR) + "/tests/world/fixtures/" + name;
}

// The old log path is taken in the initialiser list because the body replaces it.
WorldHarness::WorldHarness(const std::string& fixture, bool pixels) : oldLog_(Tolm::GetLogPath()), pixels_(pixels) {
    oldFolder_ = std::filesystem::current_path();
    Tolm::SetLogPath((dir_ / "Log.txt").c_str());
    // The engine on the recording device (a window, views and a draw list, no pixels), or on GL.
    platform::UseRecordingBackend(!pixels);
    Tolm::WindowDesc desc;
    desc.title = "world test";
    desc.width = 1024.0f;
    desc.height = 768.0f;
    // The backend is chosen before this call so that the engine starts on it. The result is kept
    // because the destructor may only destroy an engine that was created, and the rest of the
    // constructor runs either way.
    engine_ = Tolm::System::Create(&desc);
    if (engine_) {
        platform::PinGraphicsDriver();
    }
    // The settings' defaults: no "Config.xml" in the temporary folder.
    std::filesystem::current_path(dir_.Path());
    // Any settings left in the process are dropped first, so that the new ones start from the
    // defaults.
    DestroyConfig();
    CreateConfig();
    SetInputSource(&input_);

    // The game root's order.
    resources_ = new ResourceManager;
    CreateCollideManager();
    effects_ = new EffectManager;
    effectHost_ = new EffectSpriteFrameHost(effects_);
    // The two managers need each other: the interference manager takes the effects on
    // construction, and the setter on the next line closes the circle.
    interfere_ = new InterfereManager(effects_, resources_);
    effects_->SetInterfereManager(interfere_);
    music_ = new BgmPlayer(resources_, Tolm::System::GetSoundManager());
    // Menus read the scripted input source through the game's own environment.
    menuEnvironment_ = new GameMenuEnvironment(music_);
    ResourceServices services;
    services.menuEnvironment = menuEnvironment_;
    services.effects = effects_;
    services.effectHost = effectHost_;
    services.soundHost = &EngineSpriteFrameSounds();
    services.interfere = interfere_;
    // Handed over only now, when all the objects named in the services exist.
    resources_->SetServices(services);

    // The context names the same instances as the services, so what the resources create and what
    // the world runs share one effect manager and one interference manager.
    context_.resources = resources_;
    context_.effects = effects_;
    context_.interfere = interfere_;
    context_.music = music_;
    context_.sound = Tolm::System::GetSoundManager();
    context_.collide = GetCollideManager();
    context_.effectHost = effectHost_;
    context_.soundHost = &EngineSpriteFrameSounds();
    context_.window = Tolm::System::GetWindow();
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    context_.views = graphics != nullptr ? graphics->GetViewManager() : nullptr;

    // The world is built, and later loads its data, from the fixture folder and no longer from the
    // temporary one.
    std::filesystem::current_path(FixtureFolder(fixture));
    world_ = std::make_unique<World>(context_);
}

WorldHarness::~WorldHarness() {
    // The world scene's teardown, then the game root's.
    effects_->Clear();
    // The world goes before its resource, because it was started with the data that the resource
    // owns.
    world_.reset();
    if (worldResource_ != nullptr) {
        worldResource_->Release();
    }
    // A second clearing catches effects that the world's own teardown may have left, while the
    // managers they use are still there.
    effects_->Clear();
    // Empty services take away the pointers to the objects deleted below, since the resource
    // manager outlives them.
    resources_->SetServices(ResourceServices());
    interfere_->Release();
    Tolm::SafeDelete(interfere_);
    Tolm::SafeDelete(effects_);
    Tolm::SafeDelete(effectHost_);
    Tolm::SafeDelete(menuEnvironment_);
    Tolm::SafeDelete(music_);
    DestroyCollideManager();
    Tolm::SafeDelete(resources_);
    // The source is a member of this object and must not stay registered after it.
    SetInputSource(nullptr);
    DestroyConfig();
    if (engine_) {
        Tolm::System::Destroy();
    }
    platform::UseRecordingBackend(false);
    std::filesystem::current_path(oldFolder_);
    // Members are destroyed after this body, so the log has left the temporary folder before that
    // folder goes.
    Tolm::SetLogPath(oldLog_.c_str());
}

// May be called again, in which case the previous world resource is released first. It needs
// world_, so it must not follow DestroyWorld.
bool WorldHarness::Start(const MissionSetup& setup) {
    // A copy is kept because the world receives a pointer to the setup, and the caller's record
    // may be a temporary.
    setup_ = setup;
    if (worldResource_ != nullptr) {
        worldResource_->Release();
    }
    // The leading :: picks the free function, which the member of the same name would otherwise
    // hide.
    worldResource_ = ::GetWorldResource(*resources_, setup_.worldPath.c_str());
    if (worldResource_ == nullptr) {
        return false;
    }
    frame_ = 0;
    if (!world_->Start(worldResource_->Get(), &setup_)) {
        return false;
    }
    if (ControllerManager* controllers = Controllers()) {
        auto scripted = std::make_unique<ScriptedController>();
        // The plain pointer is taken before the move, after which the controller task owns the
        // object.
        controller_ = scripted.get();
        controllers->SetController(std::move(scripted));
    }
    return true;
}

void WorldHarness::Step(const FrameInput& input) {
    if (world_ == nullptr) {
        return;
    }
    const Config* config = GetConfig();
    const ControllerConfig& record = config->GetController(0);
    std::set<int> keys;
    if (input.ok) {
        keys.insert(record.menuKeys[kMenuOk]);
    }
    if (input.cancel) {
        keys.insert(record.menuKeys[kMenuCancel]);
    }
    if (input.pause) {
        keys.insert(record.menuKeys[kMenuPause]);
    }
    // Called even with no keys, because the shift from current to previous is what ends a press:
    // Pause held in frame 3 and not in 4 reads as released in 4.
    input_.SetKeys(std::move(keys));
    // The stored pointer does not own the controller, so it is compared with the installed one
    // before use, and bits are dropped if another has taken its place.
    if (controller_ != nullptr && Controllers() != nullptr && Controllers()->GetController() == controller_) {
        controller_->Append(input.bits);
    }

    world_->Update();
    // Asked after the update, since that update may be the one that finishes the world.
    if (!world_->IsFinished()) {
        world_->Draw();
    }
    effects_->Update();
    effects_->Draw();
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        graphics->Frame();
    }
    ++frame_;
}

// The same input is held throughout, so a menu key counts as pressed in the first of these frames
// only. To press it twice, put a step without it in between.
void WorldHarness::Steps(int frames, const FrameInput& input) {
    for (int i = 0; i < frames; ++i) {
        Step(input);
    }
}

// This lookup and the three below also give null after DestroyWorld, not only when the task is
// absent.
WorldPause* WorldHarness::Pause() const {
    return world_ != nullptr ? world_->FindTask<WorldPause>() : nullptr;
}

ControllerManager* WorldHarness::Controllers() const {
    return world_ != nullptr ? world_->FindTask<ControllerManager>() : nullptr;
}

CameraManager* WorldHarness::Cameras() const {
    return world_ != nullptr ? world_->FindTask<CameraManager>() : nullptr;
}

EvaluationManager* WorldHarness::Evaluation() const {
    return world_ != nullptr ? world_->FindTask<EvaluationManager>() : nullptr;
}

std::string WorldHarness::LogText() const {
    return testsupport::ReadFileBytes(dir_ / "Log.txt");
}

std::vector<uint32_t> WorldHarness::Snapshot() {
    std::vector<uint32_t> out;
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    if (!pixels_ || graphics == nullptr || world_ == nullptr) {
        return out;
    }
    // Step empties the draw list at its end, so the scene is drawn anew here, without an update,
    // and rendered before the pixels are read.
    world_->Draw();
    effects_->Draw();
    graphics->Render();
    Tolm::GraphicsDevice* device = graphics->GetDevice();
    int width = 0;
    int height = 0;
    if (device == nullptr || !device->ReadPixels(device->GetBackBuffer(), &out, &width, &height)) {
        // A failed read may have filled part of the buffer, so it is emptied and the caller has
        // one sign of failure to test.
        out.clear();
    }
    return out;
}

}  // namespace worldtest
