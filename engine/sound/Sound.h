// Tolm::Sound: one playing instance of a sound file, with its category, volume, pan and mute.
#pragma once

#include "engine/core/WeakHandle.h"

namespace Tolm {

class SoundObject;

// Categories: their volumes scale every sound of theirs.
constexpr int kSoundCategoryMusic = 0;
constexpr int kSoundCategoryEffect = 1;
constexpr int kSoundCategoryCount = 2;

// Holders keep a WeakHandle<Sound> and never delete a sound themselves: the
// sound manager deletes it, and every handle to it becomes null.
class Sound : public HandleTarget {
public:
    enum State { kStateNone = 0, kStatePlaying = 1, kStateStopped = 2, kStatePaused = 3 };

    // Takes the object (stopped); categoryVolume is the manager's volume of the category.
    Sound(SoundObject* object, int category, const float* categoryVolume);
    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Stops, rewinds and starts again from the beginning.
    bool Play();
    bool Stop();
    // Pause from playing, resume from paused; false from any other state.
    bool Pause(bool pause);
    // Clamped to 0..1; the object gets category volume times this, unless muted.
    void SetVolume(float volume);
    // Clamped to -1..1.
    void SetPan(float pan);
    void SetMute(bool mute);

    int GetState() const { return state_; }
    int GetCategory() const { return category_; }
    float GetVolume() const { return volume_; }
    float GetPan() const { return pan_; }
    bool IsMute() const { return mute_; }
    SoundObject* GetObject() const { return object_; }

    // The manager's side: the per-frame update, and the volume that the
    // object gets (after a category volume changed).
    void Update();
    void ApplyVolume();

private:
    float EffectiveVolume() const;

    SoundObject* object_ = nullptr;
    int state_ = kStateNone;
    int category_ = kSoundCategoryEffect;
    const float* categoryVolume_ = nullptr;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pan_ = 0.0f;
};

// A volume within 0..1 (a value that is not a number counts as 0).
float ClampVolume(float volume);

}  // namespace Tolm
