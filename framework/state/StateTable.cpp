// StateTable::Read: states from a node tree; "Once" and "Not" come out of the parameters.
#include "framework/state/StateTable.h"

#include "engine/core/Ownership.h"
#include "engine/data/Node.h"

namespace {

const Tolm::NameKey kOnce("Once");
const Tolm::NameKey kNot("Not");
const Tolm::NameKey kFrame("Frame");
const Tolm::NameKey kName("Name");

std::unique_ptr<StateCondition> ReadCondition(const Tolm::Node& node) {
    auto condition = std::make_unique<StateCondition>();
    condition->name = Tolm::NameKey(node.Name().c_str());
    condition->params.Read(&node);
    // Only the exact "true" or "false" is a boolean; any other value stays a parameter.
    condition->notFlag = condition->params.TakeBool(kNot, false);
    // Every update tests them: no look-up each time.
    condition->frame = condition->params.GetFloat(kFrame, 0.0f);
    condition->stateName = condition->params.GetName(kName, Tolm::NameKey());
    return condition;
}

std::unique_ptr<StateTransition> ReadTransition(const Tolm::Node& node) {
    auto transition = std::make_unique<StateTransition>();
    transition->action = Tolm::NameKey(node.Name().c_str());
    transition->params.Read(&node);
    transition->once = transition->params.TakeBool(kOnce, true);
    for (const Tolm::Node* child : node.Children()) {
        transition->conditions.push_back(ReadCondition(*child));
    }
    return transition;
}

}  // namespace

StateTable::~StateTable() {
    Tolm::DeleteMapValues(states_);
}

void StateTable::Read(const Tolm::Node* stateNode) {
    if (stateNode == nullptr) {
        return;
    }
    for (const Tolm::Node* child : stateNode->Children()) {
        auto* def = new StateDef();
        def->name = Tolm::NameKey(child->Name().c_str());
        for (const Tolm::Node* transition : child->Children()) {
            def->transitions.push_back(ReadTransition(*transition));
        }
        Tolm::InsertFirstByKey(states_, def->name, def);
    }
}

const StateDef* StateTable::Find(const Tolm::NameKey& name) const {
    StateDef* const* def = states_.Find(name);
    return def != nullptr ? *def : nullptr;
}
