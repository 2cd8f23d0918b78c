// SoundDevice and SoundObject: an output device and the playing object it makes for a sound file.
#pragma once

#include "engine/sound/SoundFormat.h"

namespace Tolm {

class SoundFile;

class SoundObject {
public:
    SoundObject(const SoundFile* file, bool loop) : file_(file), loop_(loop) {}
    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;
    virtual ~SoundObject() = default;

    // Once per engine frame.
    virtual void Update() {}
    virtual bool Play() = 0;
    virtual bool Stop() = 0;
    virtual bool Rewind() = 0;
    // 0..1, linear.
    virtual void SetVolume(float volume) = 0;
    // -1 full left .. 1 full right.
    virtual void SetPan(float pan) = 0;
    virtual bool IsPlaying() = 0;

    // The format of the PCM data it plays (a copy: the file may go first).
    const SoundFormat& GetFormat() const { return format_; }
    bool IsLoop() const { return loop_; }

protected:
    // Only valid while the object is being made.
    const SoundFile* file_;
    bool loop_;
    SoundFormat format_;
};

class SoundDevice {
public:
    SoundDevice() = default;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    virtual ~SoundDevice() = default;

    virtual bool Init() = 0;
    // A streaming object for a streamed file, else a static one; null when it
    // cannot be made.
    virtual SoundObject* CreateObject(const SoundFile* file, bool loop) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace Tolm
