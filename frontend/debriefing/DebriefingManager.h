// DebriefingManager: the mission's names and its graded result written once into the debriefing layer.
#pragma once

#include "frontend/mission_list/MissionList.h"

class MenuLayer;
struct MissionResult;

class DebriefingManager {
public:
    DebriefingManager() = default;
    virtual ~DebriefingManager() = default;
    DebriefingManager(const DebriefingManager&) = delete;
    DebriefingManager& operator=(const DebriefingManager&) = delete;

    // Reads the mission list and fills the texts; medals is what the save holds now. The
    // result must outlive the manager. A null layer fills nothing.
    void Setup(MenuLayer* layer, const MissionResult* result, int medals, const char* listPath = kMissionListPath);

    const MissionList& GetMissions() const { return missions_; }

private:
    void Fill(MenuLayer& layer, int medals) const;

    const MissionResult* result_ = nullptr;
    MissionList missions_;
};
