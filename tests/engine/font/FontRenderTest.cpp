// The committed fonts loaded and drawn headless: Japanese and ASCII text, advances and line height.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/font/Font.h"
#include "engine/font/FontSprite.h"
#include "engine/graphics/Texture.h"
#include "tests/engine/font/Texts.h"
#include "tests/engine/sprite/RenderFixture.h"

namespace {

using Tolm::Font;
using Tolm::FontSprite;

// Runs from the source folder, where the fonts name their files ("Data/Font/...").
class FontRenderTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        // Set once getcwd has succeeded and before the folder changes, so an empty string tells
        // TearDown that there is nothing to go back to.
        oldDir_ = cwd;
        const char* source = std::getenv("VESKARO_SOURCE_DIR");
        // The variable must be set by whoever runs the test; without it the relative font paths
        // cannot be found.
        ASSERT_NE(source, nullptr);
        ASSERT_EQ(chdir(source), 0);
    }
    void TearDown() override {
        if (!oldDir_.empty()) {
            // A soft check, so that the base class still tears down when the folder cannot be
            // restored.
            EXPECT_EQ(chdir(oldDir_.c_str()), 0);
        }
        RenderTest::TearDown();
    }
    // Queues the text at a point, top-left aligned, and draws.
    void DrawText(FontSprite& sprite, const std::string& text, float x, float y) {
        sprite.SetText(text);
        sprite.SetBox(x, y, x, y);
        // Layout comes after the text and the box because it places the one by the other. Queue
        // only hands the sprite over; pixels appear with the test's own Render().
        sprite.Layout();
        sprite.Queue();
    }

    std::string oldDir_;
};

TEST_F(FontRenderTest, JapaneseLogTextRendersFromShiftJisBytes) {
    Font font;
    ASSERT_TRUE(font.Load("Data/Font/Font16.ndx"));
    const std::string text = fonttest::SystemInitBegin;
    // Ten characters of two bytes, which lets the loop step by two. Some second bytes are plain
    // letters, such as V and X, so reading byte by byte would find ASCII glyphs.
    ASSERT_EQ(text.size(), 20u);
    for (size_t i = 0; i < text.size(); i += 2) {
        Tolm::Rect r = font.GetGlyph(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(text[i + 1]));
        EXPECT_GT(r.y0, 0.0f) << "no glyph for character " << i / 2;  // the missing-glyph box sits at the top
    }
    FontSprite sprite(&font);
    DrawText(sprite, text, 8, 8);
    float w = 0, h = 0;
    sprite.GetExtent(&w, &h);
    // Ten full-width cells of 16.
    EXPECT_FLOAT_EQ(w, 160.0f);
    EXPECT_FLOAT_EQ(h, 16.0f);
    Render();
    // Glyph corners land at whole pixels + 0.1, so a cell at pen 8 covers pixels 9 to 24.
    for (int i = 0; i < 10; ++i) {
        // The end coordinates are exclusive: character 0 is counted from 9 up to 25, character 9
        // from 153 up to 169. Asking for more than 8 lit pixels tells a drawn glyph from a few
        // stray ones.
        EXPECT_GT(CountLit(9 + 16 * i, 9, 25 + 16 * i, 25), 8) << "character " << i;
    }
    // These four strips surround the text block, 9 to 169 across and 9 to 25 down, so a glyph
    // drawn out of place shows up on whichever side it leaves.
    EXPECT_EQ(CountLit(169, 0, rendertest::kWidth, rendertest::kHeight), 0);
    EXPECT_EQ(CountLit(0, 25, rendertest::kWidth, rendertest::kHeight), 0);
    EXPECT_EQ(CountLit(0, 0, 9, rendertest::kHeight), 0);
    EXPECT_EQ(CountLit(0, 0, rendertest::kWidth, 9), 0);
}

