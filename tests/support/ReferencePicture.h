// Reference pictures of render tests: saving a picture as PNG and counting the pixels that differ from one.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics/image.h"

namespace testsupport {

// The picture (0x..RRGGBB words, top row first) as an opaque PNG.
inline bool SavePicture(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            row[x] = pixels[static_cast<size_t>(y * width + x)] | 0xFF000000u;
        }
    }
    SDL_UnlockSurface(surface);
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// Pixels of the picture with a channel more than tolerance away from the reference; -1 when the
// reference cannot be read or has another size.
inline int PixelsOff(const std::vector<uint32_t>& pixels, int width, int height, const std::string& reference,
                     int tolerance) {
    platform::ArgbImage want;
    if (!platform::LoadArgbImage(reference.c_str(), 0, &want) || want.width != width || want.height != height) {
        return -1;
    }
    int off = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((pixels[i] >> shift) & 0xFF);
            const int b = static_cast<int>((want.pixels[i] >> shift) & 0xFF);
            if (std::abs(a - b) > tolerance) {
                ++off;
                break;
            }
        }
    }
    return off;
}

}  // namespace testsupport
