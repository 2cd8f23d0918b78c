// The plain PNG files (8-bit RGB or RGBA, not interlaced, no palette or transparency chunk) decoded straight
// to ARGB words, several times faster than the general image loader with its conversion after.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/image.h"

namespace platform {

// Whether the bytes begin with the PNG signature.
bool HasPngSignature(const uint8_t* data, size_t size);

// False when the file is of another kind or anything in it is doubtful (a bad checksum, a chunk out of place,
// too little or too much image data): the general loader then has the last word on it, as for any other file.
bool DecodePlainPng(const uint8_t* data, size_t size, ArgbImage* out);

}  // namespace platform
