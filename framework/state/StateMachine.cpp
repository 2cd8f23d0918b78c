// StateMachine: residents, the current state's transitions, built-in conditions and the pending change.
#include "framework/state/StateMachine.h"

#include "engine/data/ParamSet.h"
#include "framework/state/StateListener.h"
#include "framework/state/StateTable.h"

namespace {

const Tolm::NameKey kRoot("Root");
const Tolm::NameKey kResident("Resident");
const Tolm::NameKey kFrame("Frame");
const Tolm::NameKey kState("State");
const Tolm::NameKey kEnd("End");
const Tolm::NameKey kName("Name");

}  // namespace

StateMachine::~StateMachine() = default;

std::unique_ptr<StateRunner> StateMachine::MakeRunner(const Tolm::NameKey& name, const StateTable* table) const {
    const StateDef* def = table != nullptr ? table->Find(name) : nullptr;
    if (def == nullptr) {
        return nullptr;
    }
    auto runner = std::make_unique<StateRunner>();
    runner->name = name;
    runner->table = table;
    runner->def = def;
    runner->fired.assign(def->transitions.size(), 0);
    return runner;
}

void StateMachine::Init(const StateTable* table, StateListener* listener) {
    table_ = table;
    listener_ = listener;
    ChangeState(kRoot);
    AddResident(table);
}

void StateMachine::ChangeState(const Tolm::NameKey& name) {
    std::unique_ptr<StateRunner> runner = MakeRunner(name, table_);
    if (runner == nullptr) {
        return;
    }
    // A listener may change the state from inside the current state's run: keep that runner alive.
    if (updating_ && current_ != nullptr) {
        retired_.push_back(std::move(current_));
    }
    current_ = std::move(runner);
    frameCount_ = 0;
    pending_ = Tolm::NameKey();
    ++entries_;
}

void StateMachine::AddResident(const StateTable* table) {
    if (std::unique_ptr<StateRunner> runner = MakeRunner(kResident, table)) {
        residents_.push_back(std::move(runner));
    }
}

Tolm::NameKey StateMachine::GetStateName() const {
    return current_ != nullptr ? current_->name : Tolm::NameKey();
}

void StateMachine::Update() {
    updating_ = true;
    // By index over the residents of the update's start: a listener may add residents during the
    // run, and those first run on the next update.
    const size_t residents = residents_.size();
    for (size_t i = 0; i < residents; ++i) {
        RunTransitions(*residents_[i]);
    }
    if (current_ != nullptr) {
        const unsigned entries = entries_;
        RunTransitions(*current_);
        // A state entered during the run starts counting on its own first update.
        if (entries == entries_) {
            ++frameCount_;
        }
    }
    updating_ = false;
    retired_.clear();
    if (!pending_.IsZero()) {
        ChangeState(pending_);
    }
}

void StateMachine::RunTransitions(StateRunner& runner) {
    const unsigned entries = entries_;
    const bool isCurrent = &runner == current_.get();
    const auto& transitions = runner.def->transitions;
    for (size_t i = 0; i < transitions.size(); ++i) {
        const StateTransition& transition = *transitions[i];
        if (runner.fired[i] && transition.once) {
            continue;
        }
        if (!CheckConditions(transition)) {
            continue;
        }
        runner.fired[i] = 1;
        DoAction(transition);
        // The rest of a state that was left belongs to no current state.
        if (isCurrent && entries != entries_) {
            return;
        }
    }
}

bool StateMachine::CheckConditions(const StateTransition& transition) {
    for (const auto& condition : transition.conditions) {
        bool holds;
        if (condition->name == kFrame) {
            holds = static_cast<float>(frameCount_) >= condition->frame;
        } else if (condition->name == kState) {
            holds = GetStateName() == condition->stateName;
        } else if (condition->name == kEnd) {
            holds = IsChangePending();
        } else {
            holds = listener_ != nullptr && listener_->OnCondition(condition->name, condition->params);
        }
        if (holds == condition->notFlag) {
            return false;
        }
    }
    return true;
}

void StateMachine::DoAction(const StateTransition& transition) {
    if (transition.action == kState) {
        // The first request of a frame wins; a request for the zero name asks for nothing.
        if (pending_.IsZero()) {
            pending_ = transition.params.GetName(kName, Tolm::NameKey());
        }
        return;
    }
    if (listener_ != nullptr) {
        listener_->OnAction(transition.action, transition.params);
    }
}
