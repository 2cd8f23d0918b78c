// Snapshot files: header bytes, bottom-up BGR pixels, names, and the 16-bit conversions.
#include "engine/graphics/Snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/graphics/GraphicsFixture.h"

namespace {

using gfxtest::QuadItem;
namespace fmt = platform::fmt;

// Assembles four bytes with the lowest first, the BMP byte order, whatever the order of the
// machine. The cast through uint8_t matters where char is signed: a byte such as 0xC0 would
// otherwise extend its sign and set the higher bits.
uint32_t Read32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

class SnapshotTest : public gfxtest::EngineFixture {};

TEST_F(SnapshotTest, WritesHeaderAndBottomRowFirst) {
    QuadItem top(0, 0, 1, 1, 0xFF102030u);         // the top-left pixel
    QuadItem bottom(0, 767, 1, 768, 0xFFA0B0C0u);  // the bottom-left pixel
    top.Queue();
    bottom.Queue();
    Render();
    std::string path = dir_ / "shot.bmp";
    ASSERT_TRUE(graphics_->SaveSnapshot(path.c_str()));
    std::string bmp = testsupport::ReadFileBytes(path);
    // An ASSERT, because the reads below index into the string and need its full length.
    ASSERT_EQ(bmp.size(), 1024u * 768u * 3u + 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(Read32(bmp, 2), 1024u * 768u * 3u + 54u);
    EXPECT_EQ(Read32(bmp, 6), 0u);
    EXPECT_EQ(Read32(bmp, 10), 54u);
    EXPECT_EQ(Read32(bmp, 14), 40u);
    EXPECT_EQ(Read32(bmp, 18), 1024u);
    EXPECT_EQ(Read32(bmp, 22), 768u);
    // Two 16-bit fields read as one word: 1 in the low half, 24 in the high half, so the bytes are
    // 01 00 18 00.
    EXPECT_EQ(Read32(bmp, 26), 1u | (24u << 16));  // planes, bits per pixel
    for (size_t at = 30; at < 54; at += 4) {
        EXPECT_EQ(Read32(bmp, at), 0u) << at;
    }
    // The first row in the file is the bottom row: blue, green, red.
    EXPECT_EQ(bmp.substr(54, 6), std::string("\xC0\xB0\xA0\x00\x00\x00", 6));
    // A row takes 1024 * 3 = 3072 bytes, already a multiple of four, so rows follow each other
    // without padding. The top row of the picture starts at 54 + 767 * 3072 = 2356278.
    size_t lastRow = 54 + 767u * 1024u * 3u;
    EXPECT_EQ(bmp.substr(lastRow, 6), std::string("\x30\x20\x10\x00\x00\x00", 6));
}

TEST_F(SnapshotTest, WithoutAPathNamesTheFileByLocalTimeUnderSnapshot) {
    // The default name is relative to the working directory, so the test moves into its temporary
    // folder. That setting belongs to the whole process and is put back before the results are
    // looked at.
    std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    Tolm::LocalTime t;
    t.year = 2026;
    t.month = 1;
    t.day = 2;
    t.hour = 3;
    t.minute = 4;
    t.second = 5;
    t.millisecond = 6;
    Tolm::SetLocalTimeOverride(&t);
    // EXPECT rather than ASSERT: a failure here must not leave the test before the clock override
    // and the working directory are restored.
    EXPECT_TRUE(graphics_->SaveSnapshot(nullptr));
    EXPECT_TRUE(graphics_->SaveSnapshot(nullptr));  // same millisecond: the same file again
    Tolm::SetLocalTimeOverride(nullptr);
    std::filesystem::current_path(cwd);
    // The fields are padded with zeros: month 1 gives 01, millisecond 6 gives 006.
    std::string name = dir_ / "Snapshot/[2026_01_02]03_04_05_006.bmp";
    EXPECT_EQ(std::filesystem::file_size(name), 1024u * 768u * 3u + 54u);
    // Counts the entries of the folder; a single one shows that the second save reused the name.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir_ / "Snapshot"), std::filesystem::directory_iterator()),
        1);
}

TEST_F(SnapshotTest, UnwritablePathWritesNothing) {
    EXPECT_FALSE(graphics_->SaveSnapshot((dir_ / "missing/folder/shot.bmp").c_str()));
}

// The crash report's snapshot: the same picture as a saved one, from buffers set aside
// beforehand, handed out in pieces.
TEST_F(SnapshotTest, CrashSnapshotIsTheSavedPictureFromBuffersSetAside) {
    // Captures nothing: the string to fill arrives through context, and returning true reports the
    // piece as written.
    auto collect = [](const void* data, size_t size, void* context) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
        return true;
    };
    std::string crash;
    EXPECT_FALSE(graphics_->WriteCrashSnapshot(collect, &crash));  // nothing set aside yet
    EXPECT_TRUE(crash.empty());
    graphics_->ReserveCrashSnapshot();
    QuadItem top(0, 0, 1, 1, 0xFF102030u);
    QuadItem bottom(0, 767, 1, 768, 0xFFA0B0C0u);
    top.Queue();
    bottom.Queue();
    Render();
    std::string path = dir_ / "shot.bmp";
    // Both snapshots are taken after the same Render, so they can be compared byte for byte,
    // header included.
    ASSERT_TRUE(graphics_->SaveSnapshot(path.c_str()));
    ASSERT_TRUE(graphics_->WriteCrashSnapshot(collect, &crash));
    EXPECT_EQ(crash, testsupport::ReadFileBytes(path));
    // A failing write is reported.
    EXPECT_FALSE(graphics_->WriteCrashSnapshot([](const void*, size_t, void*) { return false; }, nullptr));
}

