// World start steps over the mission and map code.
#include "world/core/WorldMissionSteps.h"

#include "world/core/PlaceholderTask.h"
#include "world/core/World.h"

// The map task and the mission reader land separately: until then a world runs on an
// empty map with the player at the origin.
MissionLoad LoadMission(ResourceManager& /*resources*/, const char* /*path*/) {
    MissionLoad load;
    load.loaded = true;
    return load;
}

MapStart StartMap(World* world, const MissionData* /*mission*/) {
    MapStart start;
    start.task = std::make_unique<PlaceholderTask>(world, kTaskMap);
    start.placed = true;
    return start;
}

Tolm::Rect MapFieldRect(const World& /*world*/) {
    return Tolm::Rect();
}
