// World: one running mission, its ten tasks stepped and drawn in id order, its fades and exit code.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "world/core/WorldContext.h"
#include "world/core/WorldTask.h"

class CameraView;
class MissionData;
class PlayerData;
class Resource;
class ScreenFade;
class WorldData;
struct MissionEvaluation;
struct MissionSetup;

class World {
public:
    // The context's managers must outlive the world.
    explicit World(const WorldContext& context);
    // Tasks go in reverse id order: later tasks use what earlier ones hold.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Builds the mission from the world data and the launch record, which both outlive the
    // world. False (logged, no tasks) when the mission cannot be flown: the mission file did
    // not load or its map lacks the player's start point; the owner then leaves the mission.
    bool Start(const WorldData* data, const MissionSetup* setup);
    // One frame: the fade, then the tasks in id order up to the first that blocks the rest.
    // Nothing but the fade runs once an exit code is set.
    void Update();
    // Every task in id order, then the fade.
    void Draw();

    // Stores the code ("Exit", "Clear", "GameOver") and fades out to black over 25 frames.
    void Exit(const Tolm::NameKey& code);
    // An exit code is set and its fade-out is over.
    bool IsFinished() const;
    // A fade in or out is running.
    bool IsFading() const;
    const Tolm::NameKey& GetExitCode() const { return exitCode_; }

    // The first task of the id, or null.
    WorldTask* FindTask(int32_t id) const;
    // The task of T's id as T; null when absent or not (yet) of that class.
    template <class T>
    T* FindTask() const {
        return dynamic_cast<T*>(FindTask(T::kTaskId));
    }
    const std::vector<std::unique_ptr<WorldTask>>& GetTasks() const { return tasks_; }
    // Appends a task (null is ignored). Start sorts its own by id; whoever adds later keeps
    // the order (tests build worlds of probe tasks with it).
    void AddTask(std::unique_ptr<WorldTask> task);

    // Lets the evaluation task grade the mission; nothing without that task.
    void FillEvaluation(MissionEvaluation* evaluation, bool cleared) const;
    // The first camera on the main view; null without one.
    CameraView* GetPlayerCamera() const;
    // The map's field rectangle; all zero without a map task.
    Tolm::Rect GetFieldRect() const;

    const WorldContext& GetContext() const { return context_; }
    const WorldData* GetWorldData() const { return worldData_; }
    const MissionSetup* GetSetup() const { return setup_; }
    // Null before Start, or when the mission file did not load.
    const MissionData* GetMissionData() const { return missionData_; }
    // Null until the player file is loaded.
    const PlayerData* GetPlayerData() const { return playerData_; }
    const ScreenFade* GetFade() const { return fade_.get(); }
    // Where the player starts: the map's player point on its ground.
    const Tolm::Matrix& GetPlayerStart() const { return playerStart_; }

private:
    void DestroyTasks();
    void SortTasks();
    void ReleaseResources();

    WorldContext context_;
    const WorldData* worldData_ = nullptr;
    const MissionSetup* setup_ = nullptr;
    Resource* missionResource_ = nullptr;  // one reference, released with the world
    const MissionData* missionData_ = nullptr;
    Resource* playerResource_ = nullptr;
    const PlayerData* playerData_ = nullptr;
    std::vector<std::unique_ptr<WorldTask>> tasks_;
    std::unique_ptr<ScreenFade> fade_;
    Tolm::NameKey exitCode_;
    Tolm::Matrix playerStart_;
};
