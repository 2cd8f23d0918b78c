// Helpers of the sound tests: WAVE images, generated Ogg files and captures of the real outputs.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace soundtest {

inline std::string U16(uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
inline std::string U32(uint32_t v) {
    return U16(v & 0xFFFF) + U16(v >> 16);
}

// One RIFF chunk, with its pad byte when the size is odd.
inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string out = id + U32(static_cast<uint32_t>(body.size())) + body;
    if (body.size() % 2 != 0) {
        out += '\0';
    }
    return out;
}

inline std::string Riff(const std::string& chunks) {
    return Chunk("RIFF", "WAVE" + chunks);
}

// The 16 bytes every "fmt " chunk starts with.
inline std::string FmtFields(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return U16(tag) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}

// An extensible "fmt " body: 18 bytes plus the 22-byte extension.
inline std::string FmtExtensible(uint16_t subTag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t mask) {
    static const char kGuidTail[] = "\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71";
    return FmtFields(0xFFFE, channels, rate, bits) + U16(22) + U16(bits) + U32(mask) + U16(subTag) +
           std::string(kGuidTail, 14);
}

// 16-bit samples as little-endian bytes.
inline std::string Pcm16(const std::vector<int16_t>& samples) {
    std::string out;
    for (int16_t s : samples) {
        out += U16(static_cast<uint16_t>(s));
    }
    return out;
}

// A sine of whole periods: it loops without a seam.
inline std::vector<int16_t> Sine(int frames, int channels, double hz, double amplitude, int rate = 44100) {
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
        for (int c = 0; c < channels; ++c) {
            out.push_back(v);
        }
    }
    return out;
}

// Noise of a fixed seed: it compresses badly, so an Ogg of it has many pages.
inline std::vector<int16_t> Noise(int samples, int amplitude) {
    std::vector<int16_t> out;
    uint32_t state = 12345;
    for (int i = 0; i < samples; ++i) {
        state = state * 1664525u + 1013904223u;
        out.push_back(static_cast<int16_t>(static_cast<int>(state >> 16) % (2 * amplitude + 1) - amplitude));
    }
    return out;
}

inline std::string WaveFile(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
    return Riff(Chunk("fmt ", FmtFields(1, channels, rate, 16)) + Chunk("data", Pcm16(samples)));
}

// Encodes a WAVE image with oggenc into path; false when that fails.
inline bool MakeOgg(const testsupport::TempDir& dir, const std::string& path, const std::string& wave) {
    std::string source = dir / "ogg-source.wav";
    testsupport::WriteFileBytes(source, wave);
    std::string command = "oggenc -Q -q 8 -o '" + path + "' '" + source + "' > /dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Set once a test of this process pointed OpenAL at a configuration without
// a device: OpenAL keeps the first configuration it read.
inline bool& AlDeviceDisabled() {
    static bool disabled = false;
    return disabled;
}

// Stereo 16-bit output as two channels of samples.
struct Capture {
    std::vector<int16_t> left;
    std::vector<int16_t> right;

    size_t Frames() const { return left.size(); }
    // The first frame louder than the threshold on either side, or Frames().
    size_t Onset(int threshold = 64) const {
        for (size_t i = 0; i < Frames(); ++i) {
            if (std::abs(left[i]) > threshold || std::abs(right[i]) > threshold) {
                return i;
            }
        }
        return Frames();
    }
    static double Rms(const std::vector<int16_t>& s, size_t from, size_t count) {
        double sum = 0.0;
        size_t n = 0;
        for (size_t i = from; i < from + count && i < s.size(); ++i, ++n) {
            sum += static_cast<double>(s[i]) * s[i];
        }
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
    }
    static int Peak(const std::vector<int16_t>& s, size_t from, size_t count) {
        int peak = 0;
        for (size_t i = from; i < from + count && i < s.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        }
        return peak;
    }
};

inline Capture SplitStereo(const uint8_t* bytes, size_t size) {
    Capture c;
    for (size_t i = 0; i + 4 <= size; i += 4) {
        c.left.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
        c.right.push_back(static_cast<int16_t>(bytes[i + 2] | bytes[i + 3] << 8));
    }
    return c;
}

}  // namespace soundtest
