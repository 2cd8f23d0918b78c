// EffectManager: every running effect of the game, the force fields, and the generator effects draw from.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Random.h"
#include "engine/math/Vec2.h"
#include "framework/effect/ForceField.h"

class EffectFile;
class EffectInstance;
class InterfereManager;
namespace Tolm {
class SoundManager;
}

class EffectManager {
public:
    // Beyond this many instances Create makes none: a file that spawns itself
    // would otherwise fill the memory.
    static constexpr size_t kMaxInstances = 4096;
    // Child effects of child effects: deeper chains are a file that spawns itself.
    static constexpr int kMaxChildDepth = 8;

    EffectManager() = default;
    ~EffectManager();
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    // A new instance of the file placed by the matrix, pending until the next
    // update (or run by this frame's update when made during it); null for a
    // null file. Link a WeakHandle to it to keep an endless effect running.
    EffectInstance* Create(const EffectFile* file, const Tolm::Matrix& matrix);
    // Once per frame, then Draw.
    void Update();
    void Draw();
    // Update then Draw, with each particle drawn as soon as it has moved: the same draw items in the
    // same order, read from memory once instead of twice (EffectTraceTest holds the two equal).
    void UpdateAndDraw();
    // Force fields, then active, then pending instances.
    void Clear();

    ForceField* AddForceField();
    // The base force plus the push of every live force field at the point.
    Tolm::Vec2 ForceAt(float x, float y) const {
        Tolm::Vec2 sum = baseForce_;
        for (const ForceField* field : forces_) {
            if (!field->IsDead()) {
                sum = sum + field->Force(x, y);
            }
        }
        return sum;
    }

    // The field when there is exactly one, else null. Only emission adds a field (before its
    // instance's walk) and only an update's start takes one out: the answer holds through a walk.
    const ForceField* SoleForceField() const { return forces_.size() == 1 ? forces_.front() : nullptr; }
    // ForceAt while SoleForceField gives field: the same sum without the walk over the list.
    Tolm::Vec2 ForceAtSole(const ForceField& field, float x, float y) const {
        Tolm::Vec2 sum = baseForce_;
        if (!field.IsDead()) {
            sum = sum + field.Force(x, y);
        }
        return sum;
    }

    // What ForceAt starts its sum from.
    Tolm::Vec2 GetBaseForce() const { return baseForce_; }

    Tolm::XORRand& GetRand() { return random_; }
    // The force fields' outlines are a debug view: Draw queues them only while this is on
    // (off by default, as is the collision debug view).
    bool IsDebugDraw() const { return debugDraw_; }
    void SetDebugDraw(bool on) { debugDraw_ = on; }

    // Off while the game is paused: Update then does nothing.
    bool IsUpdateEnabled() const { return updateEnabled_; }
    void SetUpdateEnabled(bool enabled) { updateEnabled_ = enabled; }

    // Where particle probes and bounces report their hits; none by default.
    void SetInterfereManager(InterfereManager* interfere) { interfere_ = interfere; }
    InterfereManager* GetInterfereManager() const { return interfere_; }

    // Where Sound particles play: the engine's sound manager unless one is set.
    void SetSoundManager(Tolm::SoundManager* sound) { sound_ = sound; }
    Tolm::SoundManager* GetSoundManager() const;

    size_t ActiveCount() const { return active_.size(); }
    size_t PendingCount() const { return pending_.size(); }
    size_t ForceFieldCount() const { return forces_.size(); }
    // Active instances first, then pending ones.
    EffectInstance* GetInstance(size_t i) const;

private:
    // Update's start: the pending join the active, the finished instances and dead fields go.
    void BeginUpdate();
    void DrawForceOutlines();
    // Memory hints for the walk over the active instances at index i (see EffectInstance::FetchWalk).
    static constexpr size_t kFetchAhead = 8;
    static constexpr size_t kFetchRestAhead = 4;
    // The sort of finished instances reads one line of each: it runs further ahead.
    static constexpr size_t kStateAhead = 32;
    void FetchAhead(size_t i) const;
    // Instances live in blocks kept for the next ones: an instance is large and line-aligned, which the
    // general heap serves slowly, and shots start and end effects every frame.
    static constexpr size_t kMaxSpareBlocks = 256;
    void* TakeBlock();
    void Destroy(EffectInstance* instance);
    std::vector<void*> spareBlocks_;
    std::vector<EffectInstance*> active_;
    std::vector<EffectInstance*> pending_;
    std::vector<EffectInstance*> finished_;  // BeginUpdate's, kept for its capacity
    Tolm::XORRand random_;
    std::vector<ForceField*> forces_;
    Tolm::Vec2 baseForce_;
    bool updateEnabled_ = true;
    bool debugDraw_ = false;
    InterfereManager* interfere_ = nullptr;
    Tolm::SoundManager* sound_ = nullptr;
    bool warnedFull_ = false;
};
