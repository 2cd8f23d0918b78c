// The second output device: static and streaming voice objects on the voice output.
#include "engine/sound/SoundDeviceXAudio.h"

#include <algorithm>

#include "engine/sound/SoundFile.h"
#include "engine/sound/Texts.h"
#include "engine/system/Log.h"

namespace Tolm {

namespace {

// Holds the output's thread off for one scope.
class OutputLock {
public:
    explicit OutputLock(platform::VoiceOutput* output) : output_(output) { output_->Lock(); }
    ~OutputLock() { output_->Unlock(); }
    OutputLock(const OutputLock&) = delete;
    OutputLock& operator=(const OutputLock&) = delete;

private:
    platform::VoiceOutput* output_;
};

template <class Object>
SoundObject* MakeObject(const SoundFile* file, bool loop, platform::VoiceOutput* output) {
    auto* object = new Object(file, loop);
    if (!object->Create(output)) {
        delete object;
        return nullptr;
    }
    return object;
}

}  // namespace

SoundDeviceXAudio::~SoundDeviceXAudio() = default;

bool SoundDeviceXAudio::Init() {
    WriteLog("%s", soundtext::XAudioInitBegin);
    output_ = platform::VoiceOutputBackends().Make();
    if (!output_) {
        WriteLog("%s", soundtext::XAudioInitFailed);
        return false;
    }
    if (!output_->CreateMasteringVoice()) {
        WriteLog("%s", soundtext::XAudioMasterFailed);
        return false;
    }
    WriteLog("%s", soundtext::XAudioInitDone);
    WriteLog("%s", soundtext::Dash40Level2);
    return true;
}

SoundObject* SoundDeviceXAudio::CreateObject(const SoundFile* file, bool loop) {
    if (file == nullptr || !output_) {
        return nullptr;
    }
    if (file->IsStream()) {
        return MakeObject<SoundObjectStreamXAudio>(file, loop, output_.get());
    }
    return MakeObject<SoundObjectXAudio>(file, loop, output_.get());
}

void SoundDeviceXAudio::SetMasterVolume(float volume) {
    if (output_) {
        output_->SetMasterVolume(volume);
    }
}

SoundObjectVoice::~SoundObjectVoice() {
    delete voice_;
}

bool SoundObjectVoice::CreateVoice(platform::VoiceOutput* output, const SoundFormat& format) {
    platform::PcmFormat pcm;
    if (output == nullptr || !ToPcmFormat(format, &pcm)) {
        return false;
    }
    output_ = output;
    format_ = format;
    voice_ = output->CreateVoice(pcm, this);
    return voice_ != nullptr;
}

bool SoundObjectVoice::Play() {
    if (voice_ == nullptr) {
        return false;
    }
    // Raised first: an end that comes right after the start must win.
    playing_.store(true);
    return voice_->Start();
}

bool SoundObjectVoice::Stop() {
    if (voice_ == nullptr) {
        return false;
    }
    bool stopped = voice_->Stop();
    playing_.store(false);
    return stopped;
}

void SoundObjectVoice::StopAndFlush() {
    voice_->Stop();
    voice_->Flush();
}

void SoundObjectVoice::SetVolume(float volume) {
    if (voice_ != nullptr) {
        voice_->SetVolume(volume);
    }
}

void SoundObjectVoice::SetPan(float pan) {
    if (voice_ == nullptr || format_.channels < 2) {
        return;
    }
    voice_->SetChannelVolumes(std::clamp(1.0f - pan, 0.0f, 1.0f), std::clamp(1.0f + pan, 0.0f, 1.0f));
}

SoundObjectXAudio::~SoundObjectXAudio() {
    // The voice goes before the data it reads.
    delete voice_;
    voice_ = nullptr;
}

bool SoundObjectXAudio::Create(platform::VoiceOutput* output) {
    const SoundFormat* format = file_ != nullptr ? file_->GetFormat() : nullptr;
    if (format == nullptr || !CreateVoice(output, *format)) {
        return false;
    }
    data_.assign(file_->GetData(), file_->GetData() + file_->GetDataSize());
    return true;
}

bool SoundObjectXAudio::Rewind() {
    if (voice_ == nullptr) {
        return false;
    }
    StopAndFlush();
    return voice_->Submit(data_.data(), static_cast<uint32_t>(data_.size()), loop_ ? platform::kVoiceLoopInfinite : 0,
                          true, this);
}

SoundObjectStreamXAudio::~SoundObjectStreamXAudio() {
    // The voice goes before the stream and the ring it reads.
    delete voice_;
    voice_ = nullptr;
}

bool SoundObjectStreamXAudio::Create(platform::VoiceOutput* output) {
    if (!stream_.Open(file_) || !CreateVoice(output, stream_.GetFormat())) {
        return false;
    }
    for (SoundBufferRecord& record : ring_) {
        record.Allocate(kStreamBufferBytes);
    }
    ringIndex_ = 0;
    end_ = false;
    return true;
}

bool SoundObjectStreamXAudio::SubmitNext() {
    SoundBufferRecord& record = ring_[ringIndex_];
    stream_.Fill(&record, loop_);
    ringIndex_ = (ringIndex_ + 1) % kStreamRingSize;
    if (record.end) {
        end_ = true;
    }
    if (record.filled == 0) {
        // Nothing more to queue: once the voice has played out, so has the stream.
        if (voice_->QueuedCount() == 0) {
            playing_.store(false);
        }
        return record.end;
    }
    return voice_->Submit(record.data.get(), record.filled, 0, record.end, &record);
}

bool SoundObjectStreamXAudio::Rewind() {
    if (voice_ == nullptr || !stream_.IsOpen()) {
        return false;
    }
    // Once the voice is stopped with an empty queue its callbacks cannot run,
    // so the stream and the ring are ours until the next start (without
    // holding the mixer off while we decode).
    StopAndFlush();
    stream_.Rewind();
    ringIndex_ = 0;
    end_ = false;
    for (int i = 0; i < kStreamRingSize && !end_; ++i) {
        if (!SubmitNext()) {
            return false;
        }
    }
    return true;
}

void SoundObjectStreamXAudio::OnBufferEnd(void* /*context*/) {
    if (end_) {
        if (voice_->QueuedCount() == 0) {
            playing_.store(false);
        }
        return;
    }
    SubmitNext();
}

bool SoundObjectStreamXAudio::IsEndQueued() {
    OutputLock lock(output_);
    return end_;
}

}  // namespace Tolm
