// WorldScene: the world built from the game root's managers, its frames, and the way out: result, ending or selection.
#include "frontend/scene/WorldScene.h"

#include "engine/graphics/Graphics.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "framework/app/GameRoot.h"
#include "framework/collide/CollideManager.h"
#include "framework/effect/EffectManager.h"
#include "framework/resource/ResourceManager.h"
#include "frontend/mission_list/MissionList.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/scene/EndingScene.h"
#include "frontend/scene/ResultScene.h"
#include "frontend/scene/SelectScene.h"
#include "frontend/scene/Texts.h"

namespace {

// The world reaches the game's managers through this alone.
WorldContext MakeContext(GameRoot& root) {
    WorldContext context;
    context.resources = root.GetResourceManager();
    context.effects = root.GetEffectManager();
    context.interfere = root.GetInterfereManager();
    context.music = root.GetBgmPlayer();
    context.sound = Tolm::System::GetSoundManager();
    context.collide = GetCollideManager();
    // The two hosts come from the resource manager's services, so without a manager they keep the
    // context's own defaults.
    if (context.resources != nullptr) {
        context.effectHost = context.resources->GetServices().effectHost;
        context.soundHost = context.resources->GetServices().soundHost;
    }
    context.window = Tolm::System::GetWindow();
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    context.views = graphics != nullptr ? graphics->GetViewManager() : nullptr;
    return context;
}

}  // namespace

WorldScene::WorldScene(const MissionSetup& setup) : Scene("World") {
    setup_.worldPath = setup.worldPath;
    setup_.playerPath = setup.playerPath;
    setup_.loadout.Assign(setup.loadout);
    setup_.missionPath = setup.missionPath;
    setup_.last = setup.last;
}

WorldScene::~WorldScene() {
    // The world was started on the data inside resource_, so it must go before the release.
    // Resetting it here also ends it before setup_, which is declared later and would otherwise be
    // destroyed first while the world still reads it.
    world_.reset();
    if (resource_ != nullptr) {
        resource_->Release();
        resource_ = nullptr;
    }
}

void WorldScene::ClearEffects() {
    GameRoot* root = GetGameRoot();
    if (EffectManager* effects = root != nullptr ? root->GetEffectManager() : nullptr) {
        effects->Clear();
    }
}

void WorldScene::Enter(Scene* /*previous*/) {
    GameRoot* root = GetGameRoot();
    // A second entry starts afresh: the old world goes before the resource it was built on, as in
    // the destructor.
    world_.reset();
    if (resource_ != nullptr) {
        resource_->Release();
        resource_ = nullptr;
    }
    leaving_ = false;
    ResourceManager* resources = root != nullptr ? root->GetResourceManager() : nullptr;
    resource_ = resources != nullptr ? GetWorldResource(*resources, setup_.worldPath.c_str()) : nullptr;
    bool started = false;
    // A missing root gives no manager and so no resource, which is why root can be dereferenced
    // inside this branch.
    if (resource_ != nullptr && resource_->Get() != nullptr) {
        world_ = std::make_unique<World>(MakeContext(*root));
        started = world_->Start(resource_->Get(), &setup_);
    }
    if (!started) {
        // Without a world file or a mission that can be flown there is nothing to play.
        Tolm::WriteLog(scenetext::WorldStartFailed, setup_.missionPath.c_str());
        world_.reset();
        ClearEffects();
        // Update does nothing from here on, so the change to selection is requested once.
        leaving_ = true;
        Change(new SelectScene);
    }
}

void WorldScene::Update() {
    // Once a change of scene has been requested, further updates must not step the world or store
    // the result a second time.
    if (world_ == nullptr || leaving_) {
        return;
    }
    world_->Update();
    if (!world_->IsFinished()) {
        world_->Draw();
        return;
    }
    leaving_ = true;
    // Only the effects go here; the world stays alive because its exit code and evaluation are
    // still to be read.
    ClearEffects();
    const Tolm::NameKey code = world_->GetExitCode();
    // Any other exit code, such as that of an abandoned mission, leads back to selection with no
    // result stored.
    if (!code.EqualsString("Clear") && !code.EqualsString("GameOver")) {
        Change(new SelectScene);
        return;
    }
    StoreResult(code);
}

void WorldScene::StoreResult(const Tolm::NameKey& exitCode) {
    MissionResult result;
    const Tolm::NameKey mission = MissionKeyOfPath(setup_.missionPath);
    const bool cleared = exitCode.EqualsString("Clear");
    world_->FillEvaluation(&result.evaluation, cleared);
    result.missionPath = setup_.missionPath;
    result.cleared = cleared;
    // Both are needed: losing the last mission (last true, cleared false) still leads to the
    // result scene.
    result.goToEnding = setup_.last && cleared;
    GameRoot* root = GetGameRoot();
    // Without save data the result is still shown, just not recorded. Save comes last so that it
    // includes the result just added.
    if (SaveData* save = root != nullptr ? root->GetSaveData() : nullptr) {
        save->ComputeMedals(result, mission);
        save->AddResult(mission, result);
        save->Save();
    }
    if (result.goToEnding) {
        Change(new EndingScene(result));
    } else {
        Change(new ResultScene(result));
    }
}
