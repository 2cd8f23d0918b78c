// EffectParticle: one emitted particle: it ages, plays its time keys, and drives a mover and a draw object.
//
// What the hot walks rely on, and what holds it:
// - A particle lives at the start of a pool slot of SlotSize bytes, with its mover, draw object and
//   key player after it in that order (Init); slots start on, and fill whole, cache lines
//   (EffectRuntimeTest.ParticlePartsLiveInTheirLineAlignedSlot).
// - UpdateEach fetches kEffectUpdateFetchBytes of each slot ahead: the particle and the part of a
//   Velocity mover that Step reads; DrawEach fetches kEffectDrawFetchBytes: up to a sprite's
//   vertices (static_asserts in EffectParticle.cpp and EffectMoveVelocity.cpp).
// - UpdateDrawEach runs both in one walk for the game's frame (EffectManager::UpdateAndDraw), fetching
//   the draw's bytes; it queues what UpdateEach then DrawEach queue
//   (EffectTraceTest.UpdateAndDrawMatchesUpdateThenDraw).
// - One update path for every particle, in the order the seeded trace hashes over every mover kind,
//   keys and loops (EffectTraceTest.SeededSpriteRunRepeatsExactly); ageing, pause, end and the
//   UpdateEnable key (EffectRuntimeTest.KeylessVelocityParticlesAgeLoopEndAndPause,
//   PauseHoldsFrameAndAgeThenResumes, UpdateEnableKeyFreezesTheMover).
// - Only emission adds to an instance's list and only the sweep after the walk takes out, so a
//   walk indexes a list that holds still; the sweep keeps emission order, which drawing follows
//   (EffectWalkTest.DrawOrderFollowsEmissionThroughEndsAndSlotReuse).
// - A still particle (Default mover, no keys) places its sprite's corners once: nothing else moves
//   its matrix or changes the sprite's size (EffectWalkTest.QueuedCornersMatchAFreshPlacementEveryFrame).
// - A plain particle (Velocity mover without jitter, heading turn, key scale or bounces; a sprite; no
//   keys) stays plain for life: nothing but keys changes those. UpdateDrawEach takes a run of them
//   through AdvanceDrawPlainRun, which leaves out the tests plainness settles and steps, turns and
//   places each in SSE pairs, the same float operations in the same order (StepPlainRows,
//   EffectDrawObjSprite::PlaceRows); UpdateEach and DrawEach keep the general path, so the fused
//   frame and the two walks stay comparable (EffectTraceTest.PlainSparksFusedMatchUpdateThenDraw,
//   ShortSparkRunsFusedMatchUpdateThenDraw). A run long enough queues through one
//   DrawList::Batch: nothing else adds to or takes from the list during the run.
// - A still sprite particle of an instance that is not paused takes AdvanceDrawStill, which leaves
//   out what a still particle never does (EffectTraceTest.UpdateAndDrawMatchesUpdateThenDraw).
// - Nothing a particle does pauses its own instance: the fused walk asks once.
// - A Velocity step stores its matrix in the two 16-byte halves the sprite's placement then loads, and
//   UpdateEach asks for the sine entries of a particle's coming turn halfway ahead (hints only).
//   UpdateDrawEach does not: timed on a field of sparks, the hint cost more than the waits it spared.
// - The fused walk asks the manager once for a sole force field: fields are added only by emission,
//   before an instance's walk (EffectTraceTest.SoleFieldFusedMatchesUpdateThenDraw).
// - An instance lends its pool room for its first slots; the manager's walk asks for the lines a
//   shot's still sprites read there (EffectInstance::FetchWalk, static_asserts in EffectParticle.cpp).
//   Memory hints are inline always: GCC drops calls to a function of nothing but prefetches.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "framework/effect/EffectData.h"
#include "framework/effect/EffectDrawObj.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectMove.h"
#include "framework/effect/EffectParticlePool.h"
#include "framework/effect/EffectTimeKey.h"

class EffectFile;
class EffectInstance;
class EffectManager;
class ForceField;
namespace Tolm {
class DrawList;
}

class EffectParticle final : public EffectParticleTimeKey::Owner {
public:
    // Built at the start of a slot of slotSize bytes (at least SlotSize of the definition and
    // the emitter's mover kind): Init makes the mover, draw object and key player in the slot, after
    // the particle. owner may be null for a particle that never runs Init (a mover under test).
    EffectParticle(EffectInstance* owner, const ParticleDef* def, size_t slotSize);
    ~EffectParticle() override;
    EffectParticle(const EffectParticle&) = delete;
    EffectParticle& operator=(const EffectParticle&) = delete;

    void Init(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* instanceMatrix,
              const AppearDef* emitter);
    void Update(EffectManager& manager);
    void Draw() {
        if (owner_->IsVisible()) {
            DrawVisible(owner_->IsStopping());
        }
    }
    // Draw while the instance is visible; stopping: its IsStopping, asked once for all its particles.
    void DrawVisible(bool stopping);
    // An instance's walks: Update, and DrawVisible into the frame's draw list, for each particle in
    // order. Here, where the particle, mover and sprite steps inline into one loop.
    static void UpdateEach(EffectParticle* const* p, size_t n, EffectManager& manager);
    static void DrawEach(EffectParticle* const* p, size_t n, bool stopping);
    // Both walks in one: each particle updated, then drawn (DrawVisible) straight away.
    static void UpdateDrawEach(EffectParticle* const* p, size_t n, EffectManager& manager, bool stopping);
    // Gone at its instance's next update.
    void Kill();
    // Its instance was ended: an endless particle is drawn Remain frames more.
    void End();
    // Pushes the particle colour, its alpha and the instance colour to the draw object.
    void UpdateColor();