TEST(SnapshotConvert, SixteenBitChannelsReachFullIntensity) {
    struct Case {
        int format;
        uint16_t pixel;
        uint8_t blue, green, red;
    };
    // Channels scale by 255 over their maximum, rounded down: 5-bit 16 gives 16 * 255 / 31 = 131,
    // 6-bit 32 gives 32 * 255 / 63 = 129. Repeating the high bits instead would give 132 for the
    // first.
    const Case cases[] = {
        {fmt::kR5G6B5, 0xFFFF, 255, 255, 255},
        {fmt::kR5G6B5, 0x0000, 0, 0, 0},
        {fmt::kR5G6B5, static_cast<uint16_t>((16 << 11) | (32 << 5) | 1), 8, 129, 131},
        {fmt::kX1R5G5B5, 0x7FFF, 255, 255, 255},
        {fmt::kA1R5G5B5, static_cast<uint16_t>(0x8000 | (1 << 10) | (16 << 5) | 31), 255, 131, 8},
    };
    for (const Case& c : cases) {
        uint8_t raw[2] = {static_cast<uint8_t>(c.pixel & 0xFF), static_cast<uint8_t>(c.pixel >> 8)};
        std::vector<uint8_t> out;
        ASSERT_TRUE(Tolm::ConvertToBmpRows(c.format, raw, 1, 1, 2, &out));
        EXPECT_EQ(out, (std::vector<uint8_t>{c.blue, c.green, c.red})) << c.format << " " << c.pixel;
    }
}

TEST(SnapshotConvert, HonoursThePitchAndTurnsRowsOver) {
    // Two rows of one 32-bit pixel each, eight bytes apart.
    const uint8_t raw[16] = {1, 2, 3, 4, 0xEE, 0xEE, 0xEE, 0xEE, 5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE};
    std::vector<uint8_t> out;
    // The 0xEE filler must not turn up in the output, and the fourth byte of each pixel (4 and 8)
    // is dropped.
    ASSERT_TRUE(Tolm::ConvertToBmpRows(fmt::kX8R8G8B8, raw, 1, 2, 8, &out));
    EXPECT_EQ(out, (std::vector<uint8_t>{5, 6, 7, 1, 2, 3}));
    EXPECT_FALSE(Tolm::ConvertToBmpRows(fmt::kR3G3B2, raw, 1, 1, 1, &out));
}

}  // namespace
