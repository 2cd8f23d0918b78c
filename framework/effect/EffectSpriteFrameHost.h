// EffectSpriteFrameHost: the effect manager as the place where sprite-frame bones start and steer their effects.
#pragma once

#include "framework/spriteframe/SpriteFrameHosts.h"

// Passes the calls of the sprite-frame effect interface on to one effect manager. Create hands out
// a target, and the later calls must be given that same target back, as the host itself keeps no
// record of the effects it started.
class EffectManager;

class EffectSpriteFrameHost final : public SpriteFrameEffectHost {
public:
    explicit EffectSpriteFrameHost(EffectManager* manager) : manager_(manager) {}

    Tolm::HandleTarget* Create(const EffectFile* file, const Tolm::Matrix& m) override;
    void SetMatrix(Tolm::HandleTarget* effect, const Tolm::Matrix& m) override;
    void SetVisible(Tolm::HandleTarget* effect, bool visible) override;
    void SetColor(Tolm::HandleTarget* effect, Tolm::Color color) override;
    void SetPause(Tolm::HandleTarget* effect, bool pause) override;
    void End(Tolm::HandleTarget* effect) override;
    void Kill(Tolm::HandleTarget* effect) override;
    Tolm::Rand& GetRand() override;

private:
    // Not owned and used without a null test, so it must be valid for as long as the host is used.
    EffectManager* manager_;
};
