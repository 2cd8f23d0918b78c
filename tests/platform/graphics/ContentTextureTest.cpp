// The game's own textures as the image loader reads them: every PNG under Data/Texture decodes,
// its key is its own, and every atlas listing names rectangles inside its atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/NameKey.h"
#include "platform/graphics/image.h"

namespace {

namespace fs = std::filesystem;

fs::path TextureDir() {
    return fs::path(VESKARO_SOURCE_DIR) / "Data" / "Texture";
}

// Lists one folder level, with the extension given dot included and matched exactly. A missing
// folder gives an empty list, which the callers' minimum counts turn into a failure.
std::vector<fs::path> Files(const char* extension) {
    std::vector<fs::path> out;
    if (fs::is_directory(TextureDir())) {
        for (const fs::directory_entry& e : fs::directory_iterator(TextureDir())) {
            if (e.path().extension() == extension) {
                out.push_back(e.path());
            }
        }
    }
    // Directory order is unspecified; sorting keeps the order of checks and failure messages the
    // same between runs.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ContentTextureTest, EveryTextureDecodesWithAKeyOfItsOwn) {
    std::vector<fs::path> files = Files(".png");
    ASSERT_GE(files.size(), 20u);
    std::map<std::pair<uint32_t, uint32_t>, std::string> keys;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        platform::ArgbImage image;
        ASSERT_TRUE(platform::LoadArgbImage(path.string().c_str(), 0, &image));
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
        EXPECT_LE(image.width, 2048);
        EXPECT_LE(image.height, 2048);
        // Alpha is the top byte: 0xFF000000 gives 255 and counts as visible, 0x00FFFFFF gives 0
        // and does not. One such pixel is enough.
        bool visible = std::any_of(image.pixels.begin(), image.pixels.end(), [](uint32_t p) { return p >> 24 != 0; });
        EXPECT_TRUE(visible);
        // The key is made from the name without its extension, so "a.png" is keyed as "a".
        Tolm::NameKey key(path.stem().string().c_str());
        // On a clash emplace keeps the earlier entry, so the message can name the file that took
        // the key first.
        auto [it, fresh] = keys.emplace(std::make_pair(key.word0, key.word1), path.filename().string());
        EXPECT_TRUE(fresh) << "shares its key with " << it->second;
    }
}

TEST(ContentTextureTest, EveryListedSpriteLiesInsideItsAtlas) {
    std::vector<fs::path> listings = Files(".json");
    ASSERT_GE(listings.size(), 5u);
    for (const fs::path& listing : listings) {
        SCOPED_TRACE(listing.filename().string());
        fs::path png = listing;
        png.replace_extension(".png");
        platform::ArgbImage image;
        ASSERT_TRUE(platform::LoadArgbImage(png.string().c_str(), 0, &image));
        std::string text = ReadText(listing);
        int w = 0;
        int h = 0;
        // A plain text search, not a JSON parse: the listing must spell this with exactly one
        // space after the colon, and the first match is the one used.
        size_t size = text.find("\"size\": [");
        ASSERT_NE(size, std::string::npos);
        ASSERT_EQ(std::sscanf(text.c_str() + size, "\"size\": [%d, %d]", &w, &h), 2);
        EXPECT_EQ(w, image.width);
        EXPECT_EQ(h, image.height);
        int count = 0;
        // Searching again from at + 1 skips the match just read and ends at npos after the last
        // one.
        for (size_t at = text.find("\"rect\": ["); at != std::string::npos; at = text.find("\"rect\": [", at + 1)) {
            int x0 = 0;
            int y0 = 0;
            int x1 = 0;
            int y1 = 0;
            ASSERT_EQ(std::sscanf(text.c_str() + at, "\"rect\": [%d, %d, %d, %d]", &x0, &y0, &x1, &y1), 4);
            // The right and bottom edges are exclusive: in an atlas 64 wide, 0 to 64 passes, while
            // 10 to 10 is empty and fails.
            EXPECT_TRUE(0 <= x0 && x0 < x1 && x1 <= image.width && 0 <= y0 && y0 < y1 && y1 <= image.height)
                << "rect " << x0 << "," << y0 << "," << x1 << "," << y1;
            ++count;
        }
        // Without this, a listing whose rectangles are spelled differently would pass with none
        // checked.
        EXPECT_GT(count, 0);
    }
}

}  // namespace
