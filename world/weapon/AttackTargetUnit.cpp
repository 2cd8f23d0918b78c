// AttackTargetUnit: where the target unit is and will be, and whether it jams the attack.
#include "world/weapon/AttackTargetUnit.h"

#include "engine/math/Random.h"
#include "world/weapon/WeaponCarrier.h"

namespace {

// Answers a homing attack's questions by asking the unit anew on every call, after the handle has
// shown that the bare pointer may still be followed; once the unit is gone it is never jammed and
// its positions are (0, 0).
const Tolm::NameKey kJammer("Jammer");

}  // namespace

AttackTargetUnit::AttackTargetUnit(WeaponCarrier* unit) : unit_(unit) {
    if (unit != nullptr) {
        handle_.Link(unit->GetHandleTarget());
    }
}

bool AttackTargetUnit::IsJammed(Tolm::Rand& rand) {
    const WeaponCarrier* unit = Unit();
    if (unit == nullptr) {
        return false;
    }
    const float jammer = unit->ApplyModifiers(0.0f, kJammer);
    // The test for above zero comes first, so a unit without a jammer draws no random number and
    // cannot be jammed by a draw of exactly 0. A value of 25 jams about one time in four.
    return jammer > 0.0f && rand.Range(0.0f, 100.0f) <= jammer;
}

Tolm::Vec2 AttackTargetUnit::GetPosition() const {
    const WeaponCarrier* unit = Unit();
    return unit != nullptr ? unit->GetCenter() : Tolm::Vec2();
}

void AttackTargetUnit::Fetch() const {
    if (const WeaponCarrier* unit = Unit()) {
        unit->FetchCenter();
    }
}

Tolm::Vec2 AttackTargetUnit::PredictPosition(float frames) const {
    const WeaponCarrier* unit = Unit();
    return unit != nullptr ? unit->PredictPosition(frames) : Tolm::Vec2();
}
