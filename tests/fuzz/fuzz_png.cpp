// Fuzz target of the plain-PNG decoder against SDL2_image: any bytes decode or are refused without reading past
// them, and whatever the decoder takes the general loader reads to the same pixels. Chunk checksums are put
// right first, so changes reach the chunks' contents instead of stopping at their checksums.
#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/graphics/png.h"

namespace {

uint32_t ReadBe32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void FixChecksums(std::vector<uint8_t>* file) {
    for (size_t at = 8; at + 12 <= file->size();) {
        const uint32_t length = ReadBe32(file->data() + at);
        if (length > file->size() - at - 12) {
            return;
        }
        const uint32_t crc = libdeflate_crc32(0, file->data() + at + 4, length + 4u);
        for (int i = 0; i < 4; ++i) {
            (*file)[at + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + size_t{length};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file(data, data + size);
    FixChecksums(&file);
    platform::ArgbImage ours;
    if (!platform::DecodePlainPng(file.data(), file.size(), &ours)) {
        return 0;
    }
    if (ours.width <= 0 || ours.height <= 0 ||
        ours.pixels.size() != static_cast<size_t>(ours.width) * static_cast<size_t>(ours.height)) {
        abort();
    }
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (loaded == nullptr) {
        abort();
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr || argb->w != ours.width || argb->h != ours.height) {
        abort();
    }
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if (row[x] !=
                ours.pixels[static_cast<size_t>(y) * static_cast<size_t>(ours.width) + static_cast<size_t>(x)]) {
                abort();
            }
        }
    }
    SDL_FreeSurface(argb);
    return 0;
}
