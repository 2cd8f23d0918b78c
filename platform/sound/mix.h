// Mixing helpers shared by both sound outputs: sample reading, gains, resampling steps.
#pragma once

#include <cstdint>

#include "platform/sound.h"

namespace platform::mix {

// Positions are frames in 32.32 fixed point, so equal rates copy exactly.
constexpr int kFracBits = 32;

// The position step per mixed frame for a source rate.
uint64_t StepFor(int sampleRate);

// One frame as left and right samples in -1..1 (mono goes to both).
void ReadFrame(const uint8_t* frame, const PcmFormat& format, float* left, float* right);

// Adds frame a, or the point frac of the way from a to b, scaled by the gains.
void AddFrame(const uint8_t* a, const uint8_t* b, uint32_t frac, const PcmFormat& format, float gainLeft,
              float gainRight, float* out);

// Interleaved stereo float to signed 16-bit, rounded and clamped.
void ToS16(const float* mixed, int16_t* out, int frames);

}  // namespace platform::mix
