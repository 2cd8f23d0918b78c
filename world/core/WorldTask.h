// WorldTask: the base of everything that lives in a mission, updated and drawn in task id order.
#pragma once

#include <cstdint>

class World;

// The task ids; the id is also the update and draw order.
enum WorldTaskId : int32_t {
    kTaskPause = 0,       // WorldPause
    kTaskController = 1,  // ControllerManager
    kTaskCamera = 2,      // CameraManager
    kTaskEvaluation = 3,  // EvaluationManager
    kTaskMap = 4,         // Map
    kTaskEvent = 5,       // EventManager
    kTaskEnemy = 6,       // EnemyManager
    kTaskPlayer = 7,      // Player
    kTaskUnit = 8,        // UnitManager
    kTaskAttack = 9,      // AttackManager
};

inline constexpr int32_t kWorldTaskCount = 10;

// Every task class names its id as kTaskId, so World::FindTask<T>() finds it typed.
class WorldTask {
public:
    WorldTask(World* world, int32_t taskId) : world_(world), taskId_(taskId) {}
    virtual ~WorldTask() = default;
    WorldTask(const WorldTask&) = delete;
    WorldTask& operator=(const WorldTask&) = delete;

    // One frame of the task.
    virtual void Update() = 0;
    // Queues the task's drawing; every task is drawn every frame, blocked or not.
    virtual void Draw() = 0;
    // True skips the tasks after this one in this frame's update (the pause does).
    virtual bool BlocksLaterTasks() const { return false; }

    World* GetWorld() const { return world_; }
    int32_t GetTaskId() const { return taskId_; }

protected:
    World* world_;

private:
    int32_t taskId_;
};
