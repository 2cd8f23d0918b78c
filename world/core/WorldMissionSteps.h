// The steps of World::Start that reach the mission file and the map task.
#pragma once

#include <memory>

#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "world/core/WorldTask.h"

class MissionData;
class Resource;
class ResourceManager;

struct MissionLoad {
    Resource* resource = nullptr;  // one reference for the caller
    const MissionData* data = nullptr;
    bool loaded = false;
};

// The mission file through the resources; not loaded (all null) when it does not load.
MissionLoad LoadMission(ResourceManager& resources, const char* path);

struct MapStart {
    std::unique_ptr<WorldTask> task;  // the map task, set up from the mission's map
    bool placed = false;              // the map holds the player's start point
    Tolm::Matrix start;               // the start point on its ground
};

// The map task of the mission, and where the player starts on it.
MapStart StartMap(World* world, const MissionData* mission);
// The map task's field rectangle; all zero without a map task.
Tolm::Rect MapFieldRect(const World& world);
