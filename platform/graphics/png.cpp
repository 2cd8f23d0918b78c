// Plain PNG decoding: chunks checked, the image data inflated in one go (libdeflate), rows unfiltered into ARGB.
#include "platform/graphics/png.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <utility>

namespace platform {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far above any texture a device takes; larger pictures are the general loader's to judge.
constexpr uint32_t kMaxSide = 32768;
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;
// libpng refuses longer chunks outright (data chunks may be longer only for very large pictures).
constexpr uint32_t kMaxChunk = 8000000;

uint32_t ReadBe32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool IsType(const uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

bool IsLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

uint8_t Paeth(int a, int b, int c) {
    const int pa = b > c ? b - c : c - b;
    const int pb = a > c ? a - c : c - a;
    const int pc = a + b - 2 * c > 0 ? a + b - 2 * c : 2 * c - a - b;
    if (pa <= pb && pa <= pc) {
        return static_cast<uint8_t>(a);
    }
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// One row's filter undone: raw (after its filter byte) into cur, prev the row above it (zeros above the first).
template <size_t Bpp>
bool Unfilter(uint8_t filter, const uint8_t* raw, const uint8_t* prev, uint8_t* cur, size_t stride) {
    switch (filter) {
        case 0:
            std::memcpy(cur, raw, stride);
            return true;
        case 1:
            std::memcpy(cur, raw, Bpp);
            for (size_t i = Bpp; i < stride; ++i) {
                cur[i] = static_cast<uint8_t>(raw[i] + cur[i - Bpp]);
            }
            return true;
        case 2:
            for (size_t i = 0; i < stride; ++i) {
                cur[i] = static_cast<uint8_t>(raw[i] + prev[i]);
            }
            return true;
        case 3:
            for (size_t i = 0; i < Bpp; ++i) {
                cur[i] = static_cast<uint8_t>(raw[i] + (prev[i] >> 1));
            }
            for (size_t i = Bpp; i < stride; ++i) {
                cur[i] = static_cast<uint8_t>(raw[i] + ((cur[i - Bpp] + prev[i]) >> 1));
            }
            return true;
        case 4:
            // With nothing to the left the predictor is the byte above.
            for (size_t i = 0; i < Bpp; ++i) {
                cur[i] = static_cast<uint8_t>(raw[i] + prev[i]);
            }
            for (size_t i = Bpp; i < stride; ++i) {
                cur[i] = static_cast<uint8_t>(raw[i] + Paeth(cur[i - Bpp], prev[i], prev[i - Bpp]));
            }
            return true;
        default:
            return false;
    }
}

void RgbToArgb(const uint8_t* row, size_t width, uint32_t* out) {
    for (size_t x = 0; x < width; ++x, row += 3) {
        out[x] = 0xFF000000u | (uint32_t{row[0]} << 16) | (uint32_t{row[1]} << 8) | uint32_t{row[2]};
    }
}

void RgbaToArgb(const uint8_t* row, size_t width, uint32_t* out) {
    for (size_t x = 0; x < width; ++x, row += 4) {
        out[x] = (uint32_t{row[3]} << 24) | (uint32_t{row[0]} << 16) | (uint32_t{row[1]} << 8) | uint32_t{row[2]};
    }
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The zlib stream inflated into exactly size bytes; false for any other length or a bad checksum.
bool Inflate(const uint8_t* in, size_t inSize, uint8_t* out, size_t size) {
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> d(libdeflate_alloc_decompressor());
    return d != nullptr && libdeflate_zlib_decompress(d.get(), in, inSize, out, size, nullptr) == LIBDEFLATE_SUCCESS;
}

}  // namespace

bool HasPngSignature(const uint8_t* data, size_t size) {
    return data != nullptr && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool DecodePlainPng(const uint8_t* data, size_t size, ArgbImage* out) {
    if (!HasPngSignature(data, size) || out == nullptr) {
        return false;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    size_t channels = 0;
    // The image data: its chunks' bodies, which must follow one another.
    std::vector<std::pair<const uint8_t*, size_t>> parts;
    size_t packed = 0;
    bool partsClosed = false;
    size_t at = sizeof kSignature;
    for (bool ended = false; !ended;) {
        if (size - at < 12) {
            return false;
        }
        const uint32_t length = ReadBe32(data + at);
        if (length > kMaxChunk || length > size - at - 12) {
            return false;
        }
        const uint8_t* type = data + at + 4;
        const uint8_t* body = type + 4;
        if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3]) ||
            libdeflate_crc32(0, type, length + 4u) != ReadBe32(body + length)) {
            return false;
        }
        if (width == 0) {
            if (!IsType(type, "IHDR") || length != 13) {
                return false;
            }
            width = ReadBe32(body);
            height = ReadBe32(body + 4);
            // 8 bits a channel, RGB (2) or RGBA (6), deflate, adaptive filters, not interlaced.
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
                uint64_t{width} * height > kMaxPixels || body[8] != 8 || (body[9] != 2 && body[9] != 6) ||
                body[10] != 0 || body[11] != 0 || body[12] != 0) {
                return false;
            }
            channels = body[9] == 2 ? 3 : 4;
        } else if (IsType(type, "IDAT")) {
            if (partsClosed) {
                return false;
            }
            parts.emplace_back(body, length);
            packed += length;
        } else {
            partsClosed = !parts.empty();
            if (IsType(type, "IEND")) {
                ended = true;
            } else if ((type[0] & 0x20) == 0 || IsType(type, "tRNS")) {
                // A palette, a second header, a critical chunk unknown here, or transparency: not plain.
                return false;
            }
            // Other ancillary chunks (gamma, text, ...) change nothing the general loader would apply either.
        }
        at += 12 + size_t{length};
    }
    if (parts.empty()) {
        return false;
    }
    std::vector<uint8_t> joined;
    const uint8_t* stream = parts.front().first;
    if (parts.size() > 1) {
        joined.reserve(packed);
        for (const auto& [part, bytes] : parts) {
            joined.insert(joined.end(), part, part + bytes);
        }
        stream = joined.data();
    }
    const size_t stride = size_t{width} * channels;
    const size_t rawSize = size_t{height} * (stride + 1);
    std::unique_ptr<uint8_t[]> raw(new uint8_t[rawSize]);
    if (!Inflate(stream, packed, raw.get(), rawSize)) {
        return false;
    }
    std::vector<uint32_t> pixels(size_t{width} * height);
    std::vector<uint8_t> rows(2 * stride, 0);
    uint8_t* prev = rows.data();
    uint8_t* cur = prev + stride;
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* line = raw.get() + y * (stride + 1);
        uint32_t* to = pixels.data() + y * width;
        if (channels == 3) {
            if (!Unfilter<3>(line[0], line + 1, prev, cur, stride)) {
                return false;
            }
            RgbToArgb(cur, width, to);
        } else {
            if (!Unfilter<4>(line[0], line + 1, prev, cur, stride)) {
                return false;
            }
            RgbaToArgb(cur, width, to);
        }
        std::swap(prev, cur);
    }
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->pixels = std::move(pixels);
    return true;
}

}  // namespace platform
