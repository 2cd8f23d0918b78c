// The Default, Follow and Circular movers, the key scale, and the mover of a kind.
#include "framework/effect/EffectMove.h"

#include <cmath>
#include <new>
#include <type_traits>

#include "framework/effect/EffectParticlePool.h"

#include "engine/math/Angle.h"
#include "framework/effect/EffectManager.h"

namespace {

// The translation is written over the finished rotation, so the result turns about the particle's
// own origin and then moves it to the point.
Tolm::Matrix RotationAt(float angle, Tolm::Vec2 at) {
    Tolm::Matrix m = Tolm::Matrix::Rotation(angle);
    m.SetTranslation(at.x, at.y);
    return m;
}

float Around(EffectManager& manager, const EffectRange& range) {
    return manager.GetRand().RangeAround(range.centre, range.spread);
}

}  // namespace

// This multiplies the matrix in place, so it must run once on a freshly built matrix. Run twice on
// the same one, a key scale of 2 would come out as 4.
void EffectMove::ScaleByKey() {
    matrix_ = Tolm::Matrix::Scaling(keyScale_.x, keyScale_.y) * matrix_;
}

// The values are only stored here: the caller rebuilds the matrix, now or at its next update. The
// result tells it whether the channel was taken, so that it can try its own channels or skip the
// rebuild.
bool EffectMove::SetCommonKey(int channel, float x, float y, float* rot, float* rotSpeed) {
    switch (channel) {
        case EFFECT_TIME_KEY_ROT:
            *rot = Tolm::NormalizeAngle(x);
            return true;
        case EFFECT_TIME_KEY_ROT_SPEED:
            if (rotSpeed == nullptr) {
                return false;
            }
            *rotSpeed = x;
            return true;
        case EFFECT_TIME_KEY_SCALE:
            keyScale_ = {x, y};
            // A key that brings the scale back to exactly (1, 1) clears the flag, and later builds
            // skip the multiplication again.
            keyScaled_ = x != 1.0f || y != 1.0f;
            return true;
        default:
            return false;
    }
}

// With unequal factors the direction changes too: (3, 4) has length 5, so x = 10 and y = 5 give
// (6, 4).
Tolm::Vec2 ScaledUnit(Tolm::Vec2 v, float x, float y) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Dividing by a zero length would give NaN, which would then stay in a velocity for good.
    if (length == 0.0f) {
        return {};
    }
    return {v.x / length * x, v.y / length * y};
}

namespace {

// f called with the type tag of a mover kind's class.
template <class F>
decltype(auto) WithMoveType(int kind, F&& f) {
    // Construction, size and stillness all go through this one switch, so they agree on the class
    // of a kind, unknown kinds included. A slot sized for one class and filled with another would
    // overflow.
    switch (kind) {
        case EFFECT_MOVE_VELOCITY:
            return f(std::type_identity<EffectMoveVelocity>{});
        case EFFECT_MOVE_FOLLOW:
            return f(std::type_identity<EffectMoveFollow>{});
        case EFFECT_MOVE_CIRCULAR:
            return f(std::type_identity<EffectMoveCircular>{});
        default:
            return f(std::type_identity<EffectMoveDefault>{});
    }
}

}  // namespace

// Only the constructor runs here. Init must follow before the first Update: until then Follow and
// Circular movers hold a null effect matrix.
EffectMove* MakeEffectMoveAt(void* at, int kind, EffectParticle* owner) {
    return WithMoveType(kind, [at, owner]<class T>(std::type_identity<T>) -> EffectMove* {
        static_assert(alignof(T) <= EffectParticlePool::kAlign);
        return new (at) T(owner);
    });
}

size_t EffectMoveSize(int kind) {
    return WithMoveType(kind, []<class T>(std::type_identity<T>) { return sizeof(T); });
}

// Default qualifies because its Update is empty; Init and SetKeyValue are what rebuild its matrix.
bool EffectMoveIsStill(int kind) {
    return WithMoveType(kind, []<class T>(std::type_identity<T>) { return std::is_same_v<T, EffectMoveDefault>; });
}

