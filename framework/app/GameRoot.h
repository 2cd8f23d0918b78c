// GameRoot: the game's managers, built and torn down in a fixed order, and one game frame.
#pragma once

#include "framework/scene/SceneManager.h"

class BgmPlayer;
class EffectManager;
class EffectSpriteFrameHost;
class GameMenuEnvironment;
class InterfereManager;
class MenuColorDialog;
class ResourceManager;
class SaveData;
class Scene;

// What the layers above plug in: the first scene and the save data.
struct GameRootSetup {
    // Makes the scene that runs first; without it an empty scene runs.
    Scene* (*makeFirstScene)() = nullptr;
    // Makes the save data and reads its file; without it there is none.
    SaveData* (*loadSaveData)() = nullptr;
    // Deletes it; nothing is saved here.
    void (*deleteSaveData)(SaveData*) = nullptr;
};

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
    SaveData* GetSaveData() const { return saveData_; }
    EffectManager* GetEffectManager() const { return effects_; }
    InterfereManager* GetInterfereManager() const { return interfere_; }

    // What a scene switch clears.
    void DeleteSoundEffects() override;
    void ClearEffects() override;

private:
    friend void CreateGameRoot(const GameRootSetup&);
    GameRoot() = default;
    void Init(const GameRootSetup& setup);

    GameRootSetup setup_;
    ResourceManager* resources_ = nullptr;
    EffectManager* effects_ = nullptr;
    EffectSpriteFrameHost* effectHost_ = nullptr;  // sprite-frame bones and menus start effects here
    InterfereManager* interfere_ = nullptr;
    SceneManager* scenes_ = nullptr;
    BgmPlayer* bgm_ = nullptr;
    GameMenuEnvironment* menuEnvironment_ = nullptr;  // menus' input and music
    MenuColorDialog* colorDialog_ = nullptr;          // the colour widget's picker
    SaveData* saveData_ = nullptr;
};

// Builds the game root once (later calls do nothing) and queues the first scene.
void CreateGameRoot(const GameRootSetup& setup = GameRootSetup());
// Null before CreateGameRoot and after DestroyGameRoot.
GameRoot* GetGameRoot();
void DestroyGameRoot();
