// EffectInstance: one running effect: it counts frames, lets its file's emitters emit, and decides when it is over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "framework/effect/EffectParticleList.h"
#include "framework/effect/EffectParticlePool.h"

class EffectFile;
class EffectManager;
class EffectParticle;

// Handles that point at an instance keep an endless effect running.
class EffectInstance final : public Tolm::HandleTarget {
public:
    // Holds a reference to the file's outermost file for as long as it runs.
    EffectInstance(const EffectFile* file, const Tolm::Matrix& matrix);
    ~EffectInstance();
    EffectInstance(const EffectInstance&) = delete;
    EffectInstance& operator=(const EffectInstance&) = delete;

    void Update(EffectManager& manager);
    void Draw();
    // Update, then Draw when it is still running, each particle drawn once it has moved: the same
    // draw items in the same order as the two calls.
    void UpdateAndDraw(EffectManager& manager);

    void SetMatrix(const Tolm::Matrix& matrix) { matrix_ = matrix; }
    const Tolm::Matrix& GetMatrix() const { return matrix_; }
    void SetVisible(bool visible);
    void SetColor(Tolm::Color color);
    void SetPause(bool pause);
    // Gone at the manager's next update, particles and all.
    void Kill();
    // No more emission; particles run out (endless ones after their Remain).
    void End();

    bool IsFinished() const { return finished_; }
    bool IsEnded() const { return ended_; }
    bool IsVisible() const { return visible_; }
    bool IsPaused() const { return paused_; }
    // Ended, or endless (looping or End 0) with no handle pointing at it.
    bool IsStopping() const;

    // Child effects started by particles nest one level deeper than their parent.
    int GetDepth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }

    const EffectFile* GetFile() const { return file_; }
    uint32_t GetFrame() const { return frame_; }
    Tolm::Color GetColor() const { return color_; }
    size_t ParticleCount() const { return particles_.size(); }
    // A particle of this instance finished: the next update sweeps the finished ones out.
    void NoteParticleFinished() { sweep_ = true; }
    EffectParticle* GetParticle(size_t i) const { return particles_[i]; }

    // A memory hint for a walk over many instances: the lines of the instance that its update reads
    // (up to its matrix, which an attack's hint asks for too).
    void FetchSelf() const {
        const char* at = reinterpret_cast<const char*>(this);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
    }
    // A hint for a pass that asks IsFinished of many instances. Inline always, as FetchWalk.
    [[gnu::always_inline]] void FetchState() const { __builtin_prefetch(&finished_); }
    // The lines a walk over many instances reads of a shot's instance, as hints a few instances ahead:
    // the instance's first two and its first slot, then, once the instance is in, its second slot if it
    // holds a second particle. In a slot, a still sprite particle's reads: the particle's two lines and
    // its sprite's queued line (asserted in EffectParticle.cpp). Inline always: GCC takes a function of
    // nothing but prefetches for one without effect and drops calls to it.
    [[gnu::always_inline]] void FetchWalk() const {
        const char* at = reinterpret_cast<const char*>(this);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        FetchStillSprite(firstSlots_);
    }
    [[gnu::always_inline]] void FetchWalkRest() const {
        if (particles_.size() > 1) {
            FetchStillSprite(firstSlots_ + kStillSpriteSlotBytes);
        }
    }

    // Room inside the instance for its first particle slots: two sprite particles fit.
    static constexpr size_t kFirstSlotBytes = 1024;
    // A sprite particle on a Default mover: its slot's size, and where the line its queueing reads begins.
    static constexpr size_t kStillSpriteSlotBytes = 448;
    static constexpr size_t kStillSpriteQueueLine = 256;

private:
    [[gnu::always_inline]] static void FetchStillSprite(const std::byte* slot) {
        __builtin_prefetch(slot);
        __builtin_prefetch(slot + 64);
        __builtin_prefetch(slot + kStillSpriteQueueLine);
    }

    void Step(EffectManager& manager, bool draw);
    // Asked only up to the file's last emission frame.
    void Emit(EffectManager& manager);
    bool ParticlesAllowFinish() const;

    // Ends the particle and gives its slot back.
    void Dispose(EffectParticle* particle);

    // What the walk reads comes first, within the two lines FetchWalk asks for; the matrix (for an
    // attack's hint) within the three of FetchSelf.
    const EffectFile* file_;
    EffectParticleList particles_;  // in emission order, each in a slot of pool_
    uint32_t frame_ = 0;
    int depth_ = 0;
    Tolm::Color color_ = Tolm::kColorWhite;
    bool finished_ = false;
    bool ended_ = false;
    bool visible_ = true;
    bool paused_ = false;
    bool sweep_ = false;  // some particle finished since the last sweep
    Tolm::Matrix matrix_;
    EffectParticlePool pool_;
    // Lent to pool_ for its first slots.
    alignas(EffectParticlePool::kLine) std::byte firstSlots_[kFirstSlotBytes];
};
