// Text measurement, anchoring, caret and glyph quads of font sprites, on a small fixture font.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Node.h"
#include "engine/font/Font.h"
#include "engine/font/FontSprite.h"
#include "support/TempDir.h"
#include "tests/engine/font/Texts.h"

namespace {

using Tolm::FontSprite;
using Tolm::Rect;

// Cells 16 by 16: A 8 wide, B 10, space 4; the full-width ka a whole cell; line height 20.
class FontLayoutTest : public ::testing::Test {
protected:
    // The page is a space, A, B and ka in columns 0 to 3. A narrow glyph comes from the middle of
    // its cell: A, 8 wide in the cell from 16 to 32, spans x 20 to 28.
    void SetUp() override {
        std::string path = dir_ / "F.ndx";
        testsupport::WriteFileBytes(path, std::string("{Header Tex = 'F.png' Size = '6,20'\r\n"
                                                      "{Letter Size = '16,16' Text = ' AB") +
                                              fonttest::Ka +
                                              "' }\r\n}\r\n"
                                              "{Width {E Width = '8' String = 'A' } "
                                              "{E Width = '10' String = 'B' } {E Width = '4' String = ' ' } }\r\n");
        Tolm::Node root;
        // A fatal failure in SetUp keeps the test body from running, so no test measures with an
        // unread font.
        ASSERT_TRUE(root.Load(path.c_str()));
        std::string tex;
        uint32_t key = 0;
        ASSERT_TRUE(font_.ReadDefinition(root, path.c_str(), &tex, &key));
    }

    testsupport::TempDir dir_;
    Tolm::Font font_;
};

TEST_F(FontLayoutTest, ExtentIsWidestLineByLineCount) {
    // AB is 8 + 10 = 18 wide and ABA 26, so the wider second line counts, and two lines of 20 make
    // 40. Tab and carriage return add nothing. A, ka and the unknown Z give 8 + 16 + 6 = 30. Empty
    // text has no height, but a single newline already makes two lines.
    struct Case {
        std::string text;
        float width;
        float height;
    } cases[] = {
        {"", 0, 0},         {"AB\nABA", 26, 40},
        {"A\tB\r", 18, 20}, {std::string("A") + fonttest::Ka + "Z", 30, 20},  // Z has no glyph: default width 6
        {"\n", 0, 40},      {"A\x83", 8, 20},                                 // a lead byte at the end ends the text
    };
    for (const Case& c : cases) {
        FontSprite sprite(&font_);
        sprite.SetText(c.text);
        // Starting at -1 shows that GetExtent writes its zeros for empty text too.
        float w = -1, h = -1;
        sprite.GetExtent(&w, &h);
        EXPECT_FLOAT_EQ(w, c.width) << c.text;
        EXPECT_FLOAT_EQ(h, c.height) << c.text;
    }
}

TEST_F(FontLayoutTest, PointAnchorAlignsBoxAnchorDoesNot) {
    // A box whose corners coincide is a point, and the text is placed around it: 50 - 26 / 2 = 37
    // across and 50 - 40 / 2 = 30 down for alignment 4, the full 26 and 40 back for alignment 8.
    // In a real box the alignment does not move the origin, which is the top left corner without
    // its fraction.
    struct Case {
        int alignment;
        Rect box;
        float x, y;
    } cases[] = {
        {0, {50, 50, 50, 50}, 50, 50},
        {4, {50, 50, 50, 50}, 37, 30},  // 26 by 40, centred on the point
        {8, {50, 50, 50, 50}, 24, 10},
        {8, {10.7f, 20.2f, 100, 80}, 10, 20},
    };
    for (const Case& c : cases) {
        FontSprite sprite(&font_);
        sprite.SetText("ABA\nAB");
        sprite.SetAlignment(c.alignment);
        sprite.SetBox(c.box.x0, c.box.y0, c.box.x1, c.box.y1);
        sprite.Layout();
        EXPECT_FLOAT_EQ(sprite.GetOrigin().x, c.x) << c.alignment;
        EXPECT_FLOAT_EQ(sprite.GetOrigin().y, c.y) << c.alignment;
    }
}

TEST_F(FontLayoutTest, CaretWalksBytesAndLinesAndStopsAtTheEnd) {
    FontSprite sprite(&font_);
    sprite.SetText(std::string("A") + fonttest::Ka + "\nB");
    sprite.SetBox(5, 7, 5, 7);
    sprite.Layout();
    // The position counts bytes, so ka takes two and the newline one: 5 + 8 = 13 after A, 13 + 16
    // = 29 after ka, then x 5 on the next line at 7 + 20 = 27. Positions outside the text are held
    // to its two ends.
    struct Case {
        int n;
        float x, y;
    } cases[] = {{0, 5, 7}, {1, 13, 7}, {3, 29, 7}, {4, 5, 27}, {5, 15, 27}, {500, 15, 27}, {-4, 5, 7}};
    for (const Case& c : cases) {
        Rect caret = sprite.GetCaretRect(c.n);
        EXPECT_FLOAT_EQ(caret.x0, c.x) << c.n;
        EXPECT_FLOAT_EQ(caret.y0, c.y) << c.n;
        // Sized as the space glyph: 4 by one cell.
        EXPECT_FLOAT_EQ(caret.x1 - caret.x0, 4.0f);
        EXPECT_FLOAT_EQ(caret.y1 - caret.y0, 16.0f);
    }
}

TEST_F(FontLayoutTest, GlyphQuadSnapsAfterTheMatrix) {
    FontSprite sprite(&font_);
    sprite.SetMatrix(Tolm::Matrix::Translation(0.6f, 10.2f));
    Tolm::DrawVertex quad[4];
    // The matrix moves the pen to 3.6, 14.2, which rounds to 4, 14 and then gets 0.1 added. Corner
    // 3 is the opposite one, 8 by 16 further on: 11.6, 30.2 becomes 12.1, 30.1.
    sprite.GlyphQuad(3.0f, 4.0f, font_.GetGlyph('A', 0), quad);
    EXPECT_FLOAT_EQ(quad[0].x, 4.1f);
    EXPECT_FLOAT_EQ(quad[0].y, 14.1f);
    EXPECT_FLOAT_EQ(quad[3].x, 12.1f);
    EXPECT_FLOAT_EQ(quad[3].y, 30.1f);
}

}  // namespace
