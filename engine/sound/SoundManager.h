// SoundManager: the output device, the category volumes and every sound playing on it.
#pragma once

#include <list>

#include "engine/core/NameKey.h"
#include "engine/sound/Sound.h"

namespace Tolm {

class SoundDevice;
class SoundFile;

class SoundManager {
public:
    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Starts the first device that can (buffer output, else voice output);
    // false without one: the game then runs silent.
    bool Init();
    // Starts opening the first device's output on a thread of its own (a sound server may take a while to
    // answer); Init takes it. DropDeviceAhead waits for and closes one that Init never took.
    static void OpenDeviceAhead();
    static void DropDeviceAhead();
    // Takes a device that is already started (tests use a recording one).
    void InitWithDevice(SoundDevice* device);

    // A new sound file (the caller owns it) by the path's extension, ignoring
    // case: "wav" and "wave" are read whole, "ogg" is streamed. Null for
    // another extension or when the file fails to open. Works without a device.
    SoundFile* OpenFile(const char* path);

    // The sound made for this file (by its key) in this frame, whatever the
    // category and loop flag asked for now; else a new stopped one. Null
    // without a device or file, for a category other than 0 and 1, or when
    // the device cannot make an object for the file.
    Sound* GetSound(const SoundFile* file, int category, bool loop);
    // GetSound, then starts it from the beginning at the volume.
    Sound* Play(const SoundFile* file, int category, bool loop, float volume);

    // Clamped to 0..1; every unmuted sound of the category gets the new level.
    void SetCategoryVolume(int category, float volume);
    float GetCategoryVolume(int category) const;
    // Deletes every sound of the category; the scene change deletes category 1.
    void DeleteCategory(int category);
    void DeleteAllSounds();

    // Once per engine frame: deletes finished sounds nobody holds, updates the
    // rest, and starts a new frame for GetSound.
    bool Update();

    SoundDevice* GetDevice() const { return device_; }
    size_t GetSoundCount() const { return sounds_.size(); }

private:
    SoundDevice* CreateDevice();
    bool IsFinished(const Sound* sound) const;

    SoundDevice* device_ = nullptr;
    std::list<Sound*> sounds_;  // owned, in creation order
    NameKeyMap<Sound*> frameSounds_;
    float categoryVolumes_[kSoundCategoryCount] = {0.5f, 0.5f};
};

}  // namespace Tolm
