// Effect movers: what places a particle when it is emitted and moves it every frame.
#pragma once

#include <memory>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "framework/collide/CollideHandle.h"
#include "framework/effect/EffectData.h"

class CollideShapePoint;
class EffectManager;
class EffectParticle;
class ForceField;

class EffectMove {
public:
    explicit EffectMove(EffectParticle* owner) : owner_(owner) {}
    virtual ~EffectMove() = default;
    EffectMove(const EffectMove&) = delete;
    EffectMove& operator=(const EffectMove&) = delete;

    // effect: the instance's matrix, which Follow and Circular movers keep following.
    virtual void Init(EffectManager& manager, const Tolm::Matrix* effect, const AppearDef& emitter) = 0;
    virtual void Update(EffectManager& manager) = 0;
    // Channels 5 to 15 of the particle's time keys.
    virtual void SetKeyValue(int /*channel*/, float /*x*/, float /*y*/) {}

    // The particle's transform.
    const Tolm::Matrix& GetMatrix() const { return matrix_; }
    const Tolm::Matrix* MatrixPointer() const { return &matrix_; }

protected:
    // The scale acts first, in the particle's own space.
    void ApplyKeyScale() {
        if (keyScaled_) {
            ScaleByKey();
        }
    }
    void ScaleByKey();
    // The channels every mover takes alike: Rot, RotSpeed (when it has one) and
    // Scale. False for any other channel.
    bool SetCommonKey(int channel, float x, float y, float* rot, float* rotSpeed);

    // The flag last: a mover kind's own small fields then fill the padding after it.
    EffectParticle* owner_;
    Tolm::Vec2 keyScale_{1.0f, 1.0f};
    Tolm::Matrix matrix_;
    bool keyScaled_ = false;  // keyScale_ is not (1, 1): one test for every frame's build
};

// Placed once relative to the effect; stays where it was emitted.
class EffectMoveDefault final : public EffectMove {
public:
    using EffectMove::EffectMove;
    void Init(EffectManager& manager, const Tolm::Matrix* effect, const AppearDef& emitter) override;
    void Update(EffectManager& manager) override;
    void SetKeyValue(int channel, float x, float y) override;

private:
    void Build();

    Tolm::Matrix effect_;
    Tolm::Vec2 pos_;
    float rot_ = 0.0f;
};

// A free body: speed, gravity, drag, force fields, jitter and bounces.
class EffectMoveVelocity final : public EffectMove {
public:
    explicit EffectMoveVelocity(EffectParticle* owner);
    ~EffectMoveVelocity() override;
    void Init(EffectManager& manager, const Tolm::Matrix* effect, const AppearDef& emitter) override;
    void Update(EffectManager& manager) override;
    void SetKeyValue(int channel, float x, float y) override;
    // Update without the virtual call (EffectMoveVelocityStep.h).
    void Step(EffectManager& manager);
    // Asks for the memory of the sine table that the coming Step reads (EffectMoveVelocityStep.h).
    void FetchTurn() const;
    // Nothing but drift and turn: no jitter, no heading turn, no key scale, no bounces. What holds
    // from Init on for a particle without time keys.
    bool IsPlain() const { return !jitter_ && !followDir_ && !keyScaled_ && collide_ == nullptr; }
    // Step for a plain mover: the same steps; returns the matrix it stored (EffectMoveVelocityStep.h).
    // sole: the manager's SoleForceField, asked once by the walk.
    Tolm::Matrix StepPlain(EffectManager& manager, const ForceField* sole);
#if defined(__SSE2__)
    // What a run of plain steps reads the same for all: nothing in the run moves, adds or ends a
    // field. The pushes as ForceAtSole sums them: the base, plus the sole field while it lives
    // (field); ForceAt where there is no sole field (fields). Then an emitter's drift constants in
    // the lanes a plain step uses them: gravity as (-0, g), which leaves x as it is (x + -0 is x);
    // force and drag in every lane, taken again when the emitter changes.
    struct PlainDrift {
        PlainDrift(const EffectManager& manager, const ForceField* sole);
        const ForceField* field = nullptr;
        bool fields = false;
        __m128 base = _mm_setzero_ps();
        const AppearDef* emitter = nullptr;
        __m128 gravity = _mm_setzero_ps();
        __m128 force = _mm_setzero_ps();
        __m128 decel = _mm_setzero_ps();
    };
    // A plain step's matrix in the pairs a sprite is placed by: (c, s), (-s, c) and the position, each
    // twice over.
    struct PlainRows {
        __m128 row0;
        __m128 row1;
        __m128 at;
    };
    // StepPlain in pairs: the same float steps in the same order, lane by lane, the matrix stored
    // as Build stores it (EffectMoveVelocityStep.h).
    PlainRows StepPlainRows(EffectManager& manager, PlainDrift& drift);
#endif

