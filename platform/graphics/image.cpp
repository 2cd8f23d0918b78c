// Image loading: plain PNGs by our own decoder, any other format SDL2_image reads converted to ARGB8888.
#include "platform/graphics/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "platform/graphics/png.h"

namespace platform {

namespace {

// The whole file; false when it cannot be read.
bool ReadWholeFile(const char* nativePath, std::vector<uint8_t>* out) {
    std::FILE* file = std::fopen(nativePath, "rb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        out->resize(static_cast<size_t>(size));
        ok = std::fread(out->data(), 1, out->size(), file) == out->size();
    }
    std::fclose(file);
    return ok;
}

}  // namespace

void ApplyColorKey(std::vector<uint32_t>* pixels, uint32_t key) {
    if (key == 0) {
        return;
    }
    for (uint32_t& p : *pixels) {
        if (p == key) {
            p = 0;
        }
    }
}

bool LoadArgbImage(const char* nativePath, uint32_t colorKey, ArgbImage* out) {
    if (nativePath == nullptr) {
        return false;
    }
    // The textures the game ships; the general loader has the last word on every other file.
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(nativePath, &bytes) && DecodePlainPng(bytes.data(), bytes.size(), out)) {
        ApplyColorKey(&out->pixels, colorKey);
        return true;
    }
    SDL_Surface* loaded = IMG_Load(nativePath);
    if (loaded == nullptr) {
        return false;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return false;
    }
    out->width = argb->w;
    out->height = argb->h;
    out->pixels.assign(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h), 0);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch;
        std::memcpy(&out->pixels[static_cast<size_t>(y) * static_cast<size_t>(argb->w)], row,
                    static_cast<size_t>(argb->w) * 4);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    ApplyColorKey(&out->pixels, colorKey);
    return true;
}

}  // namespace platform
