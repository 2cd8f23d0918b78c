// The engine's sound host, and the default panning.
#include "framework/spriteframe/SpriteFrameHosts.h"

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

float SpriteFrameSoundHost::PanOf(const Tolm::Matrix& m) const {
    const Tolm::Window* window = Tolm::System::GetWindow();
    float width = window != nullptr && window->GetWidth() > 0.0f ? window->GetWidth() : kDefaultWidth;
    return m.m20 / width * 2.0f - 1.0f;
}

SpriteFrameSoundHost& EngineSpriteFrameSounds() {
    static EngineSoundHost engine;
    return engine;
}
