// The second sound output on SDL2 audio: voice queues mixed in SDL's callback
// thread, which also calls the voices back as their buffers end.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <vector>

#include "platform/sound.h"
#include "platform/sound/mix.h"

namespace platform {

namespace {

// Plays queued PCM buffers through one SDL device: SDL's audio thread enters Callback, Mix clears
// a float buffer, the voices add their share in MixInto, and the sum is converted to 16-bit
// samples. A voice registers with its output when constructed and leaves when destroyed, so it
// must not outlive the output. Queues, volumes and the voice list are shared between threads and
// guarded by the device lock, which SDL already holds during the callback. CreateMasteringVoice
// has to succeed before CreateVoice, which returns null without a device.
constexpr int kDeviceFrames = 1024;

class SdlOutput;

class SdlVoice final : public Voice {
public:
    SdlVoice(SdlOutput* output, const PcmFormat& format, VoiceCallback* callback);
    ~SdlVoice() override;

    bool Submit(const void* data, uint32_t bytes, int loopCount, bool endOfStream, void* context) override;
    bool Start() override;
    bool Stop() override;
    bool Flush() override;
    int QueuedCount() override;
    bool SetVolume(float volume) override;
    bool SetChannelVolumes(float left, float right) override;

    // Mixer side, inside the audio callback (the device lock is held).
    void MixInto(float* out, int frames, float master);

private:
    struct Queued {
        // Borrowed from the caller and not copied: it must stay readable until the buffer ends, is
        // flushed or the voice is gone.
        const uint8_t* data;
        uint32_t frames;
        // Repeats after the current pass: 0 plays once, 2 plays three times. kVoiceLoopInfinite is
        // never counted down.
        int loopsLeft;
        bool endOfStream;
        void* context;
    };
    // The buffer at the front has played out: loop it or drop it and call back.
    void EndFront();

    SdlOutput* output_;
    PcmFormat format_;
    VoiceCallback* callback_;
    uint64_t step_;
    std::deque<Queued> queue_;
    // Read position in the front buffer, in fixed point: the bits above mix::kFracBits are the
    // frame index, and step_ is added per output frame.
    uint64_t pos_ = 0;
    bool started_ = false;
    float volume_ = 1.0f;
    float channelLeft_ = 1.0f;
    float channelRight_ = 1.0f;
};

class SdlOutput final : public VoiceOutput {
public:
    SdlOutput() = default;
    ~SdlOutput() override;

    bool CreateMasteringVoice() override;
    Voice* CreateVoice(const PcmFormat& format, VoiceCallback* callback) override;
    bool SetMasterVolume(float volume) override;
    void Lock() override {
        // Without a device there is no callback thread to hold off. SDL lets the thread that holds
        // the lock take it again, so voice methods work from inside a voice callback.
        if (device_ != 0) {
            SDL_LockAudioDevice(device_);
        }
    }
    void Unlock() override {
        if (device_ != 0) {
            SDL_UnlockAudioDevice(device_);
        }
    }

