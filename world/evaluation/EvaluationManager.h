// EvaluationManager (task 3): watches the mission (shots, hits, defeats, stage, replay) and grades it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/NameKey.h"
#include "world/core/WorldTask.h"
#include "world/mission/MissionRecords.h"

class MissionData;

// One shot as its weapon names it: the firing mount and a count of the weapon's shots.
struct ShotKey {
    Tolm::NameKey name;
    int32_t serial = 0;

    friend bool operator<(const ShotKey& a, const ShotKey& b) {
        if (!(a.name == b.name)) {
            return a.name < b.name;
        }
        return a.serial < b.serial;
    }
    friend bool operator==(const ShotKey& a, const ShotKey& b) { return a.name == b.name && a.serial == b.serial; }
};

// Grade 2 at or above full, 1 at or above half, else 0.
int32_t GradeRate(float rate, float full, float half);

class EvaluationManager : public WorldTask {
public:
    static constexpr int32_t kTaskId = kTaskEvaluation;
    static constexpr int32_t kMaxAchievement = 4;

    explicit EvaluationManager(World* world);

    // Forgets everything and grades against this mission from now on; null does nothing.
    void Start(const MissionData* mission);
    // A new, empty event list for this frame.
    void Update() override;
    void Draw() override {}

    // Appends to this frame's list; nothing before the first frame.
    void Record(int32_t type, float x, float y);
    // A shot of the player's side; a key seen before changes nothing.
    void Register(const ShotKey& key, float weight);
    // A registered shot hit; it counts once, an unknown key never.
    void Hit(const ShotKey& key);
    void CountDefeat() { ++defeats_; }
    // One stage up, at most 4.
    void RaiseAchievement();

    // Fills the evaluation; rates and grades only for a clear with a player unit.
    void Result(MissionEvaluation* evaluation, bool cleared) const;

    const MissionData* GetMissionData() const { return mission_; }
    int32_t GetAchievement() const { return achievement_; }
    float GetRegisteredWeight() const { return registeredWeight_; }
    float GetHitWeight() const { return hitWeight_; }
    int32_t GetDefeats() const { return defeats_; }
    const std::vector<std::vector<ReplayEvent>>& GetReplay() const { return replay_; }

private:
    struct Shot {
        bool hit = false;
        float weight = 0.0f;
    };

    const MissionData* mission_ = nullptr;
    int32_t achievement_ = 0;
    float registeredWeight_ = 0.0f;
    float hitWeight_ = 0.0f;
    std::map<ShotKey, Shot> shots_;
    int32_t defeats_ = 0;
    std::vector<std::vector<ReplayEvent>> replay_;
};
