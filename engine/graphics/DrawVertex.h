// DrawVertex: the one vertex layout of every sprite and shape (position, colour, texture coordinates).
#pragma once

#include <cstdint>

namespace Tolm {

struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;      // always 0: depth never decides anything
    uint32_t color = 0;  // 0xAARRGGBB, so the bytes lie blue, green, red, alpha
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(DrawVertex) == 24, "the device reads 24-byte vertices");

}  // namespace Tolm
