// BgmPlayer: one looping music track at a time, with a linear volume fade.
#pragma once

#include "engine/core/WeakHandle.h"
#include "framework/resource/SoundResource.h"

namespace Tolm {
class Sound;
class SoundManager;
}  // namespace Tolm

class ResourceManager;

class BgmPlayer {
public:
    // Either may be null (no engine): requests then play nothing.
    BgmPlayer(ResourceManager* resources, Tolm::SoundManager* sound);
    BgmPlayer(const BgmPlayer&) = delete;
    BgmPlayer& operator=(const BgmPlayer&) = delete;
    ~BgmPlayer();

    // Plays the track looping as music; the track playing already (by its
    // 8-character base name) goes on untouched, fade and all.
    void Play(const char* path, float volume);
    // Stops the track and releases it.
    void Stop();
    // At once; ends any fade.
    void SetVolume(float volume);
    // From the current volume to silence over the frames, then stops.
    void FadeOut(int frames);
    // Once per game frame: the fade's next step.
    void Update();

    SoundResource* GetResource() const { return resource_; }
    Tolm::Sound* GetSound() const { return sound_.Get(); }
    float GetVolume() const { return volume_; }
    int GetFadeLength() const { return fadeLength_; }
    int GetFramesLeft() const { return framesLeft_; }

private:
    // Stops the sound, drops the handle, releases the resource.
    void DropTrack();

    ResourceManager* resources_;
    Tolm::SoundManager* soundManager_;
    SoundResource* resource_ = nullptr;
    Tolm::WeakHandle<Tolm::Sound> sound_;
    int fadeLength_ = 0;
    int framesLeft_ = 0;
    bool stopAtEnd_ = false;
    float volume_ = 0.0f;
    float target_ = 0.0f;
};
