// The first sound output on OpenAL Soft: byte rings mixed by a thread of ours
// into one streamed OpenAL source.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sound.h"
#include "platform/sound/mix.h"

namespace platform {

namespace {

// What is queued ahead of OpenAL is what a new sound waits behind. OpenAL takes one update (1024 frames,
// 23 ms, by default) at a time and we refill behind it, so the queue holds an update and a chunk, and
// never less than our thread may be late by without the source running dry. Small chunks keep the
// queue close to that.
constexpr int kChunkFrames = 256;           // about 6 ms per queued OpenAL buffer
constexpr int kLateFrames = kMixRate / 50;  // 20 ms
constexpr int kMinChunks = 3;
constexpr int kMaxChunks = 32;
constexpr int kPollMs = 2;
constexpr int kWriteLeadMs = 10;  // the write position runs this far ahead of the play position

class AlOutput;

// Chunks enough to cover one OpenAL update of the device and the margin, in our rate's frames.
int QueueChunks(ALCdevice* device) {
    // The refresh is in updates per second, so dividing our rate by it gives an update's length in
    // our frames whatever the device's own rate. A refresh of 43 gives 1025 frames, 1281 with the
    // extra chunk, rounded up to 6 chunks. At 100 the sum is only 697, so the 882 frames of
    // lateness decide and give 4. Without an answer from the device, 1024 frames are assumed,
    // which gives 5.
    ALCint refresh = 0;
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    long update = 1024;
    if (refresh > 0 && frequency > 0) {
        update = static_cast<long>(kMixRate) / refresh;
    }
    long frames = std::max<long>(update + kChunkFrames, kLateFrames);
    long chunks = (frames + kChunkFrames - 1) / kChunkFrames;
    return static_cast<int>(std::clamp<long>(chunks, kMinChunks, kMaxChunks));
}

// One ring and its play state, shared between the caller's thread and the mixing thread. The
// public methods take the output's mutex themselves, apart from Size, whose value is fixed at
// construction. MixInto and UpdateGains expect it to be held already: the mutex is not recursive,
// so locking again inside them would hang.
class AlBuffer final : public SoundBuffer {
public:
    AlBuffer(AlOutput* output, const PcmFormat& format, uint32_t bytes);
    ~AlBuffer() override;

    uint32_t Size() const override { return static_cast<uint32_t>(data_.size()); }
    bool Write(uint32_t offset, const void* data, uint32_t bytes) override;
    bool Play(bool loop) override;
    bool Stop() override;
    bool SetPosition(uint32_t offset) override;
    bool GetPositions(uint32_t* play, uint32_t* write) override;
    bool IsPlaying() override;
    bool SetVolume(long hundredthsDb) override;
    bool SetPan(long hundredthsDb) override;

    // Mixer side, with the output's lock held.
    void MixInto(float* out, int frames, float master);

private:
    void UpdateGains();

    AlOutput* output_;
    PcmFormat format_;
    std::vector<uint8_t> data_;
    // Whole frames only: 10 bytes at 4 bytes a frame make 2.
    uint32_t frames_;
    uint64_t step_;
    // The frame index is in the upper 32 bits and the fraction towards the next frame in the lower
    // 32.
    uint64_t pos_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    long volume_ = 0;
    long pan_ = 0;
    float gainLeft_ = 1.0f;
    float gainRight_ = 1.0f;
};

// Owns the device, the context, the streaming source and the thread that feeds it, but not the
// sound buffers: it keeps plain pointers that they add and remove themselves. It must outlive
// them, since a buffer's destructor locks this object's mutex.
class AlOutput final : public BufferOutput {
public:
    AlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        // SDL may call the watch on whichever thread adds an event, which is why the focus flag is
        // atomic and not under the mutex.
        SDL_AddEventWatch(&AlOutput::WatchFocus, this);
    }
    ~AlOutput() override;

    bool StartPrimary() override;
    SoundBuffer* CreateBuffer(const PcmFormat& format, uint32_t bytes) override;
    bool SetMasterVolume(long hundredthsDb) override;

