// The game root's start-up order, its frame and its teardown order.
#include "framework/app/GameRoot.h"

#include "engine/core/Ownership.h"
#include "engine/graphics/Graphics.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/System.h"
#include "framework/collide/CollideManager.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectSpriteFrameHost.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/menu/GameMenuEnvironment.h"
#include "framework/menu/MenuColorDialog.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/BgmPlayer.h"
#include "framework/scene/EmptyScene.h"
#include "framework/scene/Scene.h"
#include "framework/spriteframe/SpriteFrameHosts.h"

namespace {
GameRoot* g_gameRoot = nullptr;
}

void CreateGameRoot(const GameRootSetup& setup) {
    if (g_gameRoot != nullptr) {
        return;
    }
    // Stored before Init, so the managers can reach the root while they start.
    g_gameRoot = new GameRoot;
    g_gameRoot->Init(setup);
}

GameRoot* GetGameRoot() {
    return g_gameRoot;
}

void DestroyGameRoot() {
    GameRoot* root = g_gameRoot;
    delete root;
    g_gameRoot = nullptr;
}

void GameRoot::Init(const GameRootSetup& setup) {
    setup_ = setup;
    // 1. Resources first: everything after may load some. The second reset
    // listener, after the engine's views.
    resources_ = new ResourceManager;
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        graphics->AddResetListener(resources_);
    }
    // 2. The collision manager.
    CreateCollideManager();
    // 3. Effects; sprite-frame bones and menus start theirs here too.
    effects_ = new EffectManager;
    effectHost_ = new EffectSpriteFrameHost(effects_);
    // 4. Interference; the world loads its table.
    interfere_ = new InterfereManager(effects_, resources_);
    effects_->SetInterfereManager(interfere_);
    // 5. The music player; menus play theirs through it.
    bgm_ = new BgmPlayer(resources_, Tolm::System::GetSoundManager());
    menuEnvironment_ = new GameMenuEnvironment(bgm_);
    colorDialog_ = new MenuColorDialog(*menuEnvironment_);
    // Everything loaded through the resources reaches the managers this way.
    ResourceServices services;
    services.effects = effects_;
    services.effectHost = effectHost_;
    services.soundHost = &EngineSpriteFrameSounds();
    services.interfere = interfere_;
    services.menuEnvironment = menuEnvironment_;
    services.colorPicker = colorDialog_;
    resources_->SetServices(services);
    // 6. The scene manager; a switch asks this root to clear sounds and effects.
    scenes_ = new SceneManager(this);
    // 7. A missing or unreadable save file leaves a new game.
    if (setup_.loadSaveData != nullptr) {
        saveData_ = setup_.loadSaveData();
    }
    // 8. Queued only: the first scene enters at the first game frame.
    Scene* first = setup_.makeFirstScene != nullptr ? setup_.makeFirstScene() : nullptr;
    scenes_->SetNext(first != nullptr ? first : new EmptyScene);
}

GameRoot::~GameRoot() {
    // Member order would be wrong: every step is spelled out.
    // 1. Resets no longer reach the resources.
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        graphics->RemoveResetListener(resources_);
    }
    // 2. Every sound stops and goes, music too.
    if (Tolm::SoundManager* sound = Tolm::System::GetSoundManager()) {
        sound->DeleteAllSounds();
    }
    // 3. Effects read their scenes' files: clear them while those still exist.
    ClearEffects();
    Tolm::SafeDelete(scenes_);
    // Nothing plays any more: loaded data no longer reaches the managers that go next.
    resources_->SetServices(ResourceServices());
    // 4. Interference releases its table.
    interfere_->Release();
    Tolm::SafeDelete(interfere_);
    // 5. Effects; bones and files no longer reach them.
    Tolm::SafeDelete(effects_);
    Tolm::SafeDelete(effectHost_);
    // 6. Its music is stopped and released; menus played theirs through it.
    Tolm::SafeDelete(colorDialog_);
    Tolm::SafeDelete(menuEnvironment_);
    Tolm::SafeDelete(bgm_);
    // 7. Progress since the last save is not written.
    if (saveData_ != nullptr && setup_.deleteSaveData != nullptr) {
        setup_.deleteSaveData(saveData_);
    }
    saveData_ = nullptr;
    // 8. The collision manager.
    DestroyCollideManager();
    // 9. Last: scenes and managers above released what they held.
    Tolm::SafeDelete(resources_);
}

void GameRoot::Frame() {
    resources_->Update();
    bgm_->Update();
    scenes_->Update();
    // Drawn for the next engine frame: each particle queued as soon as it has moved.
    effects_->UpdateAndDraw();
    if (CollideManager* collide = GetCollideManager()) {
        collide->DebugUpdate();
    }
}

bool GameRoot::IsQuitRequested() const {
    return scenes_ != nullptr && scenes_->IsQuitRequested();
}

void GameRoot::DumpCrash(const char* folder) {
    if (scenes_ != nullptr) {
        scenes_->DumpCrash(folder);
    }
}

void GameRoot::DeleteSoundEffects() {
    if (Tolm::SoundManager* sound = Tolm::System::GetSoundManager()) {
        sound->DeleteCategory(Tolm::kSoundCategoryEffect);
    }
}

void GameRoot::ClearEffects() {
    if (effects_ != nullptr) {
        effects_->Clear();
    }
}
