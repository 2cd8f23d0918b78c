// The game root's start-up order, its frame and its teardown order.
#include "framework/app/GameRoot.h"

#include "engine/core/Ownership.h"
#include "engine/graphics/Graphics.h"
#include "engine/system/System.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/EmptyScene.h"
#include "framework/scene/Scene.h"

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
    // 2. CollideManager: CreateCollideManager() goes here.
    // 3. EffectManager: created here.
    // 4. InterfereManager: created here (it loads its table on first use).
    // 5.
    // 6.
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
    // 1.
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        graphics->RemoveResetListener(resources_);
    }
    // 2.
    // 3. Effects read their scenes' files: clear them while those still exist.
    ClearEffects();
    Tolm::SafeDelete(scenes_);
    // 4. InterfereManager: releases its table and is deleted here.
    // 5. EffectManager: deleted here.
    // 6.
    // 7. Progress since the last save is not written.
    if (saveData_ != nullptr && setup_.deleteSaveData != nullptr) {
        setup_.deleteSaveData(saveData_);
    }
    saveData_ = nullptr;
    // 8. CollideManager: DestroyCollideManager() goes here.
    // 9. Last: scenes and managers above released what they held.
    Tolm::SafeDelete(resources_);
}

void GameRoot::Frame() {
    resources_->Update();
    scenes_->Update();
    // EffectManager::Update, then EffectManager::Draw, go here.
    // CollideManager::DebugUpdate goes here.
}

bool GameRoot::IsQuitRequested() const {
    return scenes_ != nullptr && scenes_->IsQuitRequested();
}

void GameRoot::DumpCrash(const char* folder) {
    if (scenes_ != nullptr) {
        scenes_->DumpCrash(folder);
    }
}

void GameRoot::DeleteSoundEffects() {}

void GameRoot::ClearEffects() {
    // EffectManager::Clear goes here.
}
