// Font definition files: glyph grids, widths, pages, and malformed files logged without a crash.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Node.h"
#include "engine/font/Font.h"
#include "engine/font/FontSprite.h"
#include "engine/graphics/Texture.h"
#include "engine/system/Log.h"
#include "support/TempDir.h"
#include "tests/engine/font/Texts.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace {

using Tolm::Font;
using Tolm::Rect;

// Each definition test writes a small NDX text into a temporary folder, parses it into a Node and
// hands that to Font::ReadDefinition, then checks the glyph boxes, advances, texture name and
// colour key that come out. F.png is never created in those tests, so a definition can be accepted
// before its texture exists. The log goes to the same folder, where the malformed cases search it
// for their failure line. FontKeyTest takes the longer way through Font::Load on a recording
// device, with a real bitmap, to follow the key from the definition to the device and its
// textures.
class FontDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override { Tolm::SetLogPath(log_.c_str()); }
    void TearDown() override { Tolm::SetLogPath("Log.txt"); }

    // Reads the NDX text as a font definition; false when the definition is refused.
    bool Read(const std::string& ndx) {
        std::string path = dir_ / "Font.ndx";
        testsupport::WriteFileBytes(path, ndx);
        Tolm::Node root;
        if (!root.Load(path.c_str())) {
            return false;
        }
        return font_.ReadDefinition(root, path.c_str(), &tex_, &key_);
    }
    std::string Log() const { return testsupport::ReadFileBytes(log_); }

    // Declared before log_, whose initialiser builds its path from this folder.
    testsupport::TempDir dir_;
    std::string log_ = dir_ / "Log.txt";
    // A test that calls Read twice reads both definitions into this same font, so values left by
    // the first can show up in the second.
    Font font_;
    std::string tex_;
    uint32_t key_ = 0;
};

const char kCross[] = "\x81\x7E";  // the failure mark

TEST_F(FontDefinitionTest, ThirdLetterAfterNewlineSitsInRowOneOfItsCell) {
    ASSERT_TRUE(
        Read("{Header Tex = 'F.png' Size = '6,16'\r\n"
             "  {Letter Size = '16,16' Offset = '0,32' Text = 'AB\r\nC' }\r\n}\r\n"
             "{Width {E Width = '8' String = 'C' } }\r\n"));
    EXPECT_EQ(tex_, "F.png");
    // A and B fill row 0 and the newline starts row 1, so the cell of C is x 0 to 16, y 32 + 16 =
    // 48 to 64. The width of 8 is centred in it: (16 - 8) / 2 = 4, giving x 4 to 12.
    Rect c = font_.GetGlyph('C', 0);
    EXPECT_EQ(c, (Rect{4, 48, 12, 64}));
    // Without a Width entry a letter is as wide as its cell.
    EXPECT_EQ(font_.GetGlyph('B', 0), (Rect{16, 32, 32, 48}));
    EXPECT_FLOAT_EQ(font_.GetAdvance('C', 0), 8.0f);
}

TEST_F(FontDefinitionTest, MissingGlyphUsesDefaultWidthAndLineHeight) {
    ASSERT_TRUE(Read("{Header Tex = 'F.png' Size = '7,18' {Letter Size = '16,16' Text = 'A' } }"));
    // Z is on no page, so the box comes from the header's Size at the texture's corner. The line
    // height is its second number too, 18, not the cell height of 16.
    EXPECT_EQ(font_.GetGlyph('Z', 0), (Rect{0, 0, 7, 18}));
    EXPECT_FLOAT_EQ(font_.GetAdvance('Z', 0), 7.0f);
    EXPECT_FLOAT_EQ(font_.GetLineHeight(), 18.0f);
}

TEST_F(FontDefinitionTest, DoubleByteMissingFromFirstPageComesFromSecond) {
    // The x in front of ka moves it off column 0, so a look-up that finds the right page but the
    // wrong column also fails.
    std::string ndx = std::string("{Header Tex = 'F.png' Size = '8,16'\r\n") +
                      "{Letter Size = '16,16' Text = 'A' }\r\n" + "{Letter Size = '24,24' Offset = '0,100' Text = 'x" +
                      fonttest::Ka + "' }\r\n}\r\n";
    ASSERT_TRUE(Read(ndx));
    // Plain char may be signed, and a lead byte such as 0x83 would then reach the look-up as a
    // negative number.
    unsigned char b1 = static_cast<unsigned char>(fonttest::Ka[0]);
    unsigned char b2 = static_cast<unsigned char>(fonttest::Ka[1]);
    // Column 1 of the second page, the full cell wide: the Width table is for single bytes.
    EXPECT_EQ(font_.GetGlyph(b1, b2), (Rect{24, 100, 48, 124}));
    EXPECT_FLOAT_EQ(font_.GetAdvance(b1, b2), 24.0f);
}

