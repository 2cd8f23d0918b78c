// The first output device (in DirectSound's role): byte-ring buffers, with
// streams refilled by halves during the engine's sound update.
#pragma once

#include <memory>

#include "engine/sound/OggStream.h"
#include "engine/sound/SoundDevice.h"
#include "platform/sound.h"

namespace Tolm {

// Hundredths of a decibel for a volume 0..1 (0 is silence, -10000).
long DSoundVolume(float volume);
// Hundredths of a decibel for a pan -1..1 (-10000 full left, 10000 full right).
long DSoundPan(float pan);

class SoundDeviceDSound : public SoundDevice {
public:
    SoundDeviceDSound() = default;
    ~SoundDeviceDSound() override;

    // The output Init takes, opened on a thread of its own meanwhile.
    static void OpenOutputAhead();
    static void DropOutputAhead();

    bool Init() override;
    SoundObject* CreateObject(const SoundFile* file, bool loop) override;
    void SetMasterVolume(float volume) override;

private:
    platform::BackendRef<platform::BufferOutput> output_;
};

// A file read whole: all of its PCM data in one buffer.
class SoundObjectDSound : public SoundObject {
public:
    SoundObjectDSound(const SoundFile* file, bool loop) : SoundObject(file, loop) {}
    ~SoundObjectDSound() override;

    bool Create(platform::BufferOutput* output);
    bool Play() override;
    bool Stop() override;
    bool Rewind() override;
    void SetVolume(float volume) override;
    void SetPan(float pan) override;
    bool IsPlaying() override;

protected:
    platform::SoundBuffer* buffer_ = nullptr;
};

// A streamed file: a one-second ring refilled by halves as the play position
// leaves each half. A stream that is not looping stops once its last byte
// has played, and silence follows its data in the ring.
class SoundObjectStreamDSound : public SoundObjectDSound {
public:
    SoundObjectStreamDSound(const SoundFile* file, bool loop) : SoundObjectDSound(file, loop) {}
    ~SoundObjectStreamDSound() override;

    bool Create(platform::BufferOutput* output);
    void Update() override;
    bool Rewind() override;
    bool Play() override;
    bool IsPlaying() override;

    uint32_t GetHalfSize() const { return half_; }

private:
    // Fills [offset, offset + bytes) of the ring from the stream, silence after its end.
    bool Refill(uint32_t offset, uint32_t bytes, uint32_t playPosition);

    std::unique_ptr<OggStream> stream_;
    bool nextHalfFirst_ = true;  // the first half is due for refilling next
    uint32_t half_ = 0;          // size of the first half, whole frames
    // Once the data has ended: how many bytes of it are still ahead of the
    // play position seen at the last update.
    bool ending_ = false;
    bool finished_ = false;
    int64_t bytesToEnd_ = 0;
    uint32_t lastPlay_ = 0;
};

}  // namespace Tolm