    void Add(SdlVoice* voice) { voices_.push_back(voice); }
    void Remove(SdlVoice* voice) { voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end()); }

private:
    static void Callback(void* self, Uint8* stream, int len);
    void Mix(int16_t* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    std::vector<SdlVoice*> voices_;  // guarded by the device lock
    float master_ = 1.0f;
    std::vector<float> mixed_;
};

// Holds the mixer off for one scope.
class Locked {
public:
    explicit Locked(VoiceOutput* output) : output_(output) { output_->Lock(); }
    ~Locked() { output_->Unlock(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    VoiceOutput* output_;
};

SdlVoice::SdlVoice(SdlOutput* output, const PcmFormat& format, VoiceCallback* callback)
    : output_(output), format_(format), callback_(callback), step_(mix::StepFor(format.sampleRate)) {
    Locked lock(output_);
    output_->Add(this);
}

SdlVoice::~SdlVoice() {
    Locked lock(output_);
    output_->Remove(this);
}

bool SdlVoice::Submit(const void* data, uint32_t bytes, int loopCount, bool endOfStream, void* context) {
    // Only whole frames count: 1026 bytes at a blockAlign of 4 give 256 frames and the last 2
    // bytes are ignored. A buffer of 0 frames must be refused, since looping it for ever would
    // trap the while loop in MixInto.
    uint32_t frames = bytes / static_cast<uint32_t>(format_.blockAlign);
    if (data == nullptr || frames == 0 || loopCount < 0 || loopCount > kVoiceLoopInfinite) {
        return false;
    }
    Locked lock(output_);
    if (queue_.size() >= static_cast<size_t>(kVoiceMaxQueued)) {
        return false;
    }
    queue_.push_back(Queued{static_cast<const uint8_t*>(data), frames, loopCount, endOfStream, context});
    return true;
}

bool SdlVoice::Start() {
    Locked lock(output_);
    started_ = true;
    return true;
}

bool SdlVoice::Stop() {
    Locked lock(output_);
    // The queue and pos_ are kept, so Start resumes where playback stopped.
    started_ = false;
    return true;
}

bool SdlVoice::Flush() {
    Locked lock(output_);
    // Dropped buffers get no OnBufferEnd. The position returns to 0 with them, or the next buffer
    // would start part-way in.
    queue_.clear();
    pos_ = 0;
    return true;
}

int SdlVoice::QueuedCount() {
    Locked lock(output_);
    return static_cast<int>(queue_.size());
}

bool SdlVoice::SetVolume(float volume) {
    Locked lock(output_);
    volume_ = volume;
    return true;
}

bool SdlVoice::SetChannelVolumes(float left, float right) {
    if (format_.channels != 2) {
        return false;
    }
    Locked lock(output_);
    channelLeft_ = left;
    channelRight_ = right;
    return true;
}

void SdlVoice::EndFront() {
    Queued& front = queue_.front();
    if (front.loopsLeft == kVoiceLoopInfinite) {
        return;
    }
    if (front.loopsLeft > 0) {
        --front.loopsLeft;
        return;
    }
    // Copied out first because pop_front destroys what front refers to. The pop precedes the
    // callbacks so that a Submit from OnBufferEnd finds the slot free.
    void* context = front.context;
    bool endOfStream = front.endOfStream;
    queue_.pop_front();
    if (callback_ != nullptr) {
        callback_->OnBufferEnd(context);
        if (endOfStream) {
            callback_->OnStreamEnd();
        }
    }
}

void SdlVoice::MixInto(float* out, int frames, float master) {
    if (!started_) {
        return;
    }
    const size_t align = static_cast<size_t>(format_.blockAlign);
    float left = volume_ * master * (format_.channels == 2 ? channelLeft_ : 1.0f);
    float right = volume_ * master * (format_.channels == 2 ? channelRight_ : 1.0f);
    // The queue is checked again for each frame because buffers can end mid-block. If it runs dry,
    // the rest of the block keeps what the other voices mixed, or silence.
    for (int i = 0; i < frames && !queue_.empty(); ++i) {
        const Queued& front = queue_.front();
        uint32_t frame = static_cast<uint32_t>(pos_ >> mix::kFracBits);
        // The following frame, for blending. The last frame is paired with itself so that nothing
        // past the buffer's end is read.
        uint32_t next = frame + 1 < front.frames ? frame + 1 : frame;
        mix::AddFrame(front.data + frame * align, front.data + next * align, static_cast<uint32_t>(pos_), format_, left,
                      right, out + i * 2);
        pos_ += step_;
        // A loop, since one step can cross several very short buffers. The length is subtracted
        // before EndFront may pop it, and the overshoot carries on: position 100.5 in a 100-frame
        // buffer becomes 0.5 in the next pass or buffer.
        while (!queue_.empty() && (pos_ >> mix::kFracBits) >= queue_.front().frames) {
            pos_ -= static_cast<uint64_t>(queue_.front().frames) << mix::kFracBits;
            EndFront();
        }
        if (queue_.empty()) {
            // An overshoot with nothing left to play is dropped, so a later buffer starts at its
            // first frame.
            pos_ = 0;
        }
    }
}

SdlOutput::~SdlOutput() {
    if (device_ != 0) {
        // Closing the device ends the callbacks before the voice list and mix buffer they use are
        // destroyed.
        SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlOutput::CreateMasteringVoice() {
    if (device_ != 0) {
        return true;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &SdlOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        return false;
    }
    // SDL opens a device paused; the callback starts running only from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

Voice* SdlOutput::CreateVoice(const PcmFormat& format, VoiceCallback* callback) {
    if (device_ == 0 || !IsMixable(format)) {
        return nullptr;
    }
    return new SdlVoice(this, format, callback);
}

bool SdlOutput::SetMasterVolume(float volume) {
    Locked lock(this);
    master_ = volume;
    return true;
}

void SdlOutput::Callback(void* self, Uint8* stream, int len) {
    // The length is in bytes and a stereo 16-bit frame takes 4: 4096 bytes are 1024 frames.
    static_cast<SdlOutput*>(self)->Mix(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(2 * sizeof(int16_t)));
}

void SdlOutput::Mix(int16_t* out, int frames) {
    mixed_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    // A callback may destroy no voice, but it may submit to its own.
    for (size_t i = 0; i < voices_.size(); ++i) {
        // Indexing stays valid if a callback creates a voice and Add moves the array.
        voices_[i]->MixInto(mixed_.data(), frames, master_);
    }
    mix::ToS16(mixed_.data(), out, frames);
}

}  // namespace

std::unique_ptr<VoiceOutput> CreateSdlAudioOutput() {
    // A successful start here is balanced by SDL_QuitSubSystem in the output's destructor.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    return std::make_unique<SdlOutput>();
}

std::unique_ptr<VoiceOutput> CreateSdlDiskOutput() {
    // SDL's own variables still win, so a test can name the file or another driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    std::unique_ptr<VoiceOutput> output = CreateSdlAudioOutput();
    // The hint holds for the whole process, so it is cleared once the driver has been picked,
    // before any other output starts.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    return output;
}

namespace {
constexpr BackendRow<BackendMaker<VoiceOutput>> kRows[] = {
    {BackendKind::Real, "sdl audio", &CreateSdlAudioOutput},
    {BackendKind::Headless, "sdl disk", &CreateSdlDiskOutput},
    {BackendKind::Null, "none", nullptr},
};
}  // namespace

ServiceChoice<VoiceOutput>& VoiceOutputBackends() {
    static ServiceChoice<VoiceOutput> choice{kRows};
    return choice;
}

}  // namespace platform
