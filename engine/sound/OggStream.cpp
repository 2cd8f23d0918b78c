// Ogg Vorbis decoding through libvorbisfile with stdio callbacks.
#include "engine/sound/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

#include "engine/core/FilePath.h"
#include "engine/sound/SoundFile.h"

namespace Tolm {

namespace {

constexpr int kReadBlock = 4096;
// Damaged data gives errors instead of PCM; this many in a row end the data.
constexpr int kMaxErrorsInRow = 32;

size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
    return fread(ptr, size, count, static_cast<FILE*>(source));
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    if (source == nullptr) {
        return -1;
    }
    return fseeko(static_cast<FILE*>(source), static_cast<off_t>(offset), whence);
}

int CloseCallback(void* source) {
    return fclose(static_cast<FILE*>(source));
}

long TellCallback(void* source) {
    return ftell(static_cast<FILE*>(source));
}

}  // namespace

struct OggStream::Decoder {
    OggVorbis_File vorbis{};
    bool decodedSinceStart = false;  // any PCM since the open or the last seek to 0
};

OggStream::OggStream() = default;

OggStream::~OggStream() {
    Close();
}

bool OggStream::IsOpen() const {
    return decoder_ != nullptr;
}

bool OggStream::Open(const SoundFile* file) {
    Close();
    if (file == nullptr) {
        return false;
    }
    FILE* source = OpenFile(file->GetPath().c_str(), "rb");
    if (source == nullptr) {
        return false;
    }
    auto decoder = std::make_unique<Decoder>();
    ov_callbacks callbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};
    if (ov_open_callbacks(source, &decoder->vorbis, nullptr, 0, callbacks) < 0) {
        // A failed open leaves the file to us.
        fclose(source);
        return false;
    }
    vorbis_info* info = ov_info(&decoder->vorbis, -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1) {
        ov_clear(&decoder->vorbis);
        return false;
    }
    SoundFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = static_cast<uint16_t>(info->channels);
    format.samplesPerSec = static_cast<uint32_t>(info->rate);
    format.blockAlign = static_cast<uint16_t>(2 * info->channels);
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    format.bitsPerSample = 16;
    format.extraSize = 0;
    format_ = format;
    decoder_ = std::move(decoder);
    return true;
}

void OggStream::Fill(SoundBufferRecord* buffer, bool loop) {
    if (buffer == nullptr) {
        return;
    }
    buffer->filled = 0;
    buffer->end = false;
    if (buffer->capacity == 0) {
        return;
    }
    if (decoder_ == nullptr) {
        buffer->end = true;
        return;
    }
    const uint32_t frame = format_.blockAlign;
    int errorsInRow = 0;
    // Stop when not even one more frame fits: the decoder would refuse it.
    while (buffer->capacity - buffer->filled >= frame) {
        uint32_t space = buffer->capacity - buffer->filled;
        int want = space < static_cast<uint32_t>(kReadBlock) ? static_cast<int>(space) : kReadBlock;
        int section = 0;
        long got = ov_read(&decoder_->vorbis, reinterpret_cast<char*>(buffer->data.get() + buffer->filled), want, 0, 2,
                           1, &section);
        if (got > 0) {
            buffer->filled += static_cast<uint32_t>(got);
            decoder_->decodedSinceStart = true;
            errorsInRow = 0;
        } else if (got == 0) {
            // The end of the data. A stream that gave nothing since its start
            // would loop for ever without filling anything.
            if (!loop || !decoder_->decodedSinceStart || !Rewind()) {
                buffer->end = true;
                return;
            }
        } else if (++errorsInRow >= kMaxErrorsInRow) {
            buffer->end = true;
            return;
        }
    }
}

bool OggStream::Rewind() {
    if (decoder_ == nullptr) {
        return false;
    }
    decoder_->decodedSinceStart = false;
    return ov_time_seek(&decoder_->vorbis, 0.0) == 0;
}

void OggStream::Close() {
    if (decoder_ != nullptr) {
        // Clearing the decoder closes the file through the close callback.
        ov_clear(&decoder_->vorbis);
        decoder_.reset();
    }
}

}  // namespace Tolm
