// Sound output service: byte-ring buffers (the first device) and queued voices
// with callbacks (the second), both mixed by our own mixer into one stereo stream.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace platform {

// The layout of the PCM data a buffer or voice plays.
struct PcmFormat {
    int channels = 0;  // 1 or 2
    int sampleRate = 0;
    int bitsPerSample = 0;  // 8 (unsigned), 16, 24 or 32 (signed); 32 when float
    int blockAlign = 0;     // bytes per frame
    bool isFloat = false;
};

// Whether the mixer can play data of this layout.
bool IsMixable(const PcmFormat& format);

// Volumes and pans of the buffer output are in hundredths of a decibel.
constexpr long kBufferVolumeMin = -10000;  // silence
constexpr long kBufferVolumeMax = 0;
constexpr long kBufferPanLeft = -10000;  // right side silent
constexpr long kBufferPanRight = 10000;  // left side silent

// The linear gain of a level in hundredths of a decibel (the minimum is silence).
float BufferGain(long hundredthsDb);

// A ring of bytes that the mixer reads from its play position. Only the game
// thread calls these; the mixer reads under the output's own lock.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    virtual uint32_t Size() const = 0;
    // Copies bytes in at offset, wrapping at the end of the ring.
    virtual bool Write(uint32_t offset, const void* data, uint32_t bytes) = 0;
    virtual bool Play(bool loop) = 0;
    // Stops where it is; Play goes on from there.
    virtual bool Stop() = 0;
    virtual bool SetPosition(uint32_t offset) = 0;
    // The next byte the mixer reads, and the first byte that is safe to write.
    virtual bool GetPositions(uint32_t* play, uint32_t* write) = 0;
    virtual bool IsPlaying() = 0;
    virtual bool SetVolume(long hundredthsDb) = 0;
    virtual bool SetPan(long hundredthsDb) = 0;
};

// The first device's output. While the game window is out of focus every
// buffer plays muted, so a ring that nobody refills is never heard looping.
class BufferOutput {
public:
    virtual ~BufferOutput() = default;
    // Starts the stream the mixer writes into; false when it cannot start.
    virtual bool StartPrimary() = 0;
    // Null when the format is not mixable or bytes is 0.
    virtual SoundBuffer* CreateBuffer(const PcmFormat& format, uint32_t bytes) = 0;
    virtual bool SetMasterVolume(long hundredthsDb) = 0;
};

// Null when the audio library finds no output device.
std::unique_ptr<BufferOutput> CreateOpenAlOutput();

// The first device's backends:
//   real      "openal"  OpenAL Soft on the system's output
//   headless  "openal"  the same, as its configuration says (ALSOFT_CONF names the wave writer in tests)
//   null      "none"    no output: the device cannot start
ServiceChoice<BufferOutput>& BufferOutputBackends();

// Called on the mixer's thread with the output locked (see VoiceOutput::Lock).
class VoiceCallback {
public:
    virtual ~VoiceCallback() = default;
    virtual void OnBufferEnd(void* /*context*/) {}
    virtual void OnStreamEnd() {}
};

constexpr int kVoiceLoopInfinite = 255;
constexpr int kVoiceMaxQueued = 64;

// A source that plays the buffers submitted to it in order. The submitted
// bytes must stay alive until their buffer ends or the queue is flushed.
class Voice {
public:
    virtual ~Voice() = default;
    // loopCount extra plays of the buffer (kVoiceLoopInfinite: for ever);
    // endOfStream makes the voice call OnStreamEnd after it. False when the
    // queue already holds kVoiceMaxQueued buffers.
    virtual bool Submit(const void* data, uint32_t bytes, int loopCount, bool endOfStream, void* context) = 0;
    virtual bool Start() = 0;
    // Keeps the queue and the position: Start goes on from there.
    virtual bool Stop() = 0;
    // Drops every queued buffer without calling back.
    virtual bool Flush() = 0;
    virtual int QueuedCount() = 0;
    virtual bool SetVolume(float volume) = 0;
    // Per source channel: 0 left, 1 right (stereo voices only).
    virtual bool SetChannelVolumes(float left, float right) = 0;
};

// The second device's output. Its mixer runs on a thread of its own and
// calls voices back from there.
class VoiceOutput {
public:
    virtual ~VoiceOutput() = default;
    // Opens the device the mixer writes into; false when it cannot open.
    virtual bool CreateMasteringVoice() = 0;
    // Null when the format is not mixable. Destroying a voice waits for a
    // running callback and no callback follows it.
    virtual Voice* CreateVoice(const PcmFormat& format, VoiceCallback* callback) = 0;
    virtual bool SetMasterVolume(float volume) = 0;
    // Holds the mixer (and so every callback) off; nests.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// Null when the audio library cannot start. The disk one runs SDL's disk driver (unless
// SDL_AUDIODRIVER names another), which writes the mix to SDL_DISKAUDIOFILE (/dev/null when unset).
std::unique_ptr<VoiceOutput> CreateSdlAudioOutput();
std::unique_ptr<VoiceOutput> CreateSdlDiskOutput();

// The second device's backends:
//   real      "sdl audio"  SDL's audio on the system's output
//   headless  "sdl disk"   SDL's disk driver
//   null      "none"       no output: the device cannot start
ServiceChoice<VoiceOutput>& VoiceOutputBackends();

// The rate of the mixed stereo stream both outputs produce.
constexpr int kMixRate = 44100;

}  // namespace platform