    std::mutex& Mutex() { return mutex_; }
    void Add(AlBuffer* buffer) { buffers_.push_back(buffer); }
    void Remove(AlBuffer* buffer) {
        buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
    }

private:
    static int WatchFocus(void* self, SDL_Event* event);
    void Run();
    void MixChunk();

    ALCdevice* device_;
    ALCcontext* context_;
    ALuint source_ = 0;
    std::vector<ALuint> chunks_;
    bool started_ = false;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> focusLost_{false};
    std::mutex mutex_;  // guards buffers_, every buffer's state and master_
    std::vector<AlBuffer*> buffers_;
    long master_ = 0;
    // Scratch space for one chunk. StartPrimary uses it before the thread exists and the thread
    // alone uses it afterwards, so it needs no lock.
    std::vector<float> mixed_ = std::vector<float>(kChunkFrames * 2);
    std::vector<int16_t> pcm_ = std::vector<int16_t>(kChunkFrames * 2);
};

// A new ring is silent, which for unsigned 8-bit data means 0x80 and not 0. It is added last,
// under the lock, so the mixer meets it only with its members set.
AlBuffer::AlBuffer(AlOutput* output, const PcmFormat& format, uint32_t bytes)
    : output_(output),
      format_(format),
      data_(bytes, format.bitsPerSample == 8 ? 0x80 : 0),
      frames_(bytes / static_cast<uint32_t>(format.blockAlign)),
      step_(mix::StepFor(format.sampleRate)) {
    std::lock_guard<std::mutex> lock(output_->Mutex());
    output_->Add(this);
}

AlBuffer::~AlBuffer() {
    // The mixer holds this lock for a whole chunk, so the wait here ensures it is not reading the
    // ring when the memory goes.
    std::lock_guard<std::mutex> lock(output_->Mutex());
    output_->Remove(this);
}

bool AlBuffer::Write(uint32_t offset, const void* data, uint32_t bytes) {
    if (offset >= data_.size() || bytes > data_.size() || (data == nullptr && bytes != 0)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(output_->Mutex());
    // The copy is split at the ring's end: 300 bytes at offset 900 of a 1000-byte ring put 100 at
    // the end and 200 at the start. As bytes cannot exceed the ring, one wrap is enough.
    uint32_t first = std::min<uint32_t>(bytes, Size() - offset);
    std::memcpy(data_.data() + offset, data, first);
    std::memcpy(data_.data(), static_cast<const uint8_t*>(data) + first, bytes - first);
    return true;
}

bool AlBuffer::Play(bool loop) {
    std::lock_guard<std::mutex> lock(output_->Mutex());
    // The position is left alone, so a stopped buffer resumes. One that ran out was put back to 0
    // by MixInto and starts over.
    playing_ = frames_ > 0;
    loop_ = loop;
    return true;
}

bool AlBuffer::Stop() {
    std::lock_guard<std::mutex> lock(output_->Mutex());
    playing_ = false;
    return true;
}

bool AlBuffer::SetPosition(uint32_t offset) {
    if (offset >= data_.size()) {
        return false;
    }
    std::lock_guard<std::mutex> lock(output_->Mutex());
    // Rounds down to the start of a frame and clears the fraction: offset 10 with 4-byte frames
    // becomes frame 2.
    pos_ = static_cast<uint64_t>(offset / static_cast<uint32_t>(format_.blockAlign)) << mix::kFracBits;
    return true;
}

bool AlBuffer::GetPositions(uint32_t* play, uint32_t* write) {
    std::lock_guard<std::mutex> lock(output_->Mutex());
    uint32_t frame = static_cast<uint32_t>(pos_ >> mix::kFracBits);
    uint32_t lead = static_cast<uint32_t>(format_.sampleRate * kWriteLeadMs / 1000);
    if (play != nullptr) {
        *play = frame * static_cast<uint32_t>(format_.blockAlign);
    }
    // The lead wraps with the ring: at 22050 Hz it is 220 frames, so from frame 900 of 1000 the
    // write position is frame 120. In a stopped buffer nothing is about to be read, and both
    // positions are the same.
    if (write != nullptr) {
        *write = ((frame + (playing_ ? lead : 0)) % frames_) * static_cast<uint32_t>(format_.blockAlign);
    }
    return true;
}

bool AlBuffer::IsPlaying() {
    std::lock_guard<std::mutex> lock(output_->Mutex());
    return playing_;
}

bool AlBuffer::SetVolume(long hundredthsDb) {
    if (hundredthsDb < kBufferVolumeMin || hundredthsDb > kBufferVolumeMax) {
        return false;
    }
    std::lock_guard<std::mutex> lock(output_->Mutex());
    volume_ = hundredthsDb;
    // Gains are worked out here, when a level changes, so that the mixing loop only multiplies.
    UpdateGains();
    return true;
}

bool AlBuffer::SetPan(long hundredthsDb) {
    if (hundredthsDb < kBufferPanLeft || hundredthsDb > kBufferPanRight) {
        return false;
    }
    std::lock_guard<std::mutex> lock(output_->Mutex());
    pan_ = hundredthsDb;
    UpdateGains();
    return true;
}

// A pan towards one side attenuates the other side only.
void AlBuffer::UpdateGains() {
    float gain = BufferGain(volume_);
    // A pan of -600 gives min(0, 600) = 0 on the left, which is full gain, and -600 on the right,
    // about half.
    gainLeft_ = gain * BufferGain(std::min(0L, -pan_));
    gainRight_ = gain * BufferGain(std::min(0L, pan_));
}

// Adds this ring to the chunk one output frame at a time, stepping the position by the ratio of
// the source's rate to the mix rate and blending neighbouring frames in between. It runs on with a
// master of 0 too, so a muted buffer keeps its place in time.
void AlBuffer::MixInto(float* out, int frames, float master) {
    if (!playing_) {
        return;
    }
    const uint8_t* base = data_.data();
    const size_t align = static_cast<size_t>(format_.blockAlign);
    for (int i = 0; i < frames; ++i) {
        uint32_t frame = static_cast<uint32_t>(pos_ >> mix::kFracBits);
        // The last frame blends into the first when looping, which avoids a click at the seam.
        // Otherwise it blends with itself, so nothing is read past the end.
        uint32_t next = frame + 1 < frames_ ? frame + 1 : (loop_ ? 0 : frame);
        mix::AddFrame(base + frame * align, base + next * align, static_cast<uint32_t>(pos_), format_,
                      gainLeft_ * master, gainRight_ * master, out + i * 2);
        pos_ += step_;
        if ((pos_ >> mix::kFracBits) >= frames_) {
            // Subtracting the length, not setting 0, keeps the overshoot, so a resampled loop does
            // not drift at each wrap.
            pos_ -= static_cast<uint64_t>(frames_) << mix::kFracBits;
            if (!loop_) {
                playing_ = false;
                pos_ = 0;
                // The rest of the chunk gets nothing from this buffer.
                return;
            }
        }
    }
}

AlOutput::~AlOutput() {
    // The thread must end first, because it uses the source, the chunks and the context that are
    // torn down below.
    running_ = false;
    if (thread_.joinable()) {
        thread_.join();
    }
    SDL_DelEventWatch(&AlOutput::WatchFocus, this);
    if (started_) {
        alSourceStop(source_);
        // Detaches the queue from the source: OpenAL refuses to delete buffers that are still
        // attached to one.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(static_cast<ALsizei>(chunks_.size()), chunks_.data());
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

int AlOutput::WatchFocus(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) {
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            static_cast<AlOutput*>(self)->focusLost_ = true;
        } else if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            static_cast<AlOutput*>(self)->focusLost_ = false;
        }
    }
    return 0;
}

bool AlOutput::StartPrimary() {
    if (started_) {
        return true;
    }
    // Clears an error left by earlier calls, so that the next check speaks only for the source.
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        return false;
    }
    chunks_.assign(static_cast<size_t>(QueueChunks(device_)), 0);
    alGenBuffers(static_cast<ALsizei>(chunks_.size()), chunks_.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source_);
        return false;
    }
    // Our mix is the final stereo signal: no spatial processing on top.
    if (alIsExtensionPresent("AL_SOFT_direct_channels")) {
        alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    // Relative to the listener, and at the default position of zero, the source stays where the
    // listener is.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    // Each chunk is mixed and queued before playback starts, so the source has a full queue from
    // the first moment. Six chunks are about 35 ms.
    for (ALuint chunk : chunks_) {
        MixChunk();
        alBufferData(chunk, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)),
                     kMixRate);
        alSourceQueueBuffers(source_, 1, &chunk);
    }
    alSourcePlay(source_);
    // OpenAL holds on to the first error until it is asked, so this check covers the setup calls
    // since the previous one.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source_);
        alDeleteBuffers(static_cast<ALsizei>(chunks_.size()), chunks_.data());
        return false;
    }
    started_ = true;
    // Set before the thread starts, or Run could see false and return at once.
    running_ = true;
    thread_ = std::thread(&AlOutput::Run, this);
    return true;
}

