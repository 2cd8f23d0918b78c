// The sound manager: device choice, sound lifetimes and the per-frame update.
#include "engine/sound/SoundManager.h"

#include <strings.h>

#include <string>

#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundDeviceDSound.h"
#include "engine/sound/SoundDeviceXAudio.h"
#include "engine/sound/SoundFile.h"
#include "engine/sound/Texts.h"
#include "engine/system/Log.h"
#include "engine/system/Texts.h"

namespace Tolm {

// Chooses an output device and owns it together with the sounds made on it. Play goes through
// GetSound, which has the device make an object for the file, wraps it in a Sound and enters that
// in the owning list and in a map of this frame's sounds. Update deletes finished sounds, updates
// the others and empties the map. Sounds are deleted before the device their objects came from.
SoundManager::SoundManager() = default;

SoundManager::~SoundManager() {
    DeleteAllSounds();
    delete device_;
}

bool SoundManager::Init() {
    WriteLog("%s", soundtext::SoundInitBegin);
    device_ = CreateDevice();
    if (device_ == nullptr) {
        return false;
    }
    WriteLog("%s", soundtext::SoundInitDone);
    WriteLog("%s", text::Dash40Level1);
    return true;
}

// The passed device becomes the manager's to delete, and sounds of the old one do not carry over.
void SoundManager::InitWithDevice(SoundDevice* device) {
    DeleteAllSounds();
    delete device_;
    device_ = device;
}

void SoundManager::OpenDeviceAhead() {
    SoundDeviceDSound::OpenOutputAhead();
}

void SoundManager::DropDeviceAhead() {
    SoundDeviceDSound::DropOutputAhead();
}

SoundDevice* SoundManager::CreateDevice() {
    // A device whose Init fails is deleted before the next is tried. With a null result, GetSound
    // makes no new sounds.
    SoundDevice* device = new SoundDeviceDSound;
    if (device->Init()) {
        return device;
    }
    delete device;
    device = new SoundDeviceXAudio;
    if (device->Init()) {
        return device;
    }
    delete device;
    return nullptr;
}

SoundFile* SoundManager::OpenFile(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    std::string text(path);
    size_t dot = text.rfind('.');
    if (dot == std::string::npos) {
        return nullptr;
    }
    // The last dot decides: "bgm.v2.OGG" gives "OGG" and streams, while "snd.d/hit" gives "d/hit"
    // and is refused.
    const char* extension = text.c_str() + dot + 1;
    SoundFile* file = nullptr;
    if (strcasecmp(extension, "wav") == 0 || strcasecmp(extension, "wave") == 0) {
        file = new SoundFileWave;
    } else if (strcasecmp(extension, "ogg") == 0) {
        file = new SoundFileOgg;
    } else {
        return nullptr;
    }
    // An Ogg file passes even when it is missing, since its OpenData just returns true; the
    // failure can show only later, when its stream is opened.
    if (!file->Open(path)) {
        delete file;
        return nullptr;
    }
    return file;
}

Sound* SoundManager::GetSound(const SoundFile* file, int category, bool loop) {
    if (file != nullptr) {
        if (Sound** made = frameSounds_.Find(file->GetKey())) {
            return *made;
        }
    }
    if (device_ == nullptr || file == nullptr || category < 0 || category >= kSoundCategoryCount) {
        return nullptr;
    }
    SoundObject* object = device_->CreateObject(file, loop);
    if (object == nullptr) {
        return nullptr;
    }
    // The sound gets the address of its category's level, not a copy, so this array must outlive
    // it.
    auto* sound = new Sound(object, category, &categoryVolumes_[category]);
    sounds_.push_back(sound);
    frameSounds_[file->GetKey()] = sound;
    return sound;
}

Sound* SoundManager::Play(const SoundFile* file, int category, bool loop, float volume) {
    Sound* sound = GetSound(file, category, loop);
    if (sound != nullptr) {
        sound->Play();
        sound->SetVolume(volume);
    }
    return sound;
}

void SoundManager::SetCategoryVolume(int category, float volume) {
    if (category < 0 || category >= kSoundCategoryCount) {
        return;
    }
    // A level above 1 or below 0 means nothing to either device.
    categoryVolumes_[category] = ClampVolume(volume);
    for (Sound* sound : sounds_) {
        if (sound->GetCategory() == category) {
            sound->ApplyVolume();
        }
    }
}

float SoundManager::GetCategoryVolume(int category) const {
    return category >= 0 && category < kSoundCategoryCount ? categoryVolumes_[category] : 0.0f;
}

void SoundManager::DeleteCategory(int category) {
    // The frame map must not keep a sound that is about to go.
    for (auto it = frameSounds_.begin(); it != frameSounds_.end();) {
        // This pass has to run before the deletions below, because it reads each category through
        // the Sound pointer.
        it = it->second->GetCategory() == category ? frameSounds_.erase(it) : std::next(it);
    }
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if ((*it)->GetCategory() == category) {
            Sound* sound = *it;
            it = sounds_.erase(it);
            delete sound;
        } else {
            ++it;
        }
    }
}

void SoundManager::DeleteAllSounds() {
    for (Sound* sound : sounds_) {
        delete sound;
    }
    sounds_.clear();
    frameSounds_.clear();
}

// Unheld and over: stopped, paused (nobody is left to resume it) or looping.
bool SoundManager::IsFinished(const Sound* sound) const {
    // A holder keeps a sound in any state. Without one, a playing one-shot runs on to its end, but
    // a looping sound goes at the next Update.
    if (sound->HandleCount() != 0) {
        return false;
    }
    int state = sound->GetState();
    return state == Sound::kStateStopped || state == Sound::kStatePaused ||
           (sound->GetObject() != nullptr && sound->GetObject()->IsLoop());
}

bool SoundManager::Update() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (IsFinished(*it)) {
            Sound* sound = *it;
            it = sounds_.erase(it);
            delete sound;
        } else {
            ++it;
        }
    }
    for (Sound* sound : sounds_) {
        sound->Update();
    }
    // The map does not own its sounds and may still name some deleted above, so it is emptied
    // before GetSound can look there again.
    frameSounds_.clear();
    return true;
}

}  // namespace Tolm
