// A sound device that records what its objects are told, and a tiny WAVE file to play.
#pragma once

#include <string>

#include "engine/sound/SoundDevice.h"
#include "engine/sound/SoundFile.h"

namespace soundspy {

// What the device objects were told, across all of them.
struct DeviceLog {
    int made = 0;
    int plays = 0;
    int stops = 0;
    int alive = 0;
    float volume = -1.0f;  // the last volume any object got
};

class RecordingObject : public Tolm::SoundObject {
public:
    RecordingObject(const Tolm::SoundFile* file, bool loop, DeviceLog* log) : SoundObject(file, loop), log_(log) {
        ++log_->made;
        ++log_->alive;
    }
    ~RecordingObject() override { --log_->alive; }
    bool Play() override {
        ++log_->plays;
        playing_ = true;
        return true;
    }
    bool Stop() override {
        ++log_->stops;
        playing_ = false;
        return true;
    }
    bool Rewind() override { return true; }
    void SetVolume(float volume) override { log_->volume = volume; }
    void SetPan(float) override {}
    bool IsPlaying() override { return playing_; }

private:
    DeviceLog* log_;
    bool playing_ = false;
};

class RecordingDevice : public Tolm::SoundDevice {
public:
    explicit RecordingDevice(DeviceLog* log) : log_(log) {}
    bool Init() override { return true; }
    Tolm::SoundObject* CreateObject(const Tolm::SoundFile* file, bool loop) override {
        return new RecordingObject(file, loop, log_);
    }
    void SetMasterVolume(float) override {}

private:
    DeviceLog* log_;
};

inline std::string U16(unsigned v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
inline std::string U32(unsigned v) {
    return U16(v & 0xFFFF) + U16(v >> 16);
}
// A short mono 16-bit WAVE file.
inline std::string Wave() {
    std::string pcm(200, '\0');
    std::string fmt = U16(1) + U16(1) + U32(22050) + U32(44100) + U16(2) + U16(16);
    std::string body = "WAVE" + std::string("fmt ") + U32(16) + fmt + "data" + U32(200) + pcm;
    return "RIFF" + U32(static_cast<unsigned>(body.size())) + body;
}

}  // namespace soundspy
