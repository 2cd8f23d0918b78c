// Plain PNG decoding: chunks checked, the image data inflated in one go (libdeflate), rows unfiltered into ARGB.
#include "platform/graphics/png.h"

#include <libdeflate.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)

// One pixel in the low lanes of a vector, always four bytes: a 3-byte pixel brings its neighbour's first byte,
// which stays in its own lane, and its store is overwritten by the next pixel's (rows have a byte to spare).
__m128i LoadPixel(const uint8_t* p) {
    int32_t v = 0;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

void StorePixel(uint8_t* p, __m128i v) {
    const int32_t word = _mm_cvtsi128_si32(v);
    std::memcpy(p, &word, 4);
}

__m128i Abs16(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

__m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// One row's filter undone: raw (after its filter byte) into cur, prev the row above it (zeros above the first).
// The left byte is a pixel back, so each pixel's channels are worked out together.
template <size_t Bpp>
bool Unfilter(uint8_t filter, const uint8_t* raw, const uint8_t* prev, uint8_t* cur, size_t width) {
    const size_t stride = width * Bpp;
    const __m128i zero = _mm_setzero_si128();
    switch (filter) {
        case 0:
            std::memcpy(cur, raw, stride);
            return true;
        case 1: {
            __m128i a = zero;
            for (size_t i = 0; i < stride; i += Bpp) {
                a = _mm_add_epi8(LoadPixel(raw + i), a);
                StorePixel(cur + i, a);
            }
            return true;
        }
        case 2: {
            size_t i = 0;
            for (; i + 16 <= stride; i += 16) {
                const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(cur + i), _mm_add_epi8(x, up));
            }
            for (; i < stride; ++i) {
                cur[i] = static_cast<uint8_t>(raw[i] + prev[i]);
            }
            return true;
        }
        case 3: {
            // The mean rounded down: the rounding-up mean less the bit it added.
            const __m128i one = _mm_set1_epi8(1);
            __m128i a = zero;
            for (size_t i = 0; i < stride; i += Bpp) {
                const __m128i b = LoadPixel(prev + i);
                const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
                a = _mm_add_epi8(LoadPixel(raw + i), mean);
                StorePixel(cur + i, a);
            }
            return true;
        }
        case 4: {
            // In 16-bit lanes; ties go to the left, then to the one above.
            __m128i a = zero;
            __m128i c = zero;
            for (size_t i = 0; i < stride; i += Bpp) {
                const __m128i b = _mm_unpacklo_epi8(LoadPixel(prev + i), zero);
                const __m128i bc = _mm_sub_epi16(b, c);
                const __m128i ac = _mm_sub_epi16(a, c);
                const __m128i pa = Abs16(bc);
                const __m128i pb = Abs16(ac);
                const __m128i pc = Abs16(_mm_add_epi16(bc, ac));
                const __m128i least = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
                const __m128i nearest = Select(_mm_cmpeq_epi16(least, pa), a, Select(_mm_cmpeq_epi16(least, pb), b, c));
                // Byte adds wrap as the filter's sums do; the high bytes stay 0.
                a = _mm_add_epi8(_mm_unpacklo_epi8(LoadPixel(raw + i), zero), nearest);
                StorePixel(cur + i, _mm_packus_epi16(a, a));
                c = b;
            }
            return true;
        }
        default:
            return false;
    }
}

#else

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
bool Unfilter(uint8_t filter, const uint8_t* raw, const uint8_t* prev, uint8_t* cur, size_t width) {
    const size_t stride = width * Bpp;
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

#endif

void RgbToArgb(const uint8_t* row, size_t width, uint32_t* out) {
    for (size_t x = 0; x < width; ++x, row += 3) {
        out[x] = 0xFF000000u | (uint32_t{row[0]} << 16) | (uint32_t{row[1]} << 8) | uint32_t{row[2]};
    }
}

// Bytes red, green, blue, alpha to the word's blue, green, red, alpha: red and blue change places.
void RgbaToArgb(const uint8_t* row, size_t width, uint32_t* out) {
    size_t x = 0;
#if defined(__SSE2__)
    const __m128i kept = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; x + 4 <= width; x += 4) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * x));
        const __m128i swapped =
            _mm_or_si128(_mm_and_si128(_mm_srli_epi32(w, 16), low), _mm_slli_epi32(_mm_and_si128(w, low), 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_and_si128(w, kept), swapped));
    }
#endif
    for (; x < width; ++x) {
        uint32_t w = 0;
        std::memcpy(&w, row + 4 * x, 4);
        out[x] = (w & 0xFF00FF00u) | ((w >> 16) & 0xFFu) | ((w & 0xFFu) << 16);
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
    const size_t count = size_t{width} * height;
    // The data is inflated into the end of the picture's own words and read from the front: the words of a row
    // written never reach a data row still to read. The words past the picture make room for the filter bytes
    // and a byte to spare after the data for the unfiltering's whole-word pixels.
    std::vector<uint32_t> pixels(count + (height + 4) / 4 + 1);
    auto* bytes = reinterpret_cast<uint8_t*>(pixels.data());
    uint8_t* raw = bytes + pixels.size() * 4 - rawSize - 1;
    if (!Inflate(stream, packed, raw, rawSize)) {
        return false;
    }
    std::vector<uint8_t> rows(2 * (stride + 1), 0);
    uint8_t* prev = rows.data();
    uint8_t* cur = prev + stride + 1;
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* line = raw + y * (stride + 1);
        uint32_t* to = pixels.data() + y * width;
        if (channels == 3) {
            if (!Unfilter<3>(line[0], line + 1, prev, cur, width)) {
                return false;
            }
            RgbToArgb(cur, width, to);
        } else {
            if (!Unfilter<4>(line[0], line + 1, prev, cur, width)) {
                return false;
            }
            RgbaToArgb(cur, width, to);
        }
        std::swap(prev, cur);
    }
    pixels.resize(count);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->pixels = std::move(pixels);
    return true;
}

}  // namespace platform
