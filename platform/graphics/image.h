// Image files (PNG, BMP) as 32-bit ARGB pixels with the colour key applied.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// Texels exactly equal to key (alpha included) become 0x00000000; key 0 keys nothing.
void ApplyColorKey(std::vector<uint32_t>* pixels, uint32_t key);
// False when the file cannot be read as an image.
bool LoadArgbImage(const char* nativePath, uint32_t colorKey, ArgbImage* out);

}  // namespace platform
