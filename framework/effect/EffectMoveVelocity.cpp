// The Velocity mover: a free body with gravity, drag, force fields, jitter, and bounces off colliders.
#include "engine/math/Angle.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectMove.h"
#include "framework/effect/EffectMoveVelocityStep.h"
#include "framework/effect/EffectParticle.h"
#include "framework/interfere/InterfereManager.h"

// The flags fill the base's padding: the mover stays at 112 bytes.
static_assert(sizeof(EffectMoveVelocity) <= 112, "the flags fill the base's padding");

EffectMoveVelocity::EffectMoveVelocity(EffectParticle* owner) : EffectMove(owner) {
    // Step reads the mover up to collide_ (shape_ only on a hit): with the particle ahead of it in
    // the slot, that is what the update walk fetches.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(
        kEffectPartsOffset + offsetof(EffectMoveVelocity, collide_) + sizeof(collide_) <= kEffectUpdateFetchBytes,
        "a Velocity particle's update reads past what UpdateEach fetches");
#pragma GCC diagnostic pop
}

// Defined here because the header only declares CollideShapePoint, and unique_ptr needs the
// complete type to delete it.
EffectMoveVelocity::~EffectMoveVelocity() = default;

// The effect's matrix is used during this call and not kept, so later movement of the effect does
// not reach the particle.
void EffectMoveVelocity::Init(EffectManager& manager, const Tolm::Matrix* effect, const AppearDef& emitter) {
    emitter_ = &emitter;
    const EffectMoveData& d = emitter.move;
    jitter_ = !d.moveRandom.IsZero() || d.rotRandom != 0.0f;
    followDir_ = emitter.dirType == EFFECT_DIR_FOLLOW;
    Tolm::XORRand& rand = manager.GetRand();
    const float px = rand.RangeAround(d.pos.x, d.posRange.x);
    const float py = rand.RangeAround(d.pos.y, d.posRange.y);
    const float dist = rand.RangeAround(d.dist.centre, d.dist.spread);
    const float speed = rand.RangeAround(d.speed.centre, d.speed.spread);
    const float dir = rand.RangeAround(d.dir.centre, d.dir.spread);
    // Direction 0 points along (0, 1) and a quarter turn along (-1, 0). With direction 0, no
    // offset, a distance of 5 and a speed of 2, the particle starts at (0, 5) in the effect's
    // space with velocity (0, 2).
    const Tolm::Vec2 heading{-Tolm::Sin(dir), Tolm::Cos(dir)};
    position_ = effect->TransformPoint(Tolm::Vec2{px, py} + heading * dist);
    velocity_ = heading * speed;
    // The start position always goes through the effect's matrix, but the velocity turns and
    // scales with it only for this kind; otherwise it keeps to world axes.
    if (d.velDir == kEffectVelDirRel) {
        velocity_ = effect->TransformVector(velocity_);
    }
    rot_ = Tolm::NormalizeAngle(rand.RangeAround(d.rot.centre, d.rot.spread));
    rotSpeed_ = rand.RangeAround(d.rotSpeed.centre, d.rotSpeed.spread);
    if (emitter.dirType == EFFECT_DIR_ROT) {
        // The matrix's second row is (-sin, cos) of its turn, the same form as the heading above,
        // so its angle is the effect's own rotation.
        rot_ = Tolm::NormalizeAngle(rot_ + Tolm::AngleOfXY(effect->m10, effect->m11));
    }
    Build();
    const EffectCollideDef* collide = owner_->GetDefinition()->collide.get();
    // Without a positive radius collide_ stays null, which is what Step and IsPlain test.
    if (collide != nullptr && collide->radius > 0.0f) {
        shape_ = std::make_unique<CollideShapePoint>(collide->radius);
        collide_ = std::make_unique<CollideHandle>();
        collide_->SetShape(shape_.get());
        collide_->SetGroupMask((1 << kCollideGroupGround) | (1 << kCollideGroupMapObject));
        collide_->SetFlags(kCollideContact | kCollideNormal);
        collide_->SetTransform(&matrix_);
    }
}

void EffectMoveVelocity::Update(EffectManager& manager) {
    Step(manager);
}

// The offset is laid out in axes turned to the velocity's angle and added to the position alone,
// so random pushes never build up speed. Step calls this after the move and before the matrix is
// built.
void EffectMoveVelocity::Jitter(EffectManager& manager) {
    const EffectMoveData& d = emitter_->move;
    Tolm::XORRand& rand = manager.GetRand();
    const float ry = rand.RangeAround(0.0f, d.moveRandom.y);
    const float rx = rand.RangeAround(0.0f, d.moveRandom.x);
    const float g = Tolm::AngleOfVector(velocity_);
    const float c = Tolm::Cos(g);
    const float s = Tolm::Sin(g);
    position_ = position_ + Tolm::Vec2{rx * c - ry * s, rx * s + ry * c};
    rot_ = Tolm::NormalizeAngle(rot_ + rand.RangeAround(0.0f, d.rotRandom));
}

// Step calls this after Build, so the query sees this frame's position. The new velocity and spin
// take effect in the next step.
void EffectMoveVelocity::Collide(EffectManager& manager) {
    collide_->SetTransform(&matrix_);
    CollideResult result;
    if (!collide_->Query(&result) || result.hits.empty()) {
        return;
    }
    const CollideHit& hit = result.hits.front();
    const EffectCollideDef& def = *owner_->GetDefinition()->collide;
    Tolm::XORRand& rand = manager.GetRand();
    const float flex = rand.RangeAround(def.flex.centre, def.flex.spread);
    const float turn = rand.RangeAround(0.0f, def.dir);
    const float spin = rand.RangeAround(def.rot.centre, def.rot.spread);
    const float back = Tolm::NormalizeAngle(Tolm::AngleOfVector(velocity_) + Tolm::kPi);
    const float normal = Tolm::NormalizeAngle(Tolm::AngleOfVector(hit.normal));
    // Both the bounce and the added spin come from this angle between the way back and the surface
    // normal. Head-on it is 0: with no random turn and a flex of 0.5, velocity (0, 4) becomes (0,
    // -2) and the spin is unchanged.
    const float t = Tolm::AngleDifference(back, normal);
    velocity_ = velocity_.Rotated(t + Tolm::kPi + turn) * flex;
    rotSpeed_ += t * spin;
    // With no manager set the particle still bounces, but the hit is not reported and cannot end
    // it.
    if (InterfereManager* interfere = manager.GetInterfereManager()) {
        InterfereResult r = interfere->Hit(hit, def.interfere, Tolm::NameKey());
        if (r.erase) {
            owner_->Kill();
        }
    }
}

// A Velocity key adds to the motion, while a Speed key replaces its size: (3, 4) with a key of
// (10, 10) becomes (6, 8), and a particle at rest stays at rest. Pos keys are ignored, and the
// matrix waits for the next step.
void EffectMoveVelocity::SetKeyValue(int channel, float x, float y) {
    if (SetCommonKey(channel, x, y, &rot_, &rotSpeed_)) {
        return;
    }
    switch (channel) {
        case EFFECT_TIME_KEY_VELOCITY:
            velocity_ = velocity_ + Tolm::Vec2{x, y};
            break;
        case EFFECT_TIME_KEY_SPEED:
            velocity_ = ScaledUnit(velocity_, x, y);
            break;
        default:
            break;
    }
}
