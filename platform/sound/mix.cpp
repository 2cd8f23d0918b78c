// Mixing helpers: the sample formats the outputs accept and their conversion to float.
#include "platform/sound/mix.h"

#include <cmath>
#include <cstring>

namespace platform {

// Decodes PCM frames of the accepted layouts to float stereo, sums them into a mix and turns the
// finished mix into 16-bit samples. The format check has to come first: sample reading picks its
// decoding by bit depth and takes a depth other than 8, 16 or 24 as four bytes. AddFrame adds to
// what the output already holds, so a caller clears the mix once and then adds each source to it.
bool IsMixable(const PcmFormat& f) {
    if (f.channels < 1 || f.channels > 2 || f.sampleRate < 1000 || f.sampleRate > 384000) {
        return false;
    }
    bool bitsOk =
        f.isFloat ? f.bitsPerSample == 32
                  : (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32);
    // The frame size must be the packed one, 6 bytes for 24-bit stereo, because the right sample
    // is read straight after the left.
    return bitsOk && f.blockAlign == f.channels * f.bitsPerSample / 8;
}

float BufferGain(long hundredthsDb) {
    if (hundredthsDb <= kBufferVolumeMin) {
        return 0.0f;
    }
    if (hundredthsDb >= 0) {
        return 1.0f;
    }
    // 2000 hundredths are 20 dB, a factor of ten in amplitude: -600 gives about 0.5.
    return static_cast<float>(std::pow(10.0, static_cast<double>(hundredthsDb) / 2000.0));
}

namespace mix {

uint64_t StepFor(int sampleRate) {
    // The division rounds down: 44100 gives exactly 1 << 32, one frame per step, and 22050 gives
    // half of that.
    return (static_cast<uint64_t>(sampleRate) << kFracBits) / static_cast<uint64_t>(kMixRate);
}

namespace {

float ReadSample(const uint8_t* p, const PcmFormat& f) {
    switch (f.bitsPerSample) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: {
            int16_t v = static_cast<int16_t>(p[0] | p[1] << 8);
            return v / 32768.0f;
        }
        case 24: {
            // The three bytes fill the top of the word so that their sign bit lands in bit 31: 00
            // 00 80 reads as -1.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24);
            return static_cast<float>(v / 2147483648.0);
        }
        default: {
            uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                            static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
            if (f.isFloat) {
                float v;
                std::memcpy(&v, &bits, sizeof v);
                // A NaN or infinity would spoil the sum for every sound mixed with it, so it
                // counts as silence.
                return std::isfinite(v) ? v : 0.0f;
            }
            return static_cast<float>(static_cast<int32_t>(bits) / 2147483648.0);
        }
    }
}

}  // namespace

void ReadFrame(const uint8_t* frame, const PcmFormat& format, float* left, float* right) {
    *left = ReadSample(frame, format);
    *right = format.channels == 2 ? ReadSample(frame + format.bitsPerSample / 8, format) : *left;
}

void AddFrame(const uint8_t* a, const uint8_t* b, uint32_t frac, const PcmFormat& format, float gainLeft,
              float gainRight, float* out) {
    float l, r;
    ReadFrame(a, format, &l, &r);
    if (frac != 0) {
        float l2, r2;
        ReadFrame(b, format, &l2, &r2);
        float t = static_cast<float>(frac / 4294967296.0);
        l += (l2 - l) * t;
        r += (r2 - r) * t;
    }
    out[0] += l * gainLeft;
    out[1] += r * gainRight;
}

void ToS16(const float* mixed, int16_t* out, int frames) {
    for (int i = 0; i < frames * 2; ++i) {
        float v = std::nearbyint(mixed[i] * 32768.0f);
        // NaN fails both comparisons below, so it must be replaced before the cast. The clamp
        // turns a full-scale 1.0, scaled to 32768, into 32767.
        v = std::isnan(v) ? 0.0f : v;
        out[i] = static_cast<int16_t>(v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v));
    }
}

}  // namespace mix
}  // namespace platform
