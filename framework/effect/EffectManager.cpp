// EffectManager: the per-frame walk of active and newly made instances, drawing, clearing, force queries.
#include "framework/effect/EffectManager.h"

#include <algorithm>
#include <new>

#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "framework/effect/DeleteIf.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectParticle.h"
#include "framework/effect/ForceField.h"
#include "framework/effect/Texts.h"

#if defined(__SANITIZE_ADDRESS__)
#define EFFECT_MANAGER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EFFECT_MANAGER_ASAN 1
#endif
#endif

#ifdef EFFECT_MANAGER_ASAN
#include <sanitizer/asan_interface.h>
// A spare block is poisoned: an instance used after its end is still caught.
#define EFFECT_SPARE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define EFFECT_SPARE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define EFFECT_SPARE_POISON(p, n) ((void)(p), (void)(n))
#define EFFECT_SPARE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr std::align_val_t kInstanceAlign{alignof(EffectInstance)};

}  // namespace

EffectManager::~EffectManager() {
    Clear();
    for (void* block : spareBlocks_) {
        EFFECT_SPARE_UNPOISON(block, sizeof(EffectInstance));
        ::operator delete(block, kInstanceAlign);
    }
}

void* EffectManager::TakeBlock() {
    if (spareBlocks_.empty()) {
        return ::operator new(sizeof(EffectInstance), kInstanceAlign);
    }
    void* block = spareBlocks_.back();
    spareBlocks_.pop_back();
    EFFECT_SPARE_UNPOISON(block, sizeof(EffectInstance));
    return block;
}

void EffectManager::Destroy(EffectInstance* instance) {
    instance->~EffectInstance();
    if (spareBlocks_.size() < kMaxSpareBlocks) {
        EFFECT_SPARE_POISON(instance, sizeof(EffectInstance));
        spareBlocks_.push_back(instance);
        return;
    }
    ::operator delete(instance, kInstanceAlign);
}

// Inline always, as EffectInstance::FetchWalk.
[[gnu::always_inline]] inline void EffectManager::FetchAhead(size_t i) const {
    // A shot's instance holds its particles in itself: hints bring in what the walk reads of it.
    if (i + kFetchAhead < active_.size()) {
        active_[i + kFetchAhead]->FetchWalk();
    }
    if (i + kFetchRestAhead < active_.size()) {
        active_[i + kFetchRestAhead]->FetchWalkRest();
    }
}

EffectInstance* EffectManager::Create(const EffectFile* file, const Tolm::Matrix& matrix) {
    if (file == nullptr) {
        return nullptr;
    }
    if (active_.size() + pending_.size() >= kMaxInstances) {
        if (!warnedFull_) {
            warnedFull_ = true;
            Tolm::WriteLog(effecttext::TooManyEffects, static_cast<int>(kMaxInstances));
        }
        return nullptr;
    }
    void* block = TakeBlock();
    EffectInstance* instance;
    try {
        instance = new (block) EffectInstance(file, matrix);
    } catch (...) {
        EFFECT_SPARE_POISON(block, sizeof(EffectInstance));
        spareBlocks_.push_back(block);
        throw;
    }
    pending_.push_back(instance);
    return instance;
}

void EffectManager::BeginUpdate() {
    active_.insert(active_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // The running keep their order; the finished are deleted once all are sorted out, as deleting one
    // may end others through their handles. Each instance is asked a few ahead for the line it answers from.
    size_t kept = 0;
    std::vector<EffectInstance*>& finished = finished_;
    for (size_t i = 0; i < active_.size(); ++i) {
        if (i + kStateAhead < active_.size()) {
            active_[i + kStateAhead]->FetchState();
        }
        EffectInstance* instance = active_[i];
        if (instance->IsFinished()) {
            finished.push_back(instance);
        } else {
            active_[kept++] = instance;
        }
    }
    active_.resize(kept);
    for (EffectInstance* instance : finished) {
        Destroy(instance);
    }
    finished.clear();
    auto dead = std::stable_partition(forces_.begin(), forces_.end(), [](ForceField* f) { return !f->IsDead(); });
    for (auto it = dead; it != forces_.end(); ++it) {
        delete *it;
    }
    forces_.erase(dead, forces_.end());
    if (active_.size() < kMaxInstances) {
        warnedFull_ = false;
    }
}

void EffectManager::Update() {
    if (!updateEnabled_) {
        return;
    }
    BeginUpdate();
    // Instances made during this walk go to pending; they are reached by the
    // second walk, by index because it grows as it goes.
    for (size_t i = 0; i < active_.size(); ++i) {
        FetchAhead(i);
        active_[i]->Update(*this);
    }
    for (size_t i = 0; i < pending_.size(); ++i) {
        EffectInstance* instance = pending_[i];
        instance->Update(*this);
    }
}

void EffectManager::UpdateAndDraw() {
    if (!updateEnabled_) {
        Draw();
        return;
    }
    // Drawing an instance right after its update leaves every draw item where Update then Draw puts
    // it: an update reaches other instances only by making new ones (pending, so later in both
    // orders) or through the handles a sprite-frame particle keeps to its bone effects, which it made,
    // so they too come later.
    BeginUpdate();
    for (size_t i = 0; i < active_.size(); ++i) {
        FetchAhead(i);
        active_[i]->UpdateAndDraw(*this);
    }
    for (size_t i = 0; i < pending_.size(); ++i) {
        pending_[i]->UpdateAndDraw(*this);
    }
    DrawForceOutlines();
}

void EffectManager::Draw() {
    for (size_t i = 0; i < active_.size(); ++i) {
        FetchAhead(i);
        EffectInstance* instance = active_[i];
        if (!instance->IsFinished()) {
            instance->Draw();
        }
    }
    for (EffectInstance* instance : pending_) {
        if (!instance->IsFinished()) {
            instance->Draw();
        }
    }
    DrawForceOutlines();
}

void EffectManager::DrawForceOutlines() {
    if (!debugDraw_) {
        return;
    }
    for (ForceField* field : forces_) {
        if (!field->IsDead()) {
            field->DrawOutline();
        }
    }
}

void EffectManager::Clear() {
    for (ForceField* field : forces_) {
        delete field;
    }
    forces_.clear();
    // Taken out first: deleting an instance may end others through their handles.
    std::vector<EffectInstance*> doomed;
    doomed.swap(active_);
    doomed.insert(doomed.end(), pending_.begin(), pending_.end());
    pending_.clear();
    for (EffectInstance* instance : doomed) {
        Destroy(instance);
    }
}

ForceField* EffectManager::AddForceField() {
    auto* field = new ForceField;
    forces_.push_back(field);
    return field;
}

EffectInstance* EffectManager::GetInstance(size_t i) const {
    return i < active_.size() ? active_[i] : pending_[i - active_.size()];
}

Tolm::SoundManager* EffectManager::GetSoundManager() const {
    return sound_ != nullptr ? sound_ : Tolm::System::GetSoundManager();
}
