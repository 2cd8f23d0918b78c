// GameRoot: the game's managers, built and torn down in a fixed order, and one game frame.
#pragma once

#include "framework/scene/SceneManager.h"

class BgmPlayer;
class ResourceManager;
class Scene;

// Makes the scene that runs first.
using SceneFactory = Scene* (*)();

class GameRoot : public SceneSwitchListener {
public:
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;
    ~GameRoot() override;

    // One game frame, after the engine frame.
    void Frame();
    bool IsQuitRequested() const;
    // The crash report's folder, for the current scene.
    void DumpCrash(const char* folder);

    ResourceManager* GetResourceManager() const { return resources_; }
    SceneManager* GetSceneManager() const { return scenes_; }
    BgmPlayer* GetBgmPlayer() const { return bgm_; }

    // What a scene switch clears.
    void DeleteSoundEffects() override;
    void ClearEffects() override;

private:
    friend void CreateGameRoot(SceneFactory);
    GameRoot() = default;
    void Init(SceneFactory makeFirstScene);

    ResourceManager* resources_ = nullptr;
    SceneManager* scenes_ = nullptr;
    BgmPlayer* bgm_ = nullptr;
};

// Builds the game root once (later calls do nothing) and queues the first
// scene: makeFirstScene's, or an empty one without it.
void CreateGameRoot(SceneFactory makeFirstScene = nullptr);
// Null before CreateGameRoot and after DestroyGameRoot.
GameRoot* GetGameRoot();
void DestroyGameRoot();