    Tolm::Vec2 GetPosition() const {
        return position_;
    }
    Tolm::Vec2 GetVelocity() const {
        return velocity_;
    }
    float GetRot() const {
        return rot_;
    }
    float GetRotSpeed() const {
        return rotSpeed_;
    }
    bool HasCollide() const {
        return collide_ != nullptr;
    }

private:
    void Build();
    // The matrix turned by angle at the position, unscaled: stored, and returned.
    Tolm::Matrix BuildTurned(float angle);
    // Gravity, force fields, the move and the turn: what every step starts with.
    // sole: the manager's SoleForceField, or null to ask ForceAt.
    void Drift(EffectManager& manager, const EffectMoveData& d, const ForceField* sole);
    // The emitter's random push and turn of this frame.
    void Jitter(EffectManager& manager);
    void Collide(EffectManager& manager);

    // The emitter's tests, the same for every frame: taken once at Init. First, in the base's padding.
    bool jitter_ = false;     // MoveRandom or RotRandom set
    bool followDir_ = false;  // DirType FOLLOW: the matrix turns with the velocity
    // What every frame reads, up to collide_: with the particle, three cache lines of the slot.
    const AppearDef* emitter_ = nullptr;
    float rot_ = 0.0f;
    float rotSpeed_ = 0.0f;
    Tolm::Vec2 position_;
    Tolm::Vec2 velocity_;
    std::unique_ptr<CollideHandle> collide_;
    std::unique_ptr<CollideShapePoint> shape_;
};

// Rides on the effect's current transform.
class EffectMoveFollow final : public EffectMove {
public:
    using EffectMove::EffectMove;
    void Init(EffectManager& manager, const Tolm::Matrix* effect, const AppearDef& emitter) override;
    void Update(EffectManager& manager) override;
    void SetKeyValue(int channel, float x, float y) override;

private:
    void Build(EffectManager& manager);

    const Tolm::Matrix* effect_ = nullptr;
    const AppearDef* emitter_ = nullptr;
    Tolm::Vec2 pos_;
    float rot_ = 0.0f;
    float rotSpeed_ = 0.0f;
};

// Orbits the effect's current position on a scaled, turned ellipse.
class EffectMoveCircular final : public EffectMove {
public:
    using EffectMove::EffectMove;
    void Init(EffectManager& manager, const Tolm::Matrix* effect, const AppearDef& emitter) override;
    void Update(EffectManager& manager) override;
    void SetKeyValue(int channel, float x, float y) override;

private:
    void Build();

    const Tolm::Matrix* effect_ = nullptr;
    float dist_ = 0.0f;
    float angle_ = 0.0f;
    float angleSpeed_ = 0.0f;
    Tolm::Vec2 axisScale_{1.0f, 1.0f};
    float axisAngle_ = 0.0f;
    float rot_ = 0.0f;
    float rotSpeed_ = 0.0f;
    int dirType_ = EFFECT_DIR_ROT;
};

// (unit v).x times x, (unit v).y times y; a zero v stays zero.
Tolm::Vec2 ScaledUnit(Tolm::Vec2 v, float x, float y);

// The mover of an emitter's mover kind (Default for an unknown kind), built in place at `at`, which
// holds EffectMoveSize(kind) bytes aligned to EffectParticlePool::kAlign; the owner ends it with
// std::destroy_at.
EffectMove* MakeEffectMoveAt(void* at, int kind, EffectParticle* owner);
size_t EffectMoveSize(int kind);
// The mover of the kind keeps its matrix from Init on unless time keys set it (the Default mover).
bool EffectMoveIsStill(int kind);
