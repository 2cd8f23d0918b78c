// EffectSpriteFrameHost: bone effects are ordinary running effects of the manager.
#include "framework/effect/EffectSpriteFrameHost.h"

#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"

namespace {

// Every target this host hands out is an instance it made.
EffectInstance* InstanceOf(Tolm::HandleTarget* effect) {
    // The cast is unchecked, so callers may pass only what Create returned; another kind of target
    // would be undefined behaviour.
    return static_cast<EffectInstance*>(effect);
}

}  // namespace

Tolm::HandleTarget* EffectSpriteFrameHost::Create(const EffectFile* file, const Tolm::Matrix& m) {
    return manager_->Create(file, m);
}

void EffectSpriteFrameHost::SetMatrix(Tolm::HandleTarget* effect, const Tolm::Matrix& m) {
    // Null does nothing here and in the other steering calls, so a caller whose handle has gone
    // empty, or who got null from Create, needs no test of its own.
    if (effect != nullptr) {
        InstanceOf(effect)->SetMatrix(m);
    }
}

void EffectSpriteFrameHost::SetVisible(Tolm::HandleTarget* effect, bool visible) {
    if (effect != nullptr) {
        InstanceOf(effect)->SetVisible(visible);
    }
}

void EffectSpriteFrameHost::SetColor(Tolm::HandleTarget* effect, Tolm::Color color) {
    if (effect != nullptr) {
        InstanceOf(effect)->SetColor(color);
    }
}

void EffectSpriteFrameHost::SetPause(Tolm::HandleTarget* effect, bool pause) {
    if (effect != nullptr) {
        InstanceOf(effect)->SetPause(pause);
    }
}

void EffectSpriteFrameHost::End(Tolm::HandleTarget* effect) {
    if (effect != nullptr) {
        InstanceOf(effect)->End();
    }
}

void EffectSpriteFrameHost::Kill(Tolm::HandleTarget* effect) {
    if (effect != nullptr) {
        InstanceOf(effect)->Kill();
    }
}

// The manager's own generator by reference, not a copy: each draw a bone makes advances the
// sequence that the manager's other users see.
Tolm::Rand& EffectSpriteFrameHost::GetRand() {
    return manager_->GetRand();
}
