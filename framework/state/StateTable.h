// StateTable: a parsed state program (states, their transitions, their conditions), shared and read-only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/data/ParamSet.h"

namespace Tolm {
class Node;
}

struct StateCondition {
    Tolm::NameKey name;
    bool notFlag = false;  // "Not": the result is inverted
    Tolm::ParamSet params;
    // The built-in conditions' parameters, read once: "Frame"'s Frame and "State"'s Name.
    float frame = 0.0f;
    Tolm::NameKey stateName;
};

struct StateTransition {
    Tolm::NameKey action;
    std::vector<std::unique_ptr<StateCondition>> conditions;  // all must hold, in file order
    bool once = true;                                         // "Once": fires at most once per entry into the state
    Tolm::ParamSet params;
};

struct StateDef {
    Tolm::NameKey name;
    std::vector<std::unique_ptr<StateTransition>> transitions;  // in file order
};

class StateTable {
public:
    StateTable() = default;
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;
    ~StateTable();

    // A state per child of the "State" node (null adds nothing); of two states whose names share
    // the first 8 characters the first read stays.
    void Read(const Tolm::Node* stateNode);
    // Null when the table holds no state of that name.
    const StateDef* Find(const Tolm::NameKey& name) const;
    int GetStateCount() const { return static_cast<int>(states_.size()); }

private:
    Tolm::NameKeyMap<StateDef*> states_;
};
