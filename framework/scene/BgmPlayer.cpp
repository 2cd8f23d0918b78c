// Music: play by path, stop, set the volume, fade out linearly.
#include "framework/scene/BgmPlayer.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/Texts.h"

// A track is held in two parts: a counted resource that keeps the sound file loaded, and a weak
// handle to the playing sound, which can be null while the resource is still held. Play and Stop
// both clear the old track through DropTrack. FadeOut only records the fade; Update then carries
// it out, scaling down from volume_, which keeps the starting level until the fade ends.
BgmPlayer::BgmPlayer(ResourceManager* resources, Tolm::SoundManager* sound)
    : resources_(resources), soundManager_(sound) {}

BgmPlayer::~BgmPlayer() {
    DropTrack();
}

void BgmPlayer::DropTrack() {
    if (Tolm::Sound* sound = sound_.Get()) {
        // The sound stops before the resource is released, because the last release deletes the
        // sound file it was started from.
        sound->Stop();
    }
    sound_.Unlink();
    if (resource_ != nullptr) {
        resource_->Release();
        resource_ = nullptr;
    }
}

void BgmPlayer::Play(const char* path, float volume) {
    if (path == nullptr) {
        return;
    }
    if (resource_ != nullptr && resource_->GetKey() == ResourceManager::KeyOfPath(path)) {
        return;
    }
    Stop();
    if (resources_ == nullptr) {
        return;
    }
    resource_ = resources_->GetSoundResource(path);
    if (resource_ == nullptr) {
        Tolm::WriteLog(resourcetext::LoadFailed, path);
        return;
    }
    if (resource_->Get() != nullptr && soundManager_ != nullptr) {
        if (Tolm::Sound* sound = soundManager_->Play(resource_->Get(), Tolm::kSoundCategoryMusic, true, volume)) {
            sound_.Link(sound);
        }
    }
    volume_ = volume;
}

void BgmPlayer::Stop() {
    DropTrack();
    fadeLength_ = 0;
    framesLeft_ = 0;
    volume_ = 0.0f;
    target_ = 0.0f;
}

void BgmPlayer::SetVolume(float volume) {
    if (Tolm::Sound* sound = sound_.Get()) {
        sound->SetVolume(volume);
    }
    fadeLength_ = 0;
    framesLeft_ = 0;
    stopAtEnd_ = false;
    volume_ = volume;
    target_ = 0.0f;
}

void BgmPlayer::FadeOut(int frames) {
    // A fade of no frames would never run, leaving the track playing.
    if (frames <= 0) {
        Stop();
        return;
    }
    target_ = 0.0f;
    fadeLength_ = frames;
    framesLeft_ = frames;
    stopAtEnd_ = true;
}

void BgmPlayer::Update() {
    Tolm::Sound* sound = sound_.Get();
    if (sound == nullptr || fadeLength_ <= 0) {
        return;
    }
    framesLeft_ = framesLeft_ > 1 ? framesLeft_ - 1 : 0;
    if (framesLeft_ > 0) {
        // FadeOut(4) at volume 0.8 gives 0.6, 0.4 and 0.2 on the first three updates, and the
        // fourth stops the track.
        float left = static_cast<float>(framesLeft_) / static_cast<float>(fadeLength_);
        sound->SetVolume(target_ + left * (volume_ - target_));
    } else if (stopAtEnd_) {
        Stop();
    } else {
        SetVolume(target_);
    }
}
