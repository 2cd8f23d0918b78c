// Scene: one screen of the game, run by the scene manager.
#pragma once

#include "engine/core/NameKey.h"

class SceneManager;

// A scene's destructor runs after the next scene has entered: it must not
// stop sounds or music or clear effects, which now belong to the next scene.
class Scene {
public:
    explicit Scene(const Tolm::NameKey& name) : name_(name) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene() = default;

    // Once, when it becomes current; previous (or null) is deleted right after.
    virtual void Enter(Scene* previous) { (void)previous; }
    // Once per game frame while current: updates and queues its drawing.
    virtual void Update() {}
    // The crash report's folder.
    virtual void DumpCrash(const char* folder) { (void)folder; }

    // Queues the next scene (ownership passes to the manager); it enters at
    // the start of the next game frame.
    void Change(Scene* next);
    // Ends the program after the current game frame.
    void Quit();

    const Tolm::NameKey& GetName() const { return name_; }
    SceneManager* GetManager() const { return manager_; }

private:
    friend class SceneManager;
    SceneManager* manager_ = nullptr;
    Tolm::NameKey name_;
};