TEST_F(FontDefinitionTest, FirstGlyphOfAKeyStaysAndSkippedBytesTakeNoCell) {
    // The tab and the lone carriage return take no cell, and the return does not end the row: B
    // stays in column 1, at x 10, and C lands on row 1, not row 2. If the second A replaced the
    // first, its x would be 20.
    ASSERT_TRUE(Read("{Header Tex = 'F.png' Size = '8,16' {Letter Size = '10,10' Text = 'A\tB\rA\r\nC' } }"));
    EXPECT_EQ(font_.GetGlyph('A', 0).x0, 0.0f);
    EXPECT_EQ(font_.GetGlyph('B', 0).x0, 10.0f);
    EXPECT_EQ(font_.GetGlyph('C', 0), (Rect{0, 10, 10, 20}));
}

TEST_F(FontDefinitionTest, PathFileIsReadAfterTextFromColumnZero) {
    testsupport::WriteFileBytes(dir_ / "chars.txt", "XY\r\nZ");
    ASSERT_TRUE(Read("{Header Tex = 'F.png' Size = '8,16' {Letter Size = '10,10' Text = 'AB' Path = '" +
                     (dir_ / "chars.txt") + "' } }"));
    // The columns start over for the file, so X shares column 0 with A; carried on after AB it
    // would sit at 20. The file's one newline puts Z on row 1.
    EXPECT_EQ(font_.GetGlyph('X', 0).x0, 0.0f);
    EXPECT_EQ(font_.GetGlyph('B', 0).x0, 10.0f);
    EXPECT_EQ(font_.GetGlyph('Z', 0).y0, 10.0f);
}

TEST_F(FontDefinitionTest, TransColourBecomesTheKey) {
    // With three numbers the alpha is filled in as 255, which gives 0xFFFF00FF in alpha, red,
    // green, blue order.
    ASSERT_TRUE(Read("{Header Tex = 'F.png' Trans = '255,0,255' }"));
    EXPECT_EQ(key_, 0xFFFF00FFu);
    // key_ still holds the magenta of the first read, so a 0 here shows that the second read
    // writes the key instead of leaving it.
    ASSERT_TRUE(Read("{Header Tex = 'F.png' Trans = '' }"));
    EXPECT_EQ(key_, 0u);
}

// Malformed definitions: each is refused or read around with a failure line, never a crash.
struct MalformedCase {
    const char* name;
    std::string ndx;
    // What Read returns. True means that the fault stays local to one Letter or Width entry and
    // the definition as a whole still stands.
    bool accepted;
    const char* logged;  // ASCII part of the failure line
};

