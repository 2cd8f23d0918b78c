// The plain-PNG decoder against SDL2_image, the general loader: the same pixels for every file it takes (the
// shipped ones, each filter, odd widths, split data), and every other kind or damaged file left to the general
// loader, which then reads it as it always did.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/graphics/png.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The general loader alone: SDL2_image, converted to ARGB words; nothing when it cannot read the bytes.
std::optional<platform::ArgbImage> GeneralLoad(const Bytes& file) {
    // The 1 has IMG_Load_RW close the memory stream itself, on failure too. The stream reads the
    // caller's bytes in place, so the vector must stay alive during the call.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // The conversion makes a new surface, so the loaded one is freed whether or not it succeeds.
    // Palette and grey pictures become ARGB words here too.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        return std::nullopt;
    }
    platform::ArgbImage image;
    image.width = argb->w;
    image.height = argb->h;
    // The pitch is in bytes and may exceed width x 4, so rows are copied one at a time and any
    // padding is dropped. The result holds width x height words.
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        image.pixels.insert(image.pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return image;
}

// High byte first, as PNG stores its numbers: 13 goes out as 00 00 00 0D.
void Put32(Bytes* out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out->push_back(static_cast<uint8_t>(v >> shift));
    }
}

// The length counts the body alone while the checksum covers type and body, which is why those two
// are joined first. An empty body gives a chunk of 12 bytes. The type must have at least four
// characters.
void PutChunk(Bytes* out, const char* type, const Bytes& body) {
    Put32(out, static_cast<uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out->insert(out->end(), typed.begin(), typed.end());
    Put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

// Makes a zlib stream, with its own checksum at the end. The buffer starts at the worst-case size
// and is then cut to the length really written.
Bytes Deflate(const Bytes& raw) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    Bytes out(libdeflate_zlib_compress_bound(c, raw.size()));
    out.resize(libdeflate_zlib_compress(c, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

// The predictor is one of the left (a), upper (b) and upper-left (c) bytes, whichever is nearest
// to a + b - c. Ints are needed because that sum can leave 0..255. Ties go to a, then b. For a =
// 10, b = 20, c = 12 the sum is 18, the distances are 8, 2 and 6, and b is taken.
uint8_t Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a);
    int pb = std::abs(p - b);
    int pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// A PNG to order: the header's fields, pixel bytes filtered row by row with the filters given in turn,
// ancillary chunks before and after the data, the data split into parts; then any damage done to it.
struct PngSpec {
    uint32_t width = 4;
    uint32_t height = 3;
    // Depth, colour type and interlace go into the header as given. Interlace changes nothing but
    // that header byte: the rows are still laid out top to bottom.
    int bitDepth = 8;
    int colorType = 6;
    int interlace = 0;
    // Row y takes filters[y % size], so the list must not be empty. A value outside 0..4 is
    // written as the filter byte, with the row's bytes left unpredicted.
    std::vector<int> filters = {0};
    // The most IDAT chunks to make; it is a divisor, so at least 1.
    int dataParts = 1;
    int rowsMore = 0;  // rows of data beyond (or, negative, short of) the header's height
    // These follow the palette, if there is one, and precede the first IDAT.
    std::vector<std::pair<const char*, Bytes>> before;
    std::vector<std::pair<const char*, Bytes>> after;
    bool end = true;
    // The same seed gives the same pixels, so a failing case can be repeated.
    uint32_t seed = 1;
};

// Grey (0) and palette (3) fall to the default of one channel.
size_t Channels(int colorType) {
    switch (colorType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

Bytes MakePng(const PngSpec& spec) {
    // Row length in bytes, without the filter byte: 5 RGB pixels at 8 bits give 15. The division
    // is exact for the 8 and 16 bit depths used here.
    const size_t stride = spec.width * Channels(spec.colorType) * static_cast<size_t>(spec.bitDepth) / 8;
    // The distance back to the same byte of the pixel on the left: 3 for 8-bit RGB, 8 for 16-bit
    // RGBA.
    const size_t bpp = std::max<size_t>(1, Channels(spec.colorType) * static_cast<size_t>(spec.bitDepth) / 8);
    const int rows = static_cast<int>(spec.height) + spec.rowsMore;
    std::mt19937 random(spec.seed);
    Bytes raw;
    // PNG filters treat the row above the first as zeros.
    Bytes prev(stride, 0);
    for (int y = 0; y < rows; ++y) {
        Bytes cur(stride);
        for (uint8_t& b : cur) {
            // Runs and noise, so every predictor has work; palette indices stay inside the palette.
            b = static_cast<uint8_t>(spec.colorType == 3 ? random() % 2 : (random() % 4 == 0 ? 0x80 : random()));
        }
        const int filter = spec.filters[static_cast<size_t>(y) % spec.filters.size()];
        raw.push_back(static_cast<uint8_t>(filter));
        // Predictions come from the unfiltered bytes in cur and prev, because those are what a
        // decoder has rebuilt by then. Bytes left of the first pixel count as 0.
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= bpp ? cur[i - bpp] : 0;
            int b = prev[i];
            int c = i >= bpp ? prev[i - bpp] : 0;
            int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
            // The difference wraps modulo 256, and the decoder's addition wraps back: 5 with a
            // prediction of 10 is stored as 251.
            raw.push_back(static_cast<uint8_t>(cur[i] - predicted));
        }
        prev = cur;
    }
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(&header, spec.width);
    Put32(&header, spec.height);
    // The two zeros are the compression and filter methods, bringing the header body to 13 bytes.
    header.insert(header.end(), {static_cast<uint8_t>(spec.bitDepth), static_cast<uint8_t>(spec.colorType), 0, 0,
                                 static_cast<uint8_t>(spec.interlace)});
    PutChunk(&out, "IHDR", header);
    // Two entries, red and blue, matching the indices 0 and 1 drawn above.
    if (spec.colorType == 3) {
        PutChunk(&out, "PLTE", {255, 0, 0, 0, 0, 255});
    }
    for (const auto& [type, body] : spec.before) {
        PutChunk(&out, type, body);
    }
    const Bytes packed = Deflate(raw);
    // Rounded up, so there are never more than dataParts chunks: 101 bytes in 5 parts are cut into
    // 21, 21, 21, 21 and 17.
    const size_t part = (packed.size() + static_cast<size_t>(spec.dataParts) - 1) / static_cast<size_t>(spec.dataParts);
    for (size_t at = 0; at < packed.size(); at += part) {
        PutChunk(&out, "IDAT",
                 Bytes(packed.begin() + static_cast<long>(at),
                       packed.begin() + static_cast<long>(std::min(packed.size(), at + part))));
    }
    for (const auto& [type, body] : spec.after) {
        PutChunk(&out, type, body);
    }
    if (spec.end) {
        PutChunk(&out, "IEND", {});
    }
    return out;
}

// The offset of the first chunk of this type (its length field).
size_t ChunkAt(const Bytes& png, const char* type) {
    // The walk starts after the 8-byte signature. A chunk takes 12 bytes besides its body, so
    // after the 13-byte header the next one is at 33. When the type is not found the result is the
    // file's size, which callers can test for.
    for (size_t at = 8; at + 8 <= png.size();) {
        uint32_t length =
            (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) | png[at + 3];
        if (std::memcmp(&png[at + 4], type, 4) == 0) {
            return at;
        }
        at += 12 + length;
    }
    return png.size();
}

::testing::AssertionResult SameAsGeneral(const Bytes& file) {
    platform::ArgbImage ours;
    // A refusal by the plain decoder is a failure here, so this check suits files it must take.
    if (!platform::DecodePlainPng(file.data(), file.size(), &ours)) {
        return ::testing::AssertionFailure() << "the plain decoder refused it";
    }
    std::optional<platform::ArgbImage> general = GeneralLoad(file);
    if (!general) {
        return ::testing::AssertionFailure() << "the general loader refused it";
    }
    if (ours.width != general->width || ours.height != general->height) {
        return ::testing::AssertionFailure() << "size " << ours.width << "x" << ours.height << ", expected "
                                             << general->width << "x" << general->height;
    }
    // This form of mismatch has no end for the second range, so the sizes are compared first.
    auto [mine, theirs] = std::mismatch(ours.pixels.begin(), ours.pixels.end(), general->pixels.begin());
    if (mine != ours.pixels.end()) {
        return ::testing::AssertionFailure() << "pixel " << (mine - ours.pixels.begin()) << " differs";
    }
    return ::testing::AssertionSuccess();
}

// What LoadArgbImage makes of the bytes as a file: the same as the general loader, refusal included.
::testing::AssertionResult LoadsAsTheGeneralLoaderDoes(const Bytes& file) {
    testsupport::TempDir dir;
    const fs::path path = dir / "picture.png";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the load below opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    platform::ArgbImage loaded;
    const bool ok = platform::LoadArgbImage(path.c_str(), 0, &loaded);
    std::optional<platform::ArgbImage> general = GeneralLoad(file);
    // Both loaders refusing counts as agreement. Pixels are compared just when both succeeded, as
    // general is empty otherwise.
    if (ok != general.has_value()) {
        return ::testing::AssertionFailure() << (ok ? "loaded a file the general loader refuses" : "refused it");
    }
    if (ok &&
        (loaded.width != general->width || loaded.height != general->height || loaded.pixels != general->pixels)) {
        return ::testing::AssertionFailure() << "other pixels than the general loader's";
    }
    return ::testing::AssertionSuccess();
}

TEST(PlainPng, EveryShippedPictureDecodesAsTheGeneralLoaderReadsIt) {
    int count = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(VESKARO_SOURCE_DIR) / "Data")) {
        if (e.path().extension() != ".png") {
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(SameAsGeneral(file)) << e.path();
        ++count;
    }
    // Without this, a folder holding no pictures would pass with nothing compared.
    EXPECT_GT(count, 0);
}

TEST(PlainPng, EachFilterWidthAndLayoutDecodesAsTheGeneralLoaderReadsIt) {
    // Each filter alone, then a mix. The mix starts with 4, so Paeth also meets the first row,
    // which has zeros above it.
    const std::vector<std::vector<int>> filterRuns = {{0}, {1}, {2}, {3}, {4}, {4, 3, 2, 1, 0}};
    for (int colorType : {2, 6}) {
        // Width 1 leaves no left neighbour at all; 33 gives rows of 99 or 132 bytes.
        for (uint32_t width : {1u, 2u, 5u, 33u}) {
            for (const std::vector<int>& filters : filterRuns) {
                PngSpec spec;
                spec.colorType = colorType;
                spec.width = width;
                spec.height = 7;
                spec.filters = filters;
                // The run {4} and the mixed run share a seed, and so the same pixels, at a given
                // width and colour type.
                spec.seed = width * 31 + static_cast<uint32_t>(filters.front());
                EXPECT_TRUE(SameAsGeneral(MakePng(spec)))
                    << "type " << colorType << " width " << width << " filter " << filters.front();
            }
        }
    }
    PngSpec split;
    split.width = 40;
    split.height = 20;
    split.filters = {4, 1};
    split.dataParts = 5;
    // A lower-case first letter marks a chunk as ancillary, so a decoder may pass over it.
    split.before = {{"gAMA", {0, 0, 0xB1, 0x8F}}, {"tEXt", {'a', 0, 'b'}}};
    split.after = {{"tIME", {7, 0xE8, 1, 2, 3, 4, 5}}};
    EXPECT_TRUE(SameAsGeneral(MakePng(split))) << "data in parts between ancillary chunks";
}

TEST(PlainPng, OtherKindsAndDamagedFilesAreLeftToTheGeneralLoader) {
    struct Case {
        const char* what;
        Bytes file;
    };
    // A 6 x 5 RGBA picture with one change applied, so a refusal can be traced to that change.
    auto spec = [](auto change) {
        PngSpec s;
        s.width = 6;
        s.height = 5;
        s.filters = {1, 4};
        change(s);
        return MakePng(s);
    };
    // Order matters at both ends: the palette case is read as cases[0] at the end of the test, and
    // the last case is emptied through cases.back() below. New cases belong between them.
    std::vector<Case> cases = {
        {"palette", spec([](PngSpec& s) { s.colorType = 3; })},
        {"grey", spec([](PngSpec& s) { s.colorType = 0; })},
        {"grey and alpha", spec([](PngSpec& s) { s.colorType = 4; })},
        {"16-bit", spec([](PngSpec& s) { s.bitDepth = 16; })},
        {"interlaced", spec([](PngSpec& s) { s.interlace = 1; })},
        {"transparent colour", spec([](PngSpec& s) {
             // One colour as three 16-bit samples of 0x80, a value MakePng draws often, so a pixel
             // can match it.
             s.colorType = 2;
             s.before = {{"tRNS", {0, 0x80, 0, 0x80, 0, 0x80}}};
         })},
        {"a critical chunk unknown here", spec([](PngSpec& s) {
             // An upper-case first letter marks a critical chunk, which a decoder must not skip
             // when it does not know it.
             s.before = {{"ABCD", {1}}};
         })},
        {"too little data", spec([](PngSpec& s) { s.rowsMore = -1; })},
        {"too much data", spec([](PngSpec& s) { s.rowsMore = 1; })},
        {"a filter byte of 5", spec([](PngSpec& s) {
             // Rows 1 and 3 carry the undefined filter 5; the amount of data is still right.
             s.filters = {0, 5};
         })},
        {"data split by another chunk", spec([](PngSpec& s) {
             // PNG wants its data chunks in a row, and here text stands between the real data and
             // a further one-byte chunk.
             s.after = {{"tEXt", {'a', 0, 'b'}}, {"IDAT", {0}}};
         })},
        {"no end", spec([](PngSpec& s) { s.end = false; })},
        {"no data", spec([](PngSpec& s) { s.filters = {0}; })},
    };
    // "no data": every data chunk taken out.
    Bytes& empty = cases.back().file;
    // Whole chunks are removed, so the remaining checksums still hold. The reference must not be
    // used once cases grows below, as growth may move the elements.
    for (size_t at = ChunkAt(empty, "IDAT"); at < empty.size(); at = ChunkAt(empty, "IDAT")) {
        uint32_t length = (uint32_t{empty[at]} << 24) | (uint32_t{empty[at + 1]} << 16) |
                          (uint32_t{empty[at + 2]} << 8) | empty[at + 3];
        empty.erase(empty.begin() + static_cast<long>(at), empty.begin() + static_cast<long>(at + 12 + length));
    }
    const Bytes good = spec([](PngSpec&) {});
    // Each damage works on a fresh copy of the good file, so damages do not add up and offsets
    // measured on good still apply.
    auto damaged = [&](const char* what, auto damage) {
        Bytes file = good;
        damage(file);
        cases.push_back({what, file});
    };
    const size_t data = ChunkAt(good, "IDAT");
    // Two length bytes are enough: the raw data is 5 rows of 25 bytes.
    const uint32_t dataLength = (uint32_t{good[data + 2]} << 8) | good[data + 3];
    damaged("a data checksum wrong", [&](Bytes& f) { f[data + 8 + dataLength] ^= 1; });
    // The end chunk has no body, so its checksum follows the type directly.
    damaged("an end checksum wrong", [&](Bytes& f) { f[ChunkAt(f, "IEND") + 8] ^= 1; });
    damaged("cut in the data", [&](Bytes& f) { f.resize(data + 20); });
    // The last byte of the zlib stream belongs to its Adler-32. The chunk's checksum is computed
    // anew afterwards, leaving the stream's own as the one that is wrong.
    damaged("the stream's own checksum wrong", [&](Bytes& f) {
        f[data + 8 + dataLength - 1] ^= 1;
        Bytes typed(f.begin() + static_cast<long>(data + 4), f.begin() + static_cast<long>(data + 8 + dataLength));
        uint32_t crc = libdeflate_crc32(0, typed.data(), typed.size());
        for (int i = 0; i < 4; ++i) {
            f[data + 8 + dataLength + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        }
    });
    damaged("not a PNG", [&](Bytes& f) { f[1] = 'Q'; });
    for (const Case& c : cases) {
        platform::ArgbImage image;
        // The plain decoder must refuse, and then LoadArgbImage must agree with the general
        // loader, be it on pixels or on refusal.
        EXPECT_FALSE(platform::DecodePlainPng(c.file.data(), c.file.size(), &image)) << c.what;
        EXPECT_TRUE(LoadsAsTheGeneralLoaderDoes(c.file)) << c.what;
    }
    EXPECT_TRUE(LoadsAsTheGeneralLoaderDoes(good));
    // Agreement alone would also hold if both refused, so one case is shown to load.
    EXPECT_TRUE(GeneralLoad(cases[0].file).has_value()) << "a palette picture still loads";
}

}  // namespace