SoundBuffer* AlOutput::CreateBuffer(const PcmFormat& format, uint32_t bytes) {
    // At least one whole frame is required, so frames_ is never 0 when GetPositions divides by it.
    if (!IsMixable(format) || bytes < static_cast<uint32_t>(format.blockAlign)) {
        return nullptr;
    }
    // The output keeps only a plain pointer and never deletes the buffer; that is left to the
    // caller.
    return new AlBuffer(this, format, bytes);
}

bool AlOutput::SetMasterVolume(long hundredthsDb) {
    if (hundredthsDb < kBufferVolumeMin || hundredthsDb > kBufferVolumeMax) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    master_ = hundredthsDb;
    return true;
}

// Mixes the next 256 frames of the playing buffers into pcm_. The lock is held for the whole pass,
// so a change made by a caller takes effect between chunks and never within one. The conversion to
// 16 bits touches no shared state and is done after the lock is released.
void AlOutput::MixChunk() {
    std::fill(mixed_.begin(), mixed_.end(), 0.0f);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        float master = focusLost_ ? 0.0f : BufferGain(master_);
        for (AlBuffer* buffer : buffers_) {
            buffer->MixInto(mixed_.data(), kChunkFrames, master);
        }
    }
    mix::ToS16(mixed_.data(), pcm_.data(), kChunkFrames);
}

