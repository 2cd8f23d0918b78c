// EnemySensor: the front and back reach, the search and the lose range.
#include "world/enemy/EnemySensor.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angle.h"
#include "world/core/World.h"
#include "world/enemy/Enemy.h"
#include "world/enemy/EnemyData.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitManager.h"

namespace {

// Finds and holds one target for an enemy. StartSearch arms the search; Update then tests units of
// other sides in query order and links the first one in view, which ends the search. The view is a
// shape around the forward direction: the front reach, the back reach, and a straight blend
// between them. The target is held weakly, so its destruction shows as null.
const Tolm::NameKey kStealth("Stealth");

float LengthSquared(Tolm::Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

}  // namespace

EnemySensor::EnemySensor(Enemy* owner) : owner_(owner) {}

EnemySensor::~EnemySensor() = default;

void EnemySensor::SetData(const EnemySensorData* data) {
    data_ = data;
}

float EnemySensor::RangeAtAngle(float a) const {
    if (data_ == nullptr) {
        return 0.0f;
    }
    const EnemySensorData& s = *data_;
    if (a < s.frontAngle) {
        return s.frontRange;
    }
    if (a > s.backAngle) {
        return s.backRange;
    }
    // With equal angles only that exact angle gets here, and the blend below would divide 0 by 0.
    if (s.backAngle == s.frontAngle) {
        return s.frontRange;
    }
    // With front range 100 at angle 1 and back range 40 at angle 2, an angle of 1.5 gives 100 - 60
    // * 0.5 = 70.
    return s.frontRange + (s.backRange - s.frontRange) * (a - s.frontAngle) / (s.backAngle - s.frontAngle);
}

void EnemySensor::Update() {
    Unit* unit = owner_ != nullptr ? owner_->GetUnit() : nullptr;
    if (unit == nullptr || data_ == nullptr) {
        return;
    }
    const Tolm::Vec2 centre = unit->GetCenter();
    if (searching_) {
        // Forward is the reverse of the transform's first row: the facing turned by the tilt.
        const Tolm::Matrix& m = unit->GetTransform();
        const float forward = Tolm::NormalizeAngle(Tolm::AngleOfVector({-m.m00, -m.m01}) + data_->offsetAngle);
        // The query takes one radius, so the larger reach gathers candidates and the test by angle
        // narrows them.
        const float reach = std::max(data_->frontRange, data_->backRange);
        const World* world = owner_->GetWorld();
        const UnitManager* units = world != nullptr ? world->FindTask<UnitManager>() : nullptr;
        if (units != nullptr) {
            for (Unit* candidate : units->Query(unit->GetSideKey(), false, centre, reach)) {
                const Tolm::Vec2 d = candidate->GetCenter() - centre;
                const float a = std::fabs(Tolm::AngleDifference(Tolm::NormalizeAngle(Tolm::AngleOfVector(d)), forward));
                const float range = candidate->ApplyModifiers(RangeAtAngle(a), kStealth);
                if (LengthSquared(d) <= range * range) {
                    target_.Link(candidate);
                    searching_ = false;
                    break;
                }
            }
        }
    }
    // A lost target is not searched for again here: the program decides.
    if (Unit* target = target_.Get(); target != nullptr && data_->loseRange > 0.0f) {
        // Runs in the frame of the find too: with a lose range of 50, a unit seen at 80 is dropped
        // at once, and searching is already off.
        if (LengthSquared(target->GetCenter() - centre) > data_->loseRange * data_->loseRange) {
            target_.Unlink();
        }
    }
}

void EnemySensor::EndSearch() {
    searching_ = false;
    target_.Unlink();
}

Unit* EnemySensor::GetTarget() const {
    return target_.Get();
}
