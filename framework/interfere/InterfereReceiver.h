// InterfereReceiver: the part of a struck object that keeps its stains riding on it.
#pragma once

#include <list>

#include "engine/core/NameKey.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Matrix.h"

class EffectInstance;

class InterfereReceiver {
public:
    InterfereReceiver() = default;
    // Kills every stain.
    virtual ~InterfereReceiver();
    InterfereReceiver(const InterfereReceiver&) = delete;
    InterfereReceiver& operator=(const InterfereReceiver&) = delete;

    // The owner's current world matrix, or null.
    virtual const Tolm::Matrix* GetTransform() const { return nullptr; }

    // Keeps the stain effect placed at world relative to the owner.
    void Attach(EffectInstance* instance, const Tolm::Matrix& world);
    // Every frame: moves the live stains with the owner and drops the gone ones.
    void Update();
    // Kills every live stain and forgets them all.
    void Clear();

    const Tolm::NameKey& GetInterfereKey() const { return interfereKey_; }
    void SetInterfereKey(const Tolm::NameKey& key) { interfereKey_ = key; }
    size_t StainCount() const { return stains_.size(); }

private:
    struct Stain {
        Tolm::WeakHandle<EffectInstance> handle;
        Tolm::Matrix relative;
    };
    // A list: handles are linked by address and must not move.
    std::list<Stain> stains_;
    Tolm::NameKey interfereKey_;
};
