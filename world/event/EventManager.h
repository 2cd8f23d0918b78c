// EventManager (task 5): runs the mission's event program: enemies, telops, talk, music, stages and the end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "framework/state/StateListener.h"
#include "world/core/WorldTask.h"

class MissionData;
class SpriteFrame;
class StateMachine;
class TalkQueue;
class Telop;
class Unit;

class EventManager : public WorldTask, public StateListener {
public:
    static constexpr int32_t kTaskId = kTaskEvent;

    explicit EventManager(World* world);
    ~EventManager() override;

    // Runs the mission's program from its "Root" with a fresh talk queue; null does nothing.
    void Start(const MissionData* mission);
    // The program's step, the talk, then the telops; closed telops are removed.
    void Update() override;
    // Every telop not closed (the talk window is one of them).
    void Draw() override;

    // Opens the telop of the mission's data name under the telop name (the data name when
    // empty); nothing when the mission has no such telop.
    void OpenTelop(const Tolm::NameKey& data, const Tolm::NameKey& name);
    // The first telop of that name, or null.
    Telop* FindTelop(const Tolm::NameKey& name) const;
    // (x, y) is within "Range" of the map point "Point" (only in x with "Horizontal");
    // false without that point.
    bool InArea(float x, float y, const Tolm::ParamSet& params) const;

    void OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) override;
    bool OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet& params) override;

    const MissionData* GetMissionData() const { return mission_; }
    const StateMachine* GetStateMachine() const { return states_.get(); }
    const std::vector<std::unique_ptr<Telop>>& GetTelops() const { return telops_; }
    // Null before Start.
    TalkQueue* GetTalk() const { return talk_.get(); }

    // The priority of an "Enemy" action: the first four characters of its "Priority" name as
    // one word, the first in the lowest byte; 0 when absent or written as a number.
    static int32_t PriorityOf(const Tolm::ParamSet& params);

private:
    void SpawnEnemy(const Tolm::ParamSet& params);
    // The unit of the first enemy of that name, or null.
    Unit* EnemyUnit(const Tolm::NameKey& name) const;
    // The player's craft's sprite, or null.
    SpriteFrame* PlayerSprite() const;

    const MissionData* mission_ = nullptr;
    std::unique_ptr<StateMachine> states_;
    std::vector<std::unique_ptr<Telop>> telops_;
    std::unique_ptr<TalkQueue> talk_;
};
