// InterfereReceiver: attaching stains, carrying them with the owner, and killing them with it.
#include "framework/interfere/InterfereReceiver.h"

#include "framework/effect/EffectInstance.h"

// Keeps effect instances attached to a moving object by storing each one's matrix relative to the
// owner. Attach divides the owner's transform out, Update multiplies the current one back in, and
// Clear kills whatever is still alive. The instances are held through weak handles, so one may end
// by itself and its entry is dropped at the next Update.
InterfereReceiver::~InterfereReceiver() {
    Clear();
}

void InterfereReceiver::Attach(EffectInstance* instance, const Tolm::Matrix& world) {
    if (instance == nullptr) {
        return;
    }
    // The entry is created in the list first and linked there, so the handle is linked at its
    // final address.
    Stain& stain = stains_.emplace_back();
    stain.handle.Link(instance);
    stain.relative = world;
    Tolm::Matrix inverse;
    const Tolm::Matrix* owner = GetTransform();
    if (owner != nullptr && owner->Inverse(&inverse)) {
        // World times the inverse owner, so that relative times owner gives world again. With pure
        // translations, an owner at x 100 and a stain at 130 store 30; once the owner is at 150,
        // Update puts the stain at 180.
        stain.relative = world * inverse;
    }
}

void InterfereReceiver::Update() {
    const Tolm::Matrix* owner = GetTransform();
    for (auto it = stains_.begin(); it != stains_.end();) {
        EffectInstance* instance = it->handle.Get();
        if (instance == nullptr) {
            // erase returns the next entry, so the iterator must not be advanced as well.
            it = stains_.erase(it);
            continue;
        }
        // Without a transform the stain stays where it was placed, but ended ones are still
        // dropped above.
        if (owner != nullptr) {
            instance->SetMatrix(it->relative * *owner);
        }
        ++it;
    }
}

void InterfereReceiver::Clear() {
    for (Stain& stain : stains_) {
        // An instance that has already ended reads as null and needs no kill.
        if (EffectInstance* instance = stain.handle.Get()) {
            instance->Kill();
        }
    }
    stains_.clear();
}
