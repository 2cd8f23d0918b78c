// Reading the format record as the outputs' sample layout.
#include "engine/sound/SoundFormat.h"

namespace Tolm {

uint16_t SampleFormatTag(const SoundFormat& format) {
    if (format.formatTag != kWaveFormatExtensible) {
        return format.formatTag;
    }
    // The subformat GUID of an extensible record starts with the plain tag.
    if (format.extraSize < kWaveExtensibleSize) {
        return kWaveFormatExtensible;
    }
    return static_cast<uint16_t>(format.subFormat[0] | format.subFormat[1] << 8);
}

bool ToPcmFormat(const SoundFormat& format, platform::PcmFormat* out) {
    uint16_t tag = SampleFormatTag(format);
    if (tag != kWaveFormatPcm && tag != kWaveFormatFloat) {
        return false;
    }
    platform::PcmFormat pcm;
    pcm.channels = format.channels;
    pcm.sampleRate = static_cast<int>(format.samplesPerSec > 1000000 ? 0 : format.samplesPerSec);
    pcm.bitsPerSample = format.bitsPerSample;
    pcm.blockAlign = format.blockAlign;
    pcm.isFloat = tag == kWaveFormatFloat;
    if (!platform::IsMixable(pcm)) {
        return false;
    }
    *out = pcm;
    return true;
}

}  // namespace Tolm
