// PlaceholderTask: an empty task holding the place of a task id whose class is not built yet.
#pragma once

#include "world/core/WorldTask.h"

class PlaceholderTask : public WorldTask {
public:
    PlaceholderTask(World* world, int32_t taskId) : WorldTask(world, taskId) {}
    void Update() override {}
    void Draw() override {}
};
