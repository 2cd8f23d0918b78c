// EffectInstance: one running effect: it counts frames, lets its file's emitters emit, and decides when it is over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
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

    // The manager's walks over many instances ask for the memory a few instances ahead, in stages
    // that each read only what the stage before brought in: the instance itself, then its particle
    // list, then the first lines of its first particles (a shot's instance holds one or two, too few
    // for the particle walk's own fetching). Hints only: nothing is read that the walk would not read.
    void FetchSelf() const {
        const char* at = reinterpret_cast<const char*>(this);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
    }
    void FetchList() const { __builtin_prefetch(particles_.data()); }
    template <size_t Bytes>
    void FetchParticles() const {
        const size_t n = particles_.size();
        EffectParticle* const* p = particles_.data();
        if (n > 0) {
            FetchBytes<Bytes>(p[0]);
        }
        if (n > 1) {
            FetchBytes<Bytes>(p[1]);
        }
    }

private:
    template <size_t Bytes>
    static void FetchBytes(const void* at) {
#pragma GCC unroll 8
        for (size_t offset = 0; offset < Bytes; offset += 64) {
            __builtin_prefetch(static_cast<const char*>(at) + offset);
        }
    }

    void Step(EffectManager& manager, bool draw);
    void Emit(EffectManager& manager);
    bool ParticlesAllowFinish() const;

    // Ends the particle and gives its slot back.
    void Dispose(EffectParticle* particle);

    const EffectFile* file_;
    EffectParticlePool pool_;
    std::vector<EffectParticle*> particles_;  // in emission order, each in a slot of pool_
    uint32_t frame_ = 0;
    Tolm::Matrix matrix_;
    bool finished_ = false;
    bool ended_ = false;
    bool visible_ = true;
    bool paused_ = false;
    Tolm::Color color_ = Tolm::kColorWhite;
    int depth_ = 0;
    bool sweep_ = false;  // some particle finished since the last sweep
};
