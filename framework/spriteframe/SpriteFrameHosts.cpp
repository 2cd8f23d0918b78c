// The registered effect and sound hosts, and the default panning.
#include "framework/spriteframe/SpriteFrameHosts.h"

#include "engine/system/System.h"
#include "engine/system/Window.h"

namespace {

SpriteFrameEffectHost* g_effects = nullptr;
SpriteFrameSoundHost* g_sounds = nullptr;

// Without a window the game's fixed client width.
constexpr float kDefaultWidth = 1024.0f;

}  // namespace

float SpriteFrameSoundHost::PanOf(const Tolm::Matrix& m) const {
    const Tolm::Window* window = Tolm::System::GetWindow();
    float width = window != nullptr && window->GetWidth() > 0.0f ? window->GetWidth() : kDefaultWidth;
    return m.m20 / width * 2.0f - 1.0f;
}

void SetSpriteFrameEffectHost(SpriteFrameEffectHost* host) {
    g_effects = host;
}

SpriteFrameEffectHost* GetSpriteFrameEffectHost() {
    return g_effects;
}

void SetSpriteFrameSoundHost(SpriteFrameSoundHost* host) {
    g_sounds = host;
}

SpriteFrameSoundHost* GetSpriteFrameSoundHost() {
    return g_sounds;
}