    int KeyCount(int channel) const override;
    const EffectTimeKey& Key(int channel, int i) const override;
    void ApplyLerp(int channel, const EFFECT_TIME_KEY_PARAM& from, const EFFECT_TIME_KEY_PARAM& to, float t) override;
    void ApplyFix(int channel, const EFFECT_TIME_KEY_PARAM& value) override;

    // The bytes a particle of the definition takes with everything it makes, on a mover kind.
    static size_t SlotSize(const ParticleDef* def, int moveKind);
    size_t GetSlotSize() const { return slotSize_; }

    const ParticleDef* GetDefinition() const { return def_; }
    const AppearDef* GetEmitter() const { return emitter_; }
    EffectInstance* GetOwner() const { return owner_; }
    EffectDrawObj* GetDrawObj() const { return draw_; }
    EffectMove* GetMove() const { return move_; }
    const Tolm::Matrix& GetMatrix() const { return move_->GetMatrix(); }
    int GetAge() const { return age_; }
    int GetRemain() const { return remain_; }
    Tolm::Color GetColor() const { return color_; }
    int GetAlpha() const { return alpha_; }
    bool IsFinished() const { return finished_; }
    bool IsUpdateEnabled() const { return updateEnabled_; }
    // Shown by Draw now (finite life, instance still running, or remain left).
    bool IsShown() const;

private:
    void Advance(EffectManager& manager);
    // Age at its end: loops back or finishes (nothing for an endless particle).
    void ReachEnd();
    // max(0, remain - 1), no store while it rests at 0.
    void CountDownRemain() {
        if (remain_ != 0) {
            remain_ = remain_ > 0 ? remain_ - 1 : 0;
        }
    }
    void DrawVisible(bool stopping, Tolm::DrawList* list);
    // Advance then DrawVisible for a plain particle that is neither finished nor paused: the same
    // steps with every test that plainness decides left out, placing the sprite by the matrix the
    // step hands over in registers.
    // sole: the manager's SoleForceField.
    void AdvanceDrawPlain(EffectManager& manager, const ForceField* sole, bool stopping, Tolm::DrawList* list);
    // Advance then DrawVisible for a still sprite particle (a shot's body and flash) that is neither
    // finished nor paused: no keys, so updating stays on, its mover does nothing and its sprite does
    // not update; its corners are placed once.
    void AdvanceDrawStill(bool stopping, Tolm::DrawList* list);
    // Advance then DrawVisible, out of line: the fused walk's loop then keeps its own values in
    // registers.
    void AdvanceDraw(EffectManager& manager, bool stopping, Tolm::DrawList* list);
    // The fused walk over p[i] and on while they are plain and unfinished, in an instance that is not
    // paused: each AdvanceDrawPlain's steps, in pairs (EffectMoveVelocity::StepPlainRows), its sprite
    // handed to add. Returns the index it stopped at.
    template <class Add>
    static size_t AdvanceDrawPlainRun(EffectParticle* const* p, size_t i, size_t n, EffectManager& manager,
                                      const ForceField* sole, bool stopping, Add add);
    // The memory hint of a Velocity mover's coming step (EffectMoveVelocity::FetchTurn).
    [[gnu::always_inline]] void FetchTurn() const {
        if (velocity_) {
            static_cast<const EffectMoveVelocity*>(move_)->FetchTurn();
        }
    }
    // Key player, mover, draw object: the order they always ended in.
    void DestroyParts();

    const ParticleDef* def_;
    const AppearDef* emitter_ = nullptr;
    EffectInstance* owner_;
    EffectDrawObj* draw_ = nullptr;
    EffectMove* move_ = nullptr;
    EffectParticleTimeKey* keys_ = nullptr;  // only for definitions with keys
    uint32_t slotSize_ = 0;
    bool drawUpdates_ = false;  // the draw object's Update does something
    bool velocity_ = false;     // the mover is a Velocity mover: called directly
    bool sprite_ = false;       // the draw object is a Sprite: called directly
    // Nothing moves it after Init: a Default mover (its Update does nothing) and no keys. Its
    // sprite's corners then stay where they were first placed.
    bool still_ = false;
    int age_ = 0;
    int remain_ = 0;
    Tolm::Color color_;
    int alpha_ = 255;
    bool finished_ = false;
    bool updateEnabled_ = true;
    bool placed_ = false;  // a still particle's sprite corners are placed
    // A plain Velocity mover (EffectMoveVelocity::IsPlain), a sprite and no keys: what the field's
    // sparks are. UpdateDrawEach runs these through AdvanceDrawPlain.
    bool plain_ = false;
    int endAge_ = 0;  // the age its life ends at; the largest int for an endless one
};

// Where a particle's parts begin in its slot.
inline constexpr size_t kEffectPartsOffset =
    EffectParticlePool::RoundUp(sizeof(EffectParticle), EffectParticlePool::kAlign);
// The bytes of a slot the walks fetch ahead: the update reads the particle and its Velocity mover's
// stepped fields (three lines), drawing a sprite particle reads up to the sprite's vertices (six).
inline constexpr size_t kEffectUpdateFetchBytes = 192;
inline constexpr size_t kEffectDrawFetchBytes = 384;
