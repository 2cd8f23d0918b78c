// The RIFF walk of WAVE files: forward chunk search within the parent chunk.
#include "engine/sound/WaveReader.h"

#include <cstring>

namespace Tolm {

namespace {

uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct Chunk {
    uint64_t start = 0;  // first byte of the chunk's data
    uint32_t size = 0;   // as the header says
};

// The first chunk with this id whose header starts in [from, end); the
// search steps over each chunk and its pad byte.
bool FindChunk(const uint8_t* bytes, uint64_t from, uint64_t end, const char* id, Chunk* out) {
    uint64_t pos = from;
    while (pos + 8 <= end) {
        uint32_t size = Read32(bytes + pos + 4);
        if (std::memcmp(bytes + pos, id, 4) == 0) {
            out->start = pos + 8;
            out->size = size;
            return true;
        }
        pos += 8 + static_cast<uint64_t>(size) + (size & 1);
    }
    return false;
}

}  // namespace

bool ParseWave(const uint8_t* bytes, size_t size, WaveLayout* out) {
    if (bytes == nullptr || out == nullptr) {
        return false;
    }
    const uint64_t fileEnd = size;
    Chunk riff;
    uint64_t pos = 0;
    for (;;) {
        if (!FindChunk(bytes, pos, fileEnd, "RIFF", &riff)) {
            return false;
        }
        if (riff.size >= 4 && riff.start + 4 <= fileEnd && std::memcmp(bytes + riff.start, "WAVE", 4) == 0) {
            break;
        }
        pos = riff.start + riff.size + (riff.size & 1);
    }
    uint64_t riffEnd = riff.start + riff.size;
    if (riffEnd > fileEnd) {
        riffEnd = fileEnd;
    }

    Chunk fmt;
    if (!FindChunk(bytes, riff.start + 4, riffEnd, "fmt ", &fmt)) {
        return false;
    }
    // The record takes at most its first 18 bytes, and they must all be there.
    uint64_t want = fmt.size < 18 ? fmt.size : 18;
    if (fmt.start + want > fileEnd) {
        return false;
    }
    uint8_t record[40] = {};
    std::memcpy(record, bytes + fmt.start, want);
    SoundFormat format;
    format.formatTag = Read16(record);
    format.channels = Read16(record + 2);
    format.samplesPerSec = Read32(record + 4);
    format.avgBytesPerSec = Read32(record + 8);
    format.blockAlign = Read16(record + 12);
    format.bitsPerSample = Read16(record + 14);
    format.extraSize = fmt.size >= 18 ? Read16(record + 16) : 0;
    if (format.formatTag == kWaveFormatExtensible) {
        // The extension belongs to the record; without all of it the
        // extensible form is unusable and keeps no extension.
        if (format.extraSize >= kWaveExtensibleSize && fmt.size >= 40 && fmt.start + 40 <= fileEnd) {
            std::memcpy(record + 18, bytes + fmt.start + 18, kWaveExtensibleSize);
            format.validBitsPerSample = Read16(record + 18);
            format.channelMask = Read32(record + 20);
            std::memcpy(format.subFormat, record + 24, 16);
        } else {
            format.extraSize = 0;
        }
    }

    Chunk data;
    uint64_t afterFmt = fmt.start + fmt.size + (fmt.size & 1);
    if (!FindChunk(bytes, afterFmt, riffEnd, "data", &data)) {
        return false;
    }
    if (data.start + data.size > fileEnd) {
        return false;
    }
    out->format = format;
    out->dataOffset = static_cast<size_t>(data.start);
    out->dataSize = data.size;
    return true;
}

}  // namespace Tolm
