// StateListener: the owner of a state machine, which does every action and answers every condition
// that the machine does not know itself.
#pragma once

#include "engine/core/NameKey.h"

namespace Tolm {
class ParamSet;
}

class StateListener {
public:
    virtual ~StateListener() = default;
    virtual void OnAction(const Tolm::NameKey& name, const Tolm::ParamSet& params) = 0;
    virtual bool OnCondition(const Tolm::NameKey& name, const Tolm::ParamSet& params) = 0;
};