// Default ------------------------------------------------------------------

void EffectMoveDefault::Init(EffectManager&, const Tolm::Matrix* effect, const AppearDef&) {
    // The matrix is copied, not pointed to, so the particle stays put when the effect moves on.
    // Position and rotation start at zero and change by time keys.
    effect_ = *effect;
    Build();
}

void EffectMoveDefault::Update(EffectManager&) {}

// The order is turn, offset, effect: the offset is measured in the effect's space and the
// particle's own turn does not swing it around. Zero parts are skipped because they would multiply
// by the identity.
void EffectMoveDefault::Build() {
    Tolm::Matrix m;
    if (rot_ != 0.0f) {
        m = Tolm::Matrix::Rotation(rot_);
    }
    if (!pos_.IsZero()) {
        m.Multiply(Tolm::Matrix::Translation(pos_.x, pos_.y));
    }
    m.Multiply(effect_);
    matrix_ = m;
    ApplyKeyScale();
}

// Update does nothing for this mover, so an accepted key has to rebuild the matrix at once.
// RotSpeed is refused through the null pointer and leaves the matrix as it is.
void EffectMoveDefault::SetKeyValue(int channel, float x, float y) {
    if (channel == EFFECT_TIME_KEY_POS) {
        pos_ = {x, y};
    } else if (!SetCommonKey(channel, x, y, &rot_, nullptr)) {
        return;
    }
    Build();
}

// Follow -------------------------------------------------------------------

void EffectMoveFollow::Init(EffectManager& manager, const Tolm::Matrix* effect, const AppearDef& emitter) {
    // The pointer is read at every build, so the effect's matrix must outlive this mover; the same
    // goes for the emitter.
    effect_ = effect;
    emitter_ = &emitter;
    const EffectMoveData& d = emitter.move;
    // All effects share one generator, so the order of these draws, and the jitter drawn in Build,
    // decides what later draws receive.
    rot_ = Tolm::NormalizeAngle(Around(manager, d.rot));
    rotSpeed_ = Around(manager, d.rotSpeed);
    pos_.x = manager.GetRand().RangeAround(d.pos.x, d.posRange.x);
    pos_.y = manager.GetRand().RangeAround(d.pos.y, d.posRange.y);
    Build(manager);
}

void EffectMoveFollow::Update(EffectManager& manager) {
    rot_ = Tolm::NormalizeAngle(rot_ + rotSpeed_);
    Build(manager);
}

// Jitter is drawn afresh and added to the result, never to pos_, so the particle shakes around its
// place instead of wandering off.
void EffectMoveFollow::Build(EffectManager& manager) {
    Tolm::Vec2 jitter;
    const Tolm::Vec2 random = emitter_->move.moveRandom;
    if (!random.IsZero()) {
        jitter.x = manager.GetRand().RangeAround(0.0f, random.x);
        jitter.y = manager.GetRand().RangeAround(0.0f, random.y);
    }
    switch (emitter_->dirType) {
        case EFFECT_DIR_FIX:
            // The effect moves the point but does not turn the particle. Jitter is added after the
            // transform, so it keeps to world axes, while in the default case the effect turns and
            // scales it.
            matrix_ = RotationAt(rot_, effect_->TransformPoint(pos_) + jitter);
            break;
        case EFFECT_DIR_FOLLOW: {
            Tolm::Vec2 p = effect_->TransformPoint(pos_);
            // The heading runs from the last built position to the new one, so it must be read
            // before matrix_ is overwritten.
            float heading = Tolm::AngleOfVector(p - matrix_.GetTranslation());
            matrix_ = RotationAt(rot_ + heading, p + jitter);
            break;
        }
        default:
            matrix_ = RotationAt(rot_, pos_ + jitter) * *effect_;
            break;
    }
    ApplyKeyScale();
}

// Nothing is rebuilt here: the key shows at the next Update.
void EffectMoveFollow::SetKeyValue(int channel, float x, float y) {
    if (!SetCommonKey(channel, x, y, &rot_, &rotSpeed_) && channel == EFFECT_TIME_KEY_POS) {
        pos_ = {x, y};
    }
}

