// OggStream: one playing object's decoder of an Ogg Vorbis file, and the buffer records it fills.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/sound/SoundFormat.h"

namespace Tolm {

class SoundFile;

// A block of PCM bytes handed between a stream and an output.
struct SoundBufferRecord {
    uint32_t capacity = 0;
    std::unique_ptr<uint8_t[]> data;
    uint32_t filled = 0;
    bool end = false;  // the data ran out in this block

    void Allocate(uint32_t bytes) {
        data.reset(new uint8_t[bytes]);
        capacity = bytes;
        filled = 0;
        end = false;
    }
};

class OggStream {
public:
    OggStream();
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Opens the file's path for reading and the decoder on it; the format is
    // 16-bit signed PCM of the stream's channels and rate.
    bool Open(const SoundFile* file);
    // Fills whole frames into the buffer, going on from the start when loop
    // is set; the end mark is set when the data runs out.
    void Fill(SoundBufferRecord* buffer, bool loop);
    bool Rewind();
    void Close();

    bool IsOpen() const;
    const SoundFormat& GetFormat() const { return format_; }

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    SoundFormat format_;
};

}  // namespace Tolm
