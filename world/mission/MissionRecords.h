// The records that carry a mission between the front end and the world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/mission/CustomizeSlots.h"

// What a scene fills to launch a mission.
struct MissionSetup {
    std::string worldPath;
    std::string playerPath;
    CustomizeSlots loadout;
    std::string missionPath;
    bool last = false;  // the final mission: a clear leads to the ending
};

// One recorded event of the replay.
struct ReplayEvent {
    enum Type : int32_t {
        PlayerPosition = 0,
        RadarGround = 1,
        RadarObject = 2,
        RadarEnemy = 3,
        RadarFriend = 4,
        Shot = 5,
        PlayerAttack = 6,
        UnitDestroyed = 7,
    };
    int32_t type = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// The graded outcome of one mission. Rates run life, fuel, hit; grades fuel, life, hit.
struct MissionEvaluation {
    float lifeRate = 0.0f;
    float fuelRate = 0.0f;
    float hitRate = 0.0f;
    int32_t fuelGrade = 0;
    int32_t lifeGrade = 0;
    int32_t hitGrade = 0;
    int32_t achievement = 0;  // stage 0..4
    bool perfect = false;
    int32_t defeats = 0;
    int32_t frames = 0;
    std::vector<std::vector<ReplayEvent>> replay;  // one list per frame played

    void Clear() { *this = MissionEvaluation(); }
};

// What the world scene reports once a mission ended "Clear" or "GameOver".
struct MissionResult {
    std::string missionPath;
    MissionEvaluation evaluation;
    int32_t achieveMedals = 0;
    int32_t fuelMedals = 0;
    int32_t lifeMedals = 0;
    int32_t hitMedals = 0;
    int32_t totalMedals = 0;
    bool cleared = false;
    bool goToEnding = false;

    // Deep copy, replay included.
    void Copy(const MissionResult& other) { *this = other; }
};
