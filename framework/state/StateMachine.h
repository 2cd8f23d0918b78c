// StateMachine: runs one state table for one owner, with the built-in conditions "Frame", "State" and
// "End", the built-in action "State", the start state "Root" and the resident state "Resident".
#pragma once

#include <memory>
#include <vector>

#include "engine/core/NameKey.h"

class StateListener;
class StateTable;
struct StateDef;
struct StateTransition;

// One state of a table being run: which of its transitions have fired.
struct StateRunner {
    Tolm::NameKey name;
    const StateTable* table = nullptr;
    const StateDef* def = nullptr;
    std::vector<unsigned char> fired;  // one per transition, 1 once fired (bytes: read every update)
};

class StateMachine {
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    ~StateMachine();

    // Stores both (neither is owned), enters "Root" at once, then adds the table's "Resident".
    void Init(const StateTable* table, StateListener* listener);
    // One frame: residents in list order, then the current state (and its frame count), then a
    // pending change.
    void Update();
    // Enters the state afresh (fired bits clear, frame count 0, nothing pending); a name the table
    // does not hold changes nothing.
    void ChangeState(const Tolm::NameKey& name);
    // Appends a runner for the table's "Resident" state when it has one.
    void AddResident(const StateTable* table);

    // The zero name when there is no current state.
    Tolm::NameKey GetStateName() const;
    int GetFrameCount() const { return frameCount_; }
    bool IsChangePending() const { return !pending_.IsZero(); }
    const Tolm::NameKey& GetPendingState() const { return pending_; }
    int GetResidentCount() const { return static_cast<int>(residents_.size()); }

private:
    std::unique_ptr<StateRunner> MakeRunner(const Tolm::NameKey& name, const StateTable* table) const;
    void RunTransitions(StateRunner& runner);
    bool CheckConditions(const StateTransition& transition);
    void DoAction(const StateTransition& transition);

    const StateTable* table_ = nullptr;
    StateListener* listener_ = nullptr;
    std::unique_ptr<StateRunner> current_;
    Tolm::NameKey pending_;
    int frameCount_ = 0;
    std::vector<std::unique_ptr<StateRunner>> residents_;
    // Bumped by every entry into a state, so a run notices a change made by the listener.
    unsigned entries_ = 0;
    // Runners a listener's ChangeState replaced during an update; freed when the update ends.
    bool updating_ = false;
    std::vector<std::unique_ptr<StateRunner>> retired_;
};
