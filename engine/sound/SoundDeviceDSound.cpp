// The first output device: static and streaming buffer objects on the buffer output.
#include "engine/sound/SoundDeviceDSound.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/sound/SoundFile.h"
#include "engine/sound/Texts.h"
#include "engine/system/Log.h"

namespace Tolm {

// Logarithmic: each tenfold drop takes off 1000, and 0.5 gives -301. The first test keeps zero,
// negatives and NaN away from the logarithm.
long DSoundVolume(float volume) {
    if (!(volume > 0.0f)) {
        return platform::kBufferVolumeMin;
    }
    long level = static_cast<long>(std::log10(volume) * 1000.0f);
    // Levels under the minimum would be refused and leave the old, louder one.
    if (level < platform::kBufferVolumeMin) {
        return platform::kBufferVolumeMin;
    }
    return level > platform::kBufferVolumeMax ? platform::kBufferVolumeMax : level;
}

// Linear, with -1, 0 and 1 giving -10000, 0 and 10000. There is no clamp here; Sound::SetPan
// limits the value before it arrives.
long DSoundPan(float pan) {
    return static_cast<long>((pan + 1.0f) / 2.0f * 20000.0f) - 10000;
}

SoundDeviceDSound::~SoundDeviceDSound() = default;

void SoundDeviceDSound::OpenOutputAhead() {
    platform::BufferOutputBackends().MakeAhead();
}

void SoundDeviceDSound::DropOutputAhead() {
    platform::BufferOutputBackends().DropAhead();
}

bool SoundDeviceDSound::Init() {
    WriteLog("%s", soundtext::DSoundInitBegin);
    output_ = platform::BufferOutputBackends().Make();
    if (!output_) {
        WriteLog("%s", soundtext::DSoundInitFailed);
        return false;
    }
    if (!output_->StartPrimary()) {
        // Our mixer is all software already: the second try starts it afresh.
        WriteLog("%s", soundtext::DSoundPrimarySoftware);
        if (!output_->StartPrimary()) {
            WriteLog("%s", soundtext::DSoundPrimaryFailed);
            return false;
        }
    }
    WriteLog("%s", soundtext::DSoundInitDone);
    WriteLog("%s", soundtext::Dash40Level2);
    return true;
}

SoundObject* SoundDeviceDSound::CreateObject(const SoundFile* file, bool loop) {
    if (file == nullptr || !output_) {
        return nullptr;
    }
    if (file->IsStream()) {
        auto* object = new SoundObjectStreamDSound(file, loop);
        // Create can fail after the buffer was made; deleting the object frees that too. On
        // success the caller owns the object.
        if (!object->Create(output_.get())) {
            delete object;
            return nullptr;
        }
        return object;
    }
    auto* object = new SoundObjectDSound(file, loop);
    if (!object->Create(output_.get())) {
        delete object;
        return nullptr;
    }
    return object;
}

void SoundDeviceDSound::SetMasterVolume(float volume) {
    if (output_) {
        // Linear, unlike the per-buffer volume: 0 gives -10000, 0.5 gives -5000 and 1 gives 0.
        output_->SetMasterVolume(static_cast<long>(volume * 10000.0f) - 10000);
    }
}

SoundObjectDSound::~SoundObjectDSound() {
    delete buffer_;
}

bool SoundObjectDSound::Create(platform::BufferOutput* output) {
    const SoundFormat* format = file_ != nullptr ? file_->GetFormat() : nullptr;
    platform::PcmFormat pcm;
    if (output == nullptr || format == nullptr || !ToPcmFormat(*format, &pcm)) {
        return false;
    }
    // Copied because file_ may not be used once creation is over.
    format_ = *format;
    // The buffer holds the whole sound. It is stored before the write is tried, so the destructor
    // frees it if the write fails.
    buffer_ = output->CreateBuffer(pcm, file_->GetDataSize());
    return buffer_ != nullptr && buffer_->Write(0, file_->GetData(), file_->GetDataSize());
}

bool SoundObjectDSound::Play() {
    // Here the buffer itself repeats the sound; a streaming object leaves looping to the decoder
    // instead.
    return buffer_ != nullptr && buffer_->Play(loop_);
}

bool SoundObjectDSound::Stop() {
    return buffer_ != nullptr && buffer_->Stop();
}

bool SoundObjectDSound::Rewind() {
    return buffer_ != nullptr && buffer_->SetPosition(0);
}

void SoundObjectDSound::SetVolume(float volume) {
    if (buffer_ != nullptr) {
        buffer_->SetVolume(DSoundVolume(volume));
    }
}

void SoundObjectDSound::SetPan(float pan) {
    if (buffer_ != nullptr) {
        buffer_->SetPan(DSoundPan(pan));
    }
}

bool SoundObjectDSound::IsPlaying() {
    return buffer_ != nullptr && buffer_->IsPlaying();
}

SoundObjectStreamDSound::~SoundObjectStreamDSound() {
    // The buffer goes before the stream that fed it.
    delete buffer_;
    // The base destructor runs next and deletes buffer_ again, which is harmless only when it is
    // null.
    buffer_ = nullptr;
}

// Opens the decoder and makes the buffer but writes no sound into it: Rewind does the first fill,
// so it must come before the first Play, as it does in Sound::Play.
bool SoundObjectStreamDSound::Create(platform::BufferOutput* output) {
    stream_ = std::make_unique<OggStream>();
    if (output == nullptr || !stream_->Open(file_)) {
        return false;
    }
    format_ = stream_->GetFormat();
    platform::PcmFormat pcm;
    if (!ToPcmFormat(format_, &pcm)) {
        return false;
    }
    // One second of PCM, used as a ring of two parts. Mono at 11025 Hz needs 22050 bytes: half_ is
    // cut from 11025 to 11024, and the second part takes the other 11026.
    buffer_ = output->CreateBuffer(pcm, format_.avgBytesPerSec);
    // Halves hold whole frames, or every refill after the first would shift
    // the samples (odd rates of mono data).
    half_ = format_.avgBytesPerSec / 2 / format_.blockAlign * format_.blockAlign;
    return buffer_ != nullptr;
}

// Decodes into a temporary block, pads it with silence and writes it at offset. The first block in
// which the data runs out also starts the countdown that Update uses to find the end; playPosition
// is where that count begins.
bool SoundObjectStreamDSound::Refill(uint32_t offset, uint32_t bytes, uint32_t playPosition) {
    SoundBufferRecord temp;
    temp.Allocate(bytes);
    if (ending_) {
        temp.end = true;  // the data is over: only silence from here on
    } else {
        stream_->Fill(&temp, loop_);
    }
    // The block is allocated uninitialised, and the ring still holds older sound, so the unfilled
    // tail must be overwritten with zeros.
    std::memset(temp.data.get() + temp.filled, 0, bytes - temp.filled);
    if (!buffer_->Write(offset, temp.data.get(), bytes)) {
        return false;
    }
    if (temp.end && !ending_) {
        ending_ = true;
        uint32_t size = buffer_->Size();
        // Everything from the play position up to the end of the new data
        // is still to be heard.
        uint32_t end = (offset + temp.filled) % size;
        // Adding size keeps the difference from going negative across the wrap: with size 100, end
        // 30 and play position 60 the result is 70, the 40 bytes to the ring's end plus 30 more.
        int64_t ahead = (static_cast<int64_t>(end) + size - playPosition) % size;
        // The remainder is 0 both for nothing left and for a full ring; newly filled bytes mean
        // the latter.
        if (ahead == 0 && temp.filled > 0) {
            ahead = size;
        }
        bytesToEnd_ = ahead;
        lastPlay_ = playPosition;
    }
    return true;
}

bool SoundObjectStreamDSound::Rewind() {
    if (buffer_ == nullptr || stream_ == nullptr || !stream_->IsOpen()) {
        return false;
    }
    stream_->Rewind();
    if (!buffer_->SetPosition(0)) {
        return false;
    }
    // Cleared before the refill, which would otherwise write only silence. A sound shorter than
    // the buffer sets ending_ again right there.
    ending_ = false;
    finished_ = false;
    lastPlay_ = 0;
    if (!Refill(0, buffer_->Size(), 0)) {
        return false;
    }
    // Both parts are fresh now, so the first is the next to refill, once playback has left it.
    nextHalfFirst_ = true;
    return true;
}

// The buffer is always played looping, since it is a ring; loop_ matters only to the decoder's
// Fill.
bool SoundObjectStreamDSound::Play() {
    if (buffer_ == nullptr) {
        return false;
    }
    // A finished stream has nothing left to play until it is rewound.
    return finished_ || buffer_->Play(true);
}

bool SoundObjectStreamDSound::IsPlaying() {
    // finished_ is what lets Sound::Update see the end of the stream.
    return !finished_ && SoundObjectDSound::IsPlaying();
}

void SoundObjectStreamDSound::Update() {
    if (buffer_ == nullptr || !buffer_->IsPlaying()) {
        return;
    }
    uint32_t play = 0;
    uint32_t write = 0;
    if (!buffer_->GetPositions(&play, &write)) {
        return;
    }
    if (ending_) {
        uint32_t size = buffer_->Size();
        // Bytes played since the last look, across the wrap: with size 100, from 90 to 10 is 20.
        // This holds only if less than a full turn, one second, passes between updates.
        bytesToEnd_ -= (static_cast<int64_t>(play) + size - lastPlay_) % size;
        lastPlay_ = play;
        if (bytesToEnd_ <= 0) {
            buffer_->Stop();
            finished_ = true;
            return;
        }
    }
    // Both positions must have left a part before it is overwritten, or sound about to be heard
    // would be replaced. The flag flips only after a successful refill, so each part is refilled
    // once per turn. This goes on after the data ends, to lay silence over old sound.
    if (nextHalfFirst_ && play >= half_ && write >= half_) {
        if (Refill(0, half_, play)) {
            nextHalfFirst_ = false;
        }
    } else if (!nextHalfFirst_ && play < half_ && write < half_) {
        if (Refill(half_, buffer_->Size() - half_, play)) {
            nextHalfFirst_ = true;
        }
    }
}

}  // namespace Tolm