TEST_F(FontDefinitionTest, MalformedFilesAreLoggedAndSurvived) {
    // The refused rows have no complete header or no texture name; the accepted ones have both,
    // with the fault further in. Sixty fives make about 5.6e59, beyond the range of int and of
    // float, so the size cannot simply be converted and then checked.
    const MalformedCase cases[] = {
        {"no header", "{Width {E Width = '4' String = 'i' } }", false, "Header"},
        {"no tex", "{Header Size = '8,16' {Letter Size = '8,8' Text = 'A' } }", false, "Tex"},
        {"empty file", "", false, "Header"},
        {"cell size missing", "{Header Tex = 'F.png' {Letter Text = 'A' } }", true, "Letter"},
        {"cell size negative", "{Header Tex = 'F.png' {Letter Size = '-8,8' Text = 'A' } }", true, "Letter"},
        {"cell size past any texture",
         "{Header Tex = 'F.png' {Letter Size = '" + std::string(60, '5') + ",8' Text = 'A' } }", true, "Letter"},
        {"negative width",
         "{Header Tex = 'F.png' {Letter Size = '8,8' Text = 'A' } } {Width {E Width = '-3' String = 'A' } }", true,
         "Width"},
        {"missing path file", "{Header Tex = 'F.png' {Letter Size = '8,8' Path = 'Nowhere/none.txt' } }", true,
         "none.txt"},
        {"unclosed blocks", "{Header Tex = 'F.png' {Letter Size = '8,8' Text = 'A'", false, "Header"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the path again starts the log empty, so a line from the row before cannot
        // satisfy this row's search.
        Tolm::SetLogPath(log_.c_str());
        EXPECT_EQ(Read(c.ndx), c.accepted);
        std::string log = Log();
        EXPECT_NE(log.find(kCross), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // Whatever was read, look-ups answer.
        EXPECT_GE(font_.GetAdvance('A', 0), 0.0f);
    }
}

TEST_F(FontDefinitionTest, TrailingLeadByteEndsThePage) {
    testsupport::WriteFileBytes(dir_ / "chars.txt", "A\x83");
    ASSERT_TRUE(
        Read("{Header Tex = 'F.png' Size = '5,10' {Letter Size = '10,10' Path = '" + (dir_ / "chars.txt") + "' } }"));
    EXPECT_EQ(font_.GetGlyph('A', 0).x0, 0.0f);
    // The file stops on a lead byte with no second byte, so no glyph is made of it. The answer is
    // the default 5 by 10 box, not the cell in column 1, which would start at x 10.
    EXPECT_EQ(font_.GetGlyph(0x83, 0), (Rect{0, 0, 5, 10}));
}

TEST_F(FontDefinitionTest, LongRowsDoNotWrapOntoEarlierCells) {
    // Column 256 must not fold back onto column 0.
    std::string row(256, 'a');
    row += 'b';
    ASSERT_TRUE(Read("{Header Tex = 'F.png' {Letter Size = '2,2' Text = '" + row + "' } }"));
    // The 256 letters before it put b in column 256, and 256 * 2 = 512. A column held in eight
    // bits would give 0.
    EXPECT_FLOAT_EQ(font_.GetGlyph('b', 0).x0, 512.0f);
}

// Loading on a device: "Trans" becomes the device's colour key, which later texture loads keep using.
class FontKeyTest : public gfxtest::RecordingFixture {
protected:
    // Writes a header without any Letter block: the key and the texture are all these tests look
    // at, so the font needs no glyphs.
    std::string WriteFont(const std::string& name, const std::string& header) {
        std::string path = dir_ / name;
        testsupport::WriteFileBytes(path, "{Header " + header + " Size = '8,8' }");
        return path;
    }
};

TEST_F(FontKeyTest, TransKeysThisAndLaterTexturesAndItsAbsenceClearsTheKey) {
    std::string bmp = dir_ / "F.bmp";
    testsupport::WriteFileBytes(bmp, gfxtest::MakeBmp24(2, 2, {0xFF00FF, 0x102030, 0x102030, 0x102030}));
    const uint32_t magenta = 0xFFFF00FFu;
    Font keyed;
    // Here Trans has its alpha as a fourth number and gives the same key as the three-number form.
    // Taken as alpha first, the numbers would make 0xFF00FFFF.
    ASSERT_TRUE(keyed.Load(WriteFont("Keyed.ndx", "Tex = '" + bmp + "' Trans = '255,0,255,255'").c_str()));
    EXPECT_EQ(device_->GetColorKey(), magenta);
    EXPECT_EQ(keyed.GetTexture()->GetColorKey(), magenta);
    Tolm::Texture later;
    // This texture has no font and names no key; it picks up whatever key the device holds when it
    // loads.
    ASSERT_TRUE(later.Load(bmp.c_str()));
    EXPECT_EQ(later.GetColorKey(), magenta);

    // A font refused before its texture leaves the key alone.
    Font refused;
    EXPECT_FALSE(refused.Load(WriteFont("NoTex.ndx", "Trans = '1,2,3,4'").c_str()));
    EXPECT_EQ(device_->GetColorKey(), magenta);

    Font plain;
    // The key has to be cleared before the texture is loaded. In the other order the bitmap would
    // still take the magenta left by the first font.
    ASSERT_TRUE(plain.Load(WriteFont("Plain.ndx", "Tex = '" + bmp + "'").c_str()));
    EXPECT_EQ(device_->GetColorKey(), 0u);
    EXPECT_EQ(plain.GetTexture()->GetColorKey(), 0u);
}

}  // namespace