void AlOutput::Run() {
    while (running_) {
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        // OpenAL hands back played chunks oldest first. Each is refilled and queued again at the
        // end, so the order of the sound is kept and the number of chunks stays the same.
        for (; processed > 0; --processed) {
            ALuint chunk = 0;
            alSourceUnqueueBuffers(source_, 1, &chunk);
            MixChunk();
            alBufferData(chunk, AL_FORMAT_STEREO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(int16_t)),
                         kMixRate);
            alSourceQueueBuffers(source_, 1, &chunk);
        }
        ALint state = AL_PLAYING;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            // Starved (the thread was held off): start again from what is queued.
            alSourcePlay(source_);
        }
        // Well under the 6 ms a chunk lasts, so a played chunk is normally refilled before the
        // next one ends.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
}

}  // namespace

std::unique_ptr<BufferOutput> CreateOpenAlOutput() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context that was made but cannot become current is destroyed before its device is closed.
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the output owns both handles and releases them in its destructor.
    return std::make_unique<AlOutput>(device, context);
}

namespace {
constexpr BackendRow<BackendMaker<BufferOutput>> kRows[] = {
    {BackendKind::Real, "openal", &CreateOpenAlOutput},
    {BackendKind::Headless, "openal", &CreateOpenAlOutput},
    {BackendKind::Null, "none", nullptr},
};
}  // namespace

ServiceChoice<BufferOutput>& BufferOutputBackends() {
    // Made on the first call; later calls return the same object.
    static ServiceChoice<BufferOutput> choice{kRows};
    return choice;
}

}  // namespace platform
