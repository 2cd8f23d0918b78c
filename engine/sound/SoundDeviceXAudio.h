// The second output device (in XAudio2's role): voices whose buffers end on
// the output's own thread, where streams refill their ring of buffers.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/sound/OggStream.h"
#include "engine/sound/SoundDevice.h"
#include "platform/sound.h"

namespace Tolm {

class SoundDeviceXAudio : public SoundDevice {
public:
    SoundDeviceXAudio() = default;
    ~SoundDeviceXAudio() override;

    bool Init() override;
    SoundObject* CreateObject(const SoundFile* file, bool loop) override;
    void SetMasterVolume(float volume) override;

private:
    platform::BackendRef<platform::VoiceOutput> output_;
};

// Shared by both objects: the voice, its playing flag (written by the
// output's thread) and volume and pan.
class SoundObjectVoice : public SoundObject, protected platform::VoiceCallback {
public:
    SoundObjectVoice(const SoundFile* file, bool loop) : SoundObject(file, loop) {}
    // Destroys the voice, which waits for a running callback.
    ~SoundObjectVoice() override;

    bool Play() override;
    bool Stop() override;
    void SetVolume(float volume) override;
    // Stereo data only: left 1 - pan and right 1 + pan, each within 0..1.
    void SetPan(float pan) override;
    bool IsPlaying() override { return playing_.load(); }

protected:
    bool CreateVoice(platform::VoiceOutput* output, const SoundFormat& format);
    // Stops the voice and drops what it still holds, so an old play neither
    // resumes nor ends the new one.
    void StopAndFlush();
    void OnStreamEnd() override { playing_.store(false); }

    platform::VoiceOutput* output_ = nullptr;
    platform::Voice* voice_ = nullptr;
    std::atomic<bool> playing_{false};
};

// A file read whole: one buffer of all its data, looping for ever or played once.
class SoundObjectXAudio : public SoundObjectVoice {
public:
    SoundObjectXAudio(const SoundFile* file, bool loop) : SoundObjectVoice(file, loop) {}
    ~SoundObjectXAudio() override;

    bool Create(platform::VoiceOutput* output);
    bool Rewind() override;

private:
    std::vector<uint8_t> data_;  // our own copy: the file may be released while this plays
};

constexpr int kStreamRingSize = 16;
constexpr uint32_t kStreamBufferBytes = 32768;

// A streamed file: a ring of 16 buffers, each refilled from the stream on the
// output's thread as soon as it has played.
class SoundObjectStreamXAudio : public SoundObjectVoice {
public:
    SoundObjectStreamXAudio(const SoundFile* file, bool loop) : SoundObjectVoice(file, loop) {}
    ~SoundObjectStreamXAudio() override;

    bool Create(platform::VoiceOutput* output);
    bool Rewind() override;

    // Whether the last of the data has been queued (tests watch it).
    bool IsEndQueued();

private:
    void OnBufferEnd(void* context) override;
    // Fills the buffer at the ring index and queues it.
    bool SubmitNext();

    OggStream stream_;
    SoundBufferRecord ring_[kStreamRingSize];
    int ringIndex_ = 0;
    bool end_ = false;
};

}  // namespace Tolm
