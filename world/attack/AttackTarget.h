// AttackTarget: what a homing attack steers at; the unit's kind lives with the weapons that aim at units.
#pragma once

#include "engine/math/Vec2.h"

namespace Tolm {
class Rand;
}

class AttackTarget {
public:
    virtual ~AttackTarget() = default;
    // False once the thing aimed at is gone.
    virtual bool IsValid() const = 0;
    // Asked every homing frame; true breaks the lock for good.
    virtual bool IsJammed(Tolm::Rand& rand) = 0;
    virtual Tolm::Vec2 GetPosition() const = 0;
    // Where it will be after t frames.
    virtual Tolm::Vec2 PredictPosition(float t) const = 0;
    // A memory hint, asked a few attacks ahead of the homing frame: fetch what the position reads.
    virtual void Fetch() const {}
};