TEST_F(FontRenderTest, AsciiAdvancesAndLineHeight) {
    Font font;
    ASSERT_TRUE(font.Load("Data/Font/Font16.ndx"));
    const std::string line = "Hello, VESKARO 1234";
    FontSprite sprite(&font);
    sprite.SetColor(0xFFFF0000u);
    // The same line twice lets one walk over the advances check both rows.
    DrawText(sprite, line + "\n" + line, 20, 30);
    float w = 0, h = 0;
    sprite.GetExtent(&w, &h);
    float sum = 0;
    for (char c : line) {
        sum += font.GetAdvance(static_cast<unsigned char>(c), 0);
    }
    // The width is the plain sum of the advances, with no spacing or kerning between pairs.
    EXPECT_FLOAT_EQ(w, sum);
    EXPECT_FLOAT_EQ(h, 32.0f);
    // Proportional: an 'i' is narrower than an 'M'.
    EXPECT_LT(font.GetAdvance('i', 0), font.GetAdvance('M', 0));
    Render();
    // Every visible character inks its own advance span, on both lines, in the sprite's colour.
    float x = 20;
    for (char c : line) {
        float advance = font.GetAdvance(static_cast<unsigned char>(c), 0);
        int x0 = static_cast<int>(x) + 1, x1 = static_cast<int>(x + advance) + 1;
        if (c != ' ') {
            EXPECT_GT(CountLit(x0, 31, x1, 47), 0) << c;
            EXPECT_GT(CountLit(x0, 47, x1, 63), 0) << c;
        } else {
            // One count over both lines, since a space must leave its span empty in each.
            EXPECT_EQ(CountLit(x0, 31, x1, 63), 0);
        }
        x += advance;
    }
    EXPECT_EQ(CountLit(static_cast<int>(20 + w) + 1, 0, rendertest::kWidth, rendertest::kHeight), 0);
    EXPECT_EQ(CountLit(0, 63, rendertest::kWidth, rendertest::kHeight), 0);
    for (int y = 31; y < 63; ++y) {
        for (int px = 21; px <= 20 + static_cast<int>(w); ++px) {
            uint32_t c = At(px, y);
            // The mask keeps green and blue and ignores red, so partly covered edge pixels may be
            // any shade of red.
            EXPECT_EQ(c & 0x00FFFF, 0u) << px << "," << y;  // red only
        }
    }
}

TEST_F(FontRenderTest, LargeFontHasItsLineHeightAndFullWidthCells) {
    Font font;
    ASSERT_TRUE(font.Load("Data/Font/Font24.ndx"));
    EXPECT_FLOAT_EQ(font.GetLineHeight(), 24.0f);
    const std::string ka = fonttest::Ka;
    EXPECT_FLOAT_EQ(font.GetAdvance(static_cast<unsigned char>(ka[0]), static_cast<unsigned char>(ka[1])), 24.0f);
    const std::string space = fonttest::Space;
    FontSprite sprite(&font);
    // Three cells of 24 from pen 10 cover pixels 11 to 35, 35 to 59 and 59 to 83. The second ka is
    // in place only if the space advances a full cell without inking.
    DrawText(sprite, ka + space + ka, 10, 10);
    Render();
    EXPECT_GT(CountLit(11, 11, 35, 35), 10);
    EXPECT_EQ(CountLit(35, 11, 59, 35), 0);  // the full-width space
    EXPECT_GT(CountLit(59, 11, 83, 35), 10);
}

TEST_F(FontRenderTest, MissingFilesFailWithAFailureLine) {
    testsupport::WriteFileBytes(dir_ / "NoTex.ndx", "{Header Tex = 'Data/Font/None.png' Size = '8,16' }");
    // The first path has no definition at all; the second has a valid one that names an absent
    // texture. Both must fail and leave the font without a texture.
    const std::string cases[] = {dir_ / "Absent.ndx", dir_ / "NoTex.ndx"};
    for (const std::string& path : cases) {
        Font font;
        EXPECT_FALSE(font.Load(path.c_str())) << path;
        EXPECT_EQ(font.GetTexture(), nullptr);
    }
    // Both cases write to this one log, so it is read once after the loop.
    std::string log = testsupport::ReadFileBytes(dir_ / "Log.txt");
    EXPECT_NE(log.find(std::string(fonttest::Cross)), std::string::npos);
    EXPECT_NE(log.find("Absent.ndx"), std::string::npos);
    EXPECT_NE(log.find("None.png"), std::string::npos);
}

}  // namespace
