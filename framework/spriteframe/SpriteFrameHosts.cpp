// The engine's sound host, and the default panning.
#include "framework/spriteframe/SpriteFrameHosts.h"

#include <algorithm>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Matrix4.h"
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/System.h"
#include "engine/system/Window.h"

namespace {

// The engine's sound manager, in the effect category; silent while there is none.
class EngineSoundHost : public SpriteFrameSoundHost {
public:
    Tolm::HandleTarget* Play(const Tolm::SoundFile* file, bool loop, float volume) override {
        Tolm::SoundManager* sounds = Tolm::System::GetSoundManager();
        return sounds != nullptr ? sounds->Play(file, Tolm::kSoundCategoryEffect, loop, volume) : nullptr;
    }
    void Stop(Tolm::HandleTarget* sound) override { Get(sound)->Stop(); }
    void Pause(Tolm::HandleTarget* sound, bool pause) override { Get(sound)->Pause(pause); }
    void SetMute(Tolm::HandleTarget* sound, bool mute) override { Get(sound)->SetMute(mute); }
    void SetPan(Tolm::HandleTarget* sound, float pan) override { Get(sound)->SetPan(pan); }

private:
    // Every target this host hands out is a sound.
    static Tolm::Sound* Get(Tolm::HandleTarget* sound) { return static_cast<Tolm::Sound*>(sound); }
};

// Without a window the game's fixed client width.
constexpr float kDefaultWidth = 1024.0f;

}  // namespace

float SpriteFrameSoundHost::PanOf(const Tolm::Matrix& m, const Tolm::DrawMatrixModifier* modifier) const {
    return MainViewPan(m.m20, m.m21, modifier);
}

float MainViewPan(float x, float y, const Tolm::DrawMatrixModifier* modifier) {
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    Tolm::ViewManager* views = graphics != nullptr ? graphics->GetViewManager() : nullptr;
    Tolm::MainView* view = views != nullptr ? views->GetMainView() : nullptr;
    float pan = 0.0f;
    if (view != nullptr && view->GetWidth() > 0.0f) {
        // The view's projection puts the left edge at -1 and the right at 1: the device x
        // of the point is its pan.
        Tolm::Matrix4 transform;
        (modifier != nullptr ? modifier : Tolm::GetNormalModifier())->Transform(&transform, *view);
        float screenY = 0.0f;
        transform.TransformPoint(x, y, &pan, &screenY);
    } else {
        const Tolm::Window* window = Tolm::System::GetWindow();
        float width = window != nullptr && window->GetWidth() > 0.0f ? window->GetWidth() : kDefaultWidth;
        pan = x / width * 2.0f - 1.0f;
    }
    return pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
}

SpriteFrameSoundHost& EngineSpriteFrameSounds() {
    static EngineSoundHost engine;
    return engine;
}
