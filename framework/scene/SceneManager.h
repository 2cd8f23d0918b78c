// SceneManager: the current scene, the pending one, the quit flag and the switch.
#pragma once

class Scene;

// What a switch clears before the next scene enters; the game root fills it.
class SceneSwitchListener {
public:
    virtual ~SceneSwitchListener() = default;
    // Stops and deletes the sound effects (category 1); music plays on.
    virtual void DeleteSoundEffects() {}
    // Deletes every running effect.
    virtual void ClearEffects() {}
};

class SceneManager {
public:
    explicit SceneManager(SceneSwitchListener* listener = nullptr) : listener_(listener) {}
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    // Deletes the current scene, then the pending one.
    ~SceneManager();

    // The scene becomes the pending one, owned here; a scene pending already
    // is deleted without being entered. The running scene itself enters again
    // (with no previous scene) and is kept.
    void SetNext(Scene* scene);
    // Switches when a scene is pending or quit is set, then updates the
    // current scene (in the same frame).
    void Update();
    void DumpCrash(const char* folder);

    void RequestQuit() { quit_ = true; }
    bool IsQuitRequested() const { return quit_; }
    Scene* GetCurrent() const { return current_; }
    Scene* GetPending() const { return pending_; }

private:
    void Switch();

    SceneSwitchListener* listener_;
    Scene* current_ = nullptr;
    Scene* pending_ = nullptr;
    bool quit_ = false;
};
