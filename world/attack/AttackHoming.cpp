// AttackHoming: turning toward the target and the thrust of each frame.
#include "world/attack/AttackHoming.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
#include "world/attack/Attack.h"
#include "world/attack/AttackData.h"
#include "world/attack/AttackMath.h"
#include "world/attack/AttackTarget.h"

namespace {

// Steers one homing attack: each Update turns a kept angle toward the target's predicted position
// and stores a velocity change for others to read, without moving the owner itself. The angle, its
// cosine and sine and the turn speed carry over between frames, so the turn rate builds up and
// falls off gradually. Without a valid target, or once the homing time is past, the thrust follows
// the owner's matrix instead.
Tolm::Vec2 Heading(float angle) {
    float c = 0.0f;
    float s = 0.0f;
    Tolm::CosSin(angle, &c, &s);
    return {-s, c};
}

Tolm::Vec2 Heading(float c, float s) {
    return {-s, c};
}

float Length(Tolm::Vec2 v) {
    return Tolm::FastSqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

AttackHoming::AttackHoming(Attack* owner, const AttackHomingData* data) : owner_(owner), data_(data) {
    const Tolm::Matrix& m = owner->GetMatrix();
    angle_ = Tolm::AngleOfXY(m.m10, m.m11);
    Tolm::CosSin(angle_, &cos_, &sin_);
}

AttackHoming::~AttackHoming() = default;

void AttackHoming::SetTarget(std::unique_ptr<AttackTarget> target) {
    target_ = std::move(target);
}

void AttackHoming::Update() {
    const Tolm::Matrix& m = owner_->GetMatrix();
    if (target_ == nullptr || !target_->IsValid() || owner_->GetFrame() > data_->homingTime) {
        velocityDelta_ = Tolm::Vec2{m.m10, m.m11} * data_->accel;
        return;
    }
    const Tolm::Vec2 position = owner_->GetPosition();
    const Tolm::Vec2 target = target_->GetPosition();
    Tolm::Vec2 d = target - position;
    // AtLeast takes the squared distance but the plain bound: with diveHeight 100, an offset of
    // (90, 120) passes 22500 and counts as far. The d changed here feeds only the flight time t.
    if (attackmath::AtLeast(d.x * d.x + d.y * d.y, data_->diveHeight)) {
        d = Tolm::Vec2{target.x, target.y - data_->diveHeight} - position;
    }
    const Tolm::Vec2& v = owner_->GetVelocity();
    const bool moving = !v.IsZero();
    // Distance over speed gives frames: 300 units at 10 per frame is 30. A standing attack uses 0,
    // which avoids dividing by zero.
    const float t = moving ? Length(d) / Length(v) : 0.0f;
    const float aim = Tolm::NormalizeAngle(Tolm::AngleOfVector(target_->PredictPosition(t) - position));

    const float diff = std::fabs(Tolm::AngleDifference(angle_, aim));
    float accel = 0.0f;
    if (diff > data_->turnAngle && owner_->GetFrame() > data_->startTime) {
        turnSpeed_ = std::min(turnSpeed_ + data_->rotAccel, data_->rotSpeedMax);
        accel = data_->turnAccel;
    } else {
        turnSpeed_ = std::max(turnSpeed_ - data_->rotAccel, data_->rotSpeedMin);
        accel = data_->accel;
    }
    angle_ = Tolm::TurnAngleToward(angle_, aim, turnSpeed_);
    Tolm::CosSin(angle_, &cos_, &sin_);
    const float lead = Tolm::TurnAngleToward(angle_, aim, data_->velAngle);
    // Once the turn has caught the aim, the lead is the angle itself: its CosSin is the one just read.
    const Tolm::Vec2 heading = Heading(cos_, sin_);
    const Tolm::Vec2 leadHeading = lead == angle_ ? heading : Heading(lead);
    velocityDelta_ = leadHeading * data_->velAccel + heading * accel;
    // Tested last, so this frame keeps its homing thrust and the next one takes the early return
    // above.
    if (target_->IsJammed(owner_->GetRand())) {
        target_.reset();
    }
}
