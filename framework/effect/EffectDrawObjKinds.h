// The concrete draw objects, one per draw kind.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/WeakHandle.h"
#include "engine/sound/Sound.h"
#include "framework/collide/CollideHandle.h"
#include "framework/effect/EffectDrawObj.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/ForceField.h"

// Plays the definition's sound while the particle lives.
class EffectDrawObjSound final : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    // A live sound is stopped: a particle that dies cuts its sound.
    ~EffectDrawObjSound() override;
    void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) override;
    void Update(EffectManager& manager, const Tolm::Matrix& matrix) override;
    void Draw() override {}
    void SetVisible(bool visible) override;
    void SetPause(bool pause) override;
    void SetVolume(float volume) override;

    Tolm::Sound* GetSound() const { return sound_.Get(); }

private:
    Tolm::WeakHandle<Tolm::Sound> sound_;
};

// Runs a child effect that moves with the particle.
class EffectDrawObjEffect final : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    // The child is ended, not killed, and let go.
    ~EffectDrawObjEffect() override;
    void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) override;
    void Update(EffectManager& manager, const Tolm::Matrix& matrix) override;
    void Draw() override {}
    void Kill() override;
    void End() override;
    void SetVisible(bool visible) override;
    void SetPause(bool pause) override;
    void SetColor(Tolm::Color color) override;

    EffectInstance* GetChild() const { return child_.Get(); }

private:
    Tolm::WeakHandle<EffectInstance> child_;
};

// Keeps a force field at the particle.
class EffectDrawObjForce final : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    // Marks the field dead; the manager deletes it.
    ~EffectDrawObjForce() override;
    void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) override;
    void Update(EffectManager& manager, const Tolm::Matrix& matrix) override;
    void Draw() override {}

    ForceField* GetField() const { return field_.Get(); }

private:
    Tolm::WeakHandle<ForceField> field_;
};

// Probes for contacts every Interval frames and reports the nearest to the interference table.
class EffectDrawObjInterfere final : public EffectDrawObj {
public:
    using EffectDrawObj::EffectDrawObj;
    void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) override;
    void Update(EffectManager& manager, const Tolm::Matrix& matrix) override;
    void Draw() override {}

private:
    CollideHandle handle_;
    std::unique_ptr<CollideShape> shape_;
    int counter_ = 0;
};
