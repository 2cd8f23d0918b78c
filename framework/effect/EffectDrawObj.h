// EffectDrawObj: what a particle shows or does at its transform, one class per draw kind.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Matrix.h"

class EffectFile;
class EffectManager;
class EffectParticle;
struct ParticleDef;

class EffectDrawObj {
public:
    EffectDrawObj(const ParticleDef* def, EffectParticle* owner) : def_(def), owner_(owner) {}
    virtual ~EffectDrawObj() = default;
    EffectDrawObj(const EffectDrawObj&) = delete;
    EffectDrawObj& operator=(const EffectDrawObj&) = delete;

    // file: the instance's file; matrix: the mover's matrix, valid for the particle's life.
    virtual void Create(EffectManager& manager, const EffectFile* file, const Tolm::Matrix* matrix) = 0;
    virtual void Update(EffectManager& manager, const Tolm::Matrix& matrix) = 0;
    virtual void Draw() = 0;
    virtual void Kill() {}
    virtual void End() {}
    virtual void SetVisible(bool /*visible*/) {}
    virtual void SetPause(bool /*pause*/) {}
    virtual void SetColor(Tolm::Color /*color*/) {}
    virtual void SetIndex(int8_t /*id*/, int8_t /*index*/) {}
    virtual void SetVolume(float /*volume*/) {}

protected:
    // Every Draw shows nothing while the particle's instance is hidden.
    bool IsShown() const;

    const ParticleDef* def_;
    EffectParticle* owner_;
};

// The draw object of a definition's kind built in place at `at`, which holds EffectDrawObjSize(def)
// bytes aligned to EffectParticlePool::kAlign; the owner ends it with std::destroy_at. Size 0 and
// null for a definition that builds none (Dummy, or a kind without its data).
EffectDrawObj* MakeEffectDrawObjAt(void* at, const ParticleDef* def, EffectParticle* owner);
size_t EffectDrawObjSize(const ParticleDef* def);
