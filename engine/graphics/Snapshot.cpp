// BMP writing for snapshots: headers and the conversion from each back-buffer format.
#include "engine/graphics/Snapshot.h"

#include <cstdio>
#include <cstring>

#include "platform/graphics.h"

namespace Tolm {

namespace {

// Builds the parts of a 24-bit BMP in memory: a little-endian header, pixel rows and a
// time-stamped file name. The header gives a positive height, which in BMP means bottom-up rows,
// so the pixel conversion walks the source from its last row to its first. The vector overload
// only checks and sizes the buffer, then hands the work to the pointer overload.
void Put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

}  // namespace

uint8_t WidenChannel(uint32_t value, uint32_t top) {
    // Multiplying before dividing keeps the fraction until the end: 16 of 31 gives 4080 / 31 =
    // 131, and 31 of 31 gives 255.
    return static_cast<uint8_t>(value * 255u / top);
}

void BuildBmpHeader(int width, int height, uint8_t out[kBmpHeaderBytes]) {
    // Fields not written below stay zero, which for the compression field means uncompressed.
    std::memset(out, 0, kBmpHeaderBytes);
    auto w = static_cast<uint32_t>(width);
    auto h = static_cast<uint32_t>(height);
    out[0] = 'B';
    out[1] = 'M';
    // Whole file size: 640 x 480 gives 921600 pixel bytes + 54 = 921654.
    Put32(out + 2, w * h * 3 + kBmpHeaderBytes);
    Put32(out + 10, kBmpHeaderBytes);
    // Size of the info header; with the 14-byte file header before it, it makes up the 54 bytes.
    Put32(out + 14, 40);
    Put32(out + 18, w);
    Put32(out + 22, h);
    Put16(out + 26, 1);
    Put16(out + 28, 24);
}

bool ConvertToBmpRows(int format, const uint8_t* pixels, int width, int height, int pitch, std::vector<uint8_t>* out) {
    const bool readable = format == platform::fmt::kX8R8G8B8 || format == platform::fmt::kA8R8G8B8 ||
                          format == platform::fmt::kR5G6B5 || format == platform::fmt::kX1R5G5B5 ||
                          format == platform::fmt::kA1R5G5B5;
    // Refused before the resize, so out keeps its contents and a negative size never turns into a
    // huge size_t.
    if (!readable || width < 0 || height < 0) {
        return false;
    }
    out->resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    return ConvertToBmpRows(format, pixels, width, height, pitch, out->data());
}

bool ConvertToBmpRows(int format, const uint8_t* pixels, int width, int height, int pitch, uint8_t* out) {
    bool deep = format == platform::fmt::kX8R8G8B8 || format == platform::fmt::kA8R8G8B8;
    bool r565 = format == platform::fmt::kR5G6B5;
    bool r555 = format == platform::fmt::kX1R5G5B5 || format == platform::fmt::kA1R5G5B5;
    if ((!deep && !r565 && !r555) || width < 0 || height < 0) {
        return false;
    }
    uint8_t* dst = out;
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            if (deep) {
                // A 32-bit pixel lies in memory as blue, green, red and a fourth byte, so the
                // first three are already in BMP order.
                std::memcpy(dst, row + x * 4, 3);
            } else {
                // Joined low byte first, so neither row alignment nor host byte order matters. In
                // 5-6-5, 0xF800 gives red 31, widened to 255, with green and blue 0.
                uint32_t p = row[x * 2] | (static_cast<uint32_t>(row[x * 2 + 1]) << 8);
                if (r565) {
                    dst[0] = WidenChannel(p & 0x1F, 31);
                    dst[1] = WidenChannel((p >> 5) & 0x3F, 63);
                    dst[2] = WidenChannel((p >> 11) & 0x1F, 31);
                } else {
                    // Five bits per channel here; bit 15, alpha or unused, is dropped.
                    dst[0] = WidenChannel(p & 0x1F, 31);
                    dst[1] = WidenChannel((p >> 5) & 0x1F, 31);
                    dst[2] = WidenChannel((p >> 10) & 0x1F, 31);
                }
            }
            dst += 3;
        }
    }
    return true;
}

std::string SnapshotFileName(const LocalTime& t) {
    char name[96];
    std::snprintf(name, sizeof name, "Snapshot/[%04d_%02d_%02d]%02d_%02d_%02d_%03d.bmp", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    return name;
}

}  // namespace Tolm
