// Piece kinds and the piece section reader.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Node.h"
#include "engine/sprite/Piece.h"
#include "engine/sprite/PieceContainer.h"
#include "support/TempDir.h"

namespace {

using Tolm::NameKey;
using Tolm::Piece;
using Tolm::PieceContainer;
using Tolm::Rect;

// The pieces of an NDX section "Pieces{...}".
class PieceReadTest : public ::testing::Test {
protected:
    // Goes through a real file, so the node parser is part of what these tests cover. A failed
    // ASSERT here leaves only this helper; the calling test carries on with whatever pieces_
    // holds.
    void Read(const std::string& children) {
        std::string path = dir_ / "P.ndx";
        testsupport::WriteFileBytes(path, "{Pieces\r\n" + children + "}\r\n");
        ASSERT_TRUE(root_.Load(path.c_str()));
        const Tolm::Node* section = root_.FindChild("Pieces");
        ASSERT_NE(section, nullptr);
        pieces_.Read(*section);
    }
    const Piece* Get(const char* name) const { return pieces_.Find(NameKey(name)); }

    testsupport::TempDir dir_;
    Tolm::Node root_;
    PieceContainer pieces_;
};

TEST_F(PieceReadTest, PageStripsRunByLineAndStopAtMax) {
    Read(
        "{Page Name = 'Grid' Tex = 'Tex' Rect = '0,0,32,32' Line = '4' }\r\n"
        "{Page Name = 'Capped' Tex = 'Tex' Rect = '0,0,32,32' Max = '3' }\r\n"
        "{Page Name = 'Row' Tex = 'Tex' Rect = '0,0,10,20' Stride = '12,0' }\r\n");
    const Piece* grid = Get("Grid");
    ASSERT_NE(grid, nullptr);
    // With 4 to a line, index 5 is column 1 of row 1, hence an offset of 32 both ways. A negative
    // index falls back to the first rectangle.
    EXPECT_EQ(grid->GetRect(5), (Rect{32, 32, 64, 64}));
    EXPECT_EQ(grid->GetRect(-3), (Rect{0, 0, 32, 32}));
    // Max is the highest index, not a count: 10 is cut to 3, and 3 * 32 = 96. Without Line the
    // strip stays in one row.
    EXPECT_EQ(Get("Capped")->GetRect(10), (Rect{96, 0, 128, 32}));
    // The stride replaces the width as the step, so x0 is 3 * 12 = 36 while the rectangle stays 10
    // wide.
    EXPECT_EQ(Get("Row")->GetRect(3), (Rect{36, 0, 46, 20}));
    EXPECT_TRUE(grid->GetTextureName() == NameKey("Tex"));
}

TEST_F(PieceReadTest, RectTruncatesArrayKeepsFractions) {
    Read(
        "{Rect Name = 'R' Rect = '0.7,1.9,10.5,20.2' }\r\n"
        "{Array Name = 'A' {I Rect = '0.7,1.9,10.5,20.2' } {I} {I Rect = '1,2,3,4' } {I Rect = '5,6,7,8' } }\r\n"
        "{Array Name = 'None' {I} }\r\n");
    // A single rectangle ignores the index, and its fractions are cut off, not rounded: 1.9
    // becomes 1.
    EXPECT_EQ(Get("R")->GetRect(99), (Rect{0, 1, 10, 20}));
    const Piece* array = Get("A");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->GetRect(0), (Rect{0.7f, 1.9f, 10.5f, 20.2f}));
    // The child without a Rect is skipped: three rectangles, index 7 gives the third.
    EXPECT_EQ(array->GetRect(7), (Rect{5, 6, 7, 8}));
    EXPECT_EQ(array->GetRect(-1), (Rect{0.7f, 1.9f, 10.5f, 20.2f}));
    // An array left with no rectangle at all is not stored.
    EXPECT_EQ(Get("None"), nullptr);
}

TEST_F(PieceReadTest, FormTakesNinePartsByAlignmentName) {
    // The parts are numbered row by row in a 3 by 3 grid, so LT is 0, the centre 1 * 3 + 1 = 4 and
    // RB 8. The lower-case cc shows that part names ignore case.
    Read(
        "{Form Name = 'Frame' Tex = 'Ui' {LT Rect = '0,0,4,4' } {cc Rect = '4,4,12,12' } {RB Rect = '12,12,16,16' } }");
    const Piece* form = Get("Frame");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetRect(0), (Rect{0, 0, 4, 4}));
    EXPECT_EQ(form->GetRect(4), (Rect{4, 4, 12, 12}));
    EXPECT_EQ(form->GetRect(8), (Rect{12, 12, 16, 16}));
    // A part that was not given and an index past the ninth both yield an empty rectangle; a form
    // does not clamp the index as pages and arrays do.
    EXPECT_EQ(form->GetRect(1), (Rect{}));
    EXPECT_EQ(form->GetRect(9), (Rect{}));
}

TEST_F(PieceReadTest, FirstOfANameStaysUnnamedAndUnknownAreSkipped) {
    Read(
        "{Rect Name = 'Same' Rect = '1,1,2,2' }\r\n"
        "{Rect Name = 'Same' Rect = '5,5,6,6' }\r\n"
        "{Rect Rect = '7,7,8,8' }\r\n"
        "{Circle Name = 'Odd' Rect = '1,1,2,2' }\r\n"
        "{rect Name = 'Lower' Rect = 'x,1,2,2' }\r\n");
    // Of the five children only the first Same and Lower remain: a repeated name, a missing name
    // and an unknown kind each add nothing.
    EXPECT_EQ(pieces_.Count(), 2u);
    EXPECT_EQ(Get("Same")->GetRect(0), (Rect{1, 1, 2, 2}));
    EXPECT_EQ(Get("Odd"), nullptr);
    // Node names compare without case; malformed numbers read as 0.
    EXPECT_EQ(Get("Lower")->GetRect(0), (Rect{}));
}

TEST(PieceTest, PageWithoutStrideStepsByItsSize) {
    // Zero strides fall back to the rectangle's own size, 8 by 4, so index 2 starts at 2 + 2 * 8 =
    // 18. Zero for the last two arguments means no line wrap and no highest index.
    Tolm::PagePiece page(NameKey("T"), Rect{2, 3, 10, 7}, 0.0f, 0.0f, 0, 0);
    EXPECT_EQ(page.GetRect(2), (Rect{18, 3, 26, 7}));
    // 8 * 2^30 does not fit a 32-bit int, so the offset has to be computed in float.
    EXPECT_EQ(page.GetRect(1 << 30).x0, 2.0f + 8.0f * static_cast<float>(1 << 30));
}

}  // namespace
