// EvaluationManager: counting during the mission and grading at its end.
#include "world/evaluation/EvaluationManager.h"

#include <algorithm>

#include "world/core/World.h"
#include "world/evaluation/EvaluatedPlayer.h"
#include "world/mission/MissionData.h"

// Keeps the mission's running counts and turns them into grades at its end. Start resets the
// counts, Update opens one replay list per frame, and a shot must be registered before its hit can
// count. Result changes none of this state; it joins it with the life and fuel read from the
// player task. GradeRate tests the upper limit first: with limits 0.9 and 0.5, a rate of 0.7 gives
// 1.
int32_t GradeRate(float rate, float full, float half) {
    if (rate >= full) {
        return 2;
    }
    return rate >= half ? 1 : 0;
}

EvaluationManager::EvaluationManager(World* world) : WorldTask(world, kTaskId) {}

void EvaluationManager::Start(const MissionData* mission) {
    if (mission == nullptr) {
        return;
    }
    // Only the pointer is kept and Result reads the thresholds through it, so the mission must
    // outlive its grading.
    mission_ = mission;
    achievement_ = 0;
    registeredWeight_ = 0.0f;
    hitWeight_ = 0.0f;
    defeats_ = 0;
    shots_.clear();
    replay_.clear();
}

void EvaluationManager::Update() {
    replay_.emplace_back();
}

void EvaluationManager::Record(int32_t type, float x, float y) {
    // Recorders run after this task, so the frame's list is there. Before the first
    // update there is no played frame to hold the event.
    if (replay_.empty()) {
        return;
    }
    replay_.back().push_back(ReplayEvent{type, x, y});
}

void EvaluationManager::Register(const ShotKey& key, float weight) {
    // emplace reports whether the key was new, so a repeated key neither adds weight nor clears an
    // earlier hit.
    if (shots_.emplace(key, Shot{false, weight}).second) {
        registeredWeight_ += weight;
    }
}

void EvaluationManager::Hit(const ShotKey& key) {
    auto found = shots_.find(key);
    if (found == shots_.end() || found->second.hit) {
        return;
    }
    found->second.hit = true;
    hitWeight_ += found->second.weight;
}

void EvaluationManager::RaiseAchievement() {
    achievement_ = std::min(achievement_ + 1, kMaxAchievement);
}

void EvaluationManager::Result(MissionEvaluation* evaluation, bool cleared) const {
    if (evaluation == nullptr) {
        return;
    }
    evaluation->Clear();
    evaluation->achievement = std::clamp(achievement_, 0, kMaxAchievement);
    const EvaluatedPlayer* player = nullptr;
    if (world_ != nullptr) {
        // The cast gives null both when the task is missing and when it does not implement
        // EvaluatedPlayer.
        player = dynamic_cast<const EvaluatedPlayer*>(world_->FindTask(kTaskPlayer));
    }
    if (cleared && player != nullptr && player->HasPlayerUnit()) {
        MissionThresholds limits;
        if (mission_ != nullptr) {
            limits = mission_->GetThresholds();
        }
        evaluation->lifeRate = player->GetPlayerLifeRatio();
        evaluation->lifeGrade = GradeRate(evaluation->lifeRate, limits.lifeFull, limits.lifeHalf);
        evaluation->fuelRate = player->GetPlayerFuelRatio();
        evaluation->fuelGrade = GradeRate(evaluation->fuelRate, limits.fuelFull, limits.fuelHalf);
        // Weights of 1 and 3 with only the second shot hit give 3 / 4 = 0.75. With no weight
        // registered the rate is full, which also avoids dividing by zero.
        evaluation->hitRate = registeredWeight_ <= 0.0f ? 1.0f : hitWeight_ / registeredWeight_;
        evaluation->hitGrade = GradeRate(evaluation->hitRate, limits.hitFull, limits.hitHalf);
        evaluation->perfect = evaluation->lifeGrade == 2 && evaluation->fuelGrade == 2 && evaluation->hitGrade == 2;
    }
    evaluation->defeats = defeats_;
    // Update adds one list per frame, so the list count is the frame count. This part is filled
    // for a failed mission too.
    evaluation->frames = static_cast<int32_t>(replay_.size());
    evaluation->replay = replay_;
}
