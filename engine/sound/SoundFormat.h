// The PCM format record of sound data (the WAVE "fmt " layout) and its use by the outputs.
#pragma once

#include <cstdint>

#include "platform/sound.h"

namespace Tolm {

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatFloat = 3;
constexpr uint16_t kWaveFormatExtensible = 0xFFFE;
constexpr uint16_t kWaveExtensibleSize = 22;  // extra bytes of an extensible record

// The fields of a WAVE "fmt " chunk in file order. An extensible record
// carries its extra 22 bytes too, so nothing reading the record runs past it.
struct SoundFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    // Extensible records only (zero otherwise).
    uint16_t validBitsPerSample = 0;
    uint32_t channelMask = 0;
    uint8_t subFormat[16] = {};
};

// The real sample format: the subformat's tag for an extensible record.
uint16_t SampleFormatTag(const SoundFormat& format);

// The format in the outputs' terms; false when they cannot play it.
bool ToPcmFormat(const SoundFormat& format, platform::PcmFormat* out);

}  // namespace Tolm
