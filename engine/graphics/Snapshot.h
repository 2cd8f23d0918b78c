// Snapshot files: the 24-bit bottom-up BMP of a render target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/system/LocalTime.h"

namespace Tolm {

constexpr int kBmpHeaderBytes = 54;

// File and info headers for a 24-bit picture of that size.
void BuildBmpHeader(int width, int height, uint8_t out[kBmpHeaderBytes]);

// A channel of top + 1 levels onto 0..255, truncated; the top value reaches 255 (the factor 8.2258 used
// for 5-bit channels stops at 254).
uint8_t WidenChannel(uint32_t value, uint32_t top);

// Target pixels (top row first, rows pitch bytes apart, in the given format number) as BMP pixel rows:
// bottom row first, blue, green, red. False for a format it cannot read.
bool ConvertToBmpRows(int format, const uint8_t* pixels, int width, int height, int pitch, std::vector<uint8_t>* out);
// The same into width x height x 3 bytes at out.
bool ConvertToBmpRows(int format, const uint8_t* pixels, int width, int height, int pitch, uint8_t* out);

// "Snapshot/[YYYY_MM_DD]hh_mm_ss_mmm.bmp".
std::string SnapshotFileName(const LocalTime& t);

}  // namespace Tolm
