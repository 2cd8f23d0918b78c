// Sound instances: state changes and the volume that reaches the device object.
#include "engine/sound/Sound.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/SoundDevice.h"

namespace Tolm {

// The negated test also catches NaN, as every ordered comparison with it is false.
float ClampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume > 1.0f ? 1.0f : volume;
}

Sound::Sound(SoundObject* object, int category, const float* categoryVolume)
    : object_(object), category_(category), categoryVolume_(categoryVolume) {
    // Without an object the state stays kStateNone: Play, Stop and Pause then fail and the setters
    // change nothing.
    if (object_ != nullptr) {
        state_ = kStateStopped;
    }
}

Sound::~Sound() {
    // Handles are cleared while the sound is still whole, before its object goes.
    HandleTarget::Clear();
    delete object_;
}

float Sound::EffectiveVolume() const {
    if (mute_) {
        return 0.0f;
    }
    // The category volume is read through the pointer on each call, so a change there reaches the
    // object at the next send: 0.5 x 0.8 gives 0.4.
    return (categoryVolume_ != nullptr ? *categoryVolume_ : 1.0f) * volume_;
}

bool Sound::Play() {
    if (object_ == nullptr) {
        return false;
    }
    // A refused stop keeps the old state, but the rewind and start are still tried.
    if (state_ != kStateStopped && object_->Stop()) {
        state_ = kStateStopped;
    }
    if (!object_->Rewind() || !object_->Play()) {
        return false;
    }
    object_->SetVolume(EffectiveVolume());
    state_ = kStatePlaying;
    return true;
}

bool Sound::Stop() {
    if (object_ == nullptr || !object_->Stop()) {
        return false;
    }
    state_ = kStateStopped;
    return true;
}

bool Sound::Pause(bool pause) {
    if (object_ == nullptr) {
        return false;
    }
    // The object has no pause of its own: it is stopped without a rewind, and resuming plays it
    // again without one.
    if (pause) {
        if (state_ != kStatePlaying || !object_->Stop()) {
            return false;
        }
        state_ = kStatePaused;
        return true;
    }
    if (state_ != kStatePaused || !object_->Play()) {
        return false;
    }
    state_ = kStatePlaying;
    return true;
}

void Sound::SetVolume(float volume) {
    if (object_ == nullptr) {
        return;
    }
    volume_ = ClampVolume(volume);
    // While muted the new volume is only stored; SetMute(false) sends it.
    if (!mute_) {
        object_->SetVolume(EffectiveVolume());
    }
}

void Sound::SetPan(float pan) {
    if (object_ == nullptr) {
        return;
    }
    // std::clamp would let NaN through, so it is turned into the centre first.
    pan_ = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    object_->SetPan(pan_);
}

void Sound::SetMute(bool mute) {
    if (object_ == nullptr || mute == mute_) {
        return;
    }
    mute_ = mute;
    object_->SetVolume(EffectiveVolume());
}

void Sound::ApplyVolume() {
    if (object_ != nullptr && !mute_) {
        object_->SetVolume(EffectiveVolume());
    }
}

void Sound::Update() {
    if (object_ == nullptr) {
        return;
    }
    object_->Update();
    // Catches a sound that ended by itself. A paused one is not playing either, hence the state
    // test; if Stop fails, the next update tries again.
    if (state_ == kStatePlaying && !object_->IsPlaying() && object_->Stop()) {
        state_ = kStateStopped;
    }
}

}  // namespace Tolm