// Circular -----------------------------------------------------------------

void EffectMoveCircular::Init(EffectManager& manager, const Tolm::Matrix* effect, const AppearDef& emitter) {
    effect_ = effect;
    const EffectMoveData& d = emitter.move;
    Tolm::XORRand& rand = manager.GetRand();
    dist_ = Around(manager, d.dist);
    angle_ = Tolm::NormalizeAngle(Around(manager, d.angle));
    angleSpeed_ = Around(manager, d.angleSpeed);
    rot_ = Tolm::NormalizeAngle(Around(manager, d.rot));
    rotSpeed_ = Around(manager, d.rotSpeed);
    axisScale_.x = rand.RangeAround(d.axisScale.x, d.axisScaleRange.x);
    axisScale_.y = rand.RangeAround(d.axisScale.y, d.axisScaleRange.y);
    axisAngle_ = Tolm::NormalizeAngle(Around(manager, d.axisAngle));
    // The direction type is copied because this mover, unlike Follow, keeps no pointer to its
    // emitter.
    dirType_ = emitter.dirType;
    Build();
}

// The place on the orbit and the particle's own spin advance separately, each wrapped so that it
// cannot grow without bound.
void EffectMoveCircular::Update(EffectManager&) {
    angle_ = Tolm::NormalizeAngle(angle_ + angleSpeed_);
    rot_ = Tolm::NormalizeAngle(rot_ + rotSpeed_);
    Build();
}

// The circle is stretched before the axis turn, so the stretch follows the ellipse's own axes.
// With a distance of 10 and a scale of (2, 1), angle 0 gives (0, -10) and a quarter turn lies 20
// out along x.
void EffectMoveCircular::Build() {
    Tolm::Vec2 v = Tolm::Vec2{0.0f, -dist_}.Rotated(angle_);
    v = {v.x * axisScale_.x, v.y * axisScale_.y};
    if (axisAngle_ != 0.0f) {
        v = v.Rotated(axisAngle_);
    }
    switch (dirType_) {
        case EFFECT_DIR_FIX:
            matrix_ = RotationAt(rot_, effect_->TransformPoint(v));
            break;
        // The heading alone sets the turn, so rot_ has no effect in this case or the next. The old
        // translation must be read before the matrix is replaced.
        case EFFECT_DIR_FOLLOW: {
            Tolm::Vec2 p = effect_->TransformPoint(v);
            matrix_ = RotationAt(Tolm::AngleOfVector(p - matrix_.GetTranslation()), p);
            break;
        }
        case EFFECT_DIR_CENTER: {
            Tolm::Vec2 p = effect_->TransformPoint(v);
            // The angle is that of the line from the effect's centre out to the particle,
            // whichever way it orbits.
            matrix_ = RotationAt(Tolm::AngleOfVector(p - effect_->GetTranslation()), p);
            break;
        }
        default:
            matrix_ = RotationAt(rot_, v) * *effect_;
            break;
    }
    ApplyKeyScale();
}

// Keys replace the current values, and the orbit goes on from them at the next Update. Angles are
// wrapped on entry; speeds are stored as given.
void EffectMoveCircular::SetKeyValue(int channel, float x, float y) {
    if (SetCommonKey(channel, x, y, &rot_, &rotSpeed_)) {
        return;
    }
    switch (channel) {
        case EFFECT_TIME_KEY_DIST:
            dist_ = x;
            break;
        case EFFECT_TIME_KEY_ANGLE:
            angle_ = Tolm::NormalizeAngle(x);
            break;
        case EFFECT_TIME_KEY_ANGLE_SPEED:
            angleSpeed_ = x;
            break;
        case EFFECT_TIME_KEY_AXIS_SCALE:
            axisScale_ = {x, y};
            break;
        case EFFECT_TIME_KEY_AXIS_ANGLE:
            axisAngle_ = Tolm::NormalizeAngle(x);
            break;
        default:
            break;
    }
}
