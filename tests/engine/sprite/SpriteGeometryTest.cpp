// Rectangle, form and shape geometry: snapping, nine-slice layout, outline points.
#include <gtest/gtest.h>

#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/sprite/FormSprite.h"
#include "engine/sprite/Piece.h"
#include "engine/sprite/RectSprite.h"
#include "engine/sprite/Shape.h"

namespace {

using Tolm::DrawVertex;
using Tolm::Rect;
using Tolm::Vec2;

TEST(RectSpriteTest, CornersSnapToWholePixelsMinusATenth) {
    struct Case {
        float in;
        // The rule is floor(in + 0.5) - 0.1. A half goes up for negative values too: -0.5 gives 0
        // and then -0.1, while 2.49 gives 2 and then 1.9.
        float out;
    } cases[] = {{2.5f, 2.9f}, {-0.5f, -0.1f}, {2.49f, 1.9f}, {0.0f, -0.1f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Tolm::SnapRectCorner(c.in), c.out) << c.in;
    }
}

TEST(RectSpriteTest, CentredOddWidthFloorsTheHalf) {
    Tolm::RectSprite sprite;
    sprite.SetSize(5.0f, 4.0f);
    // Half of 5 is floored to 2, so the left edge is at 10 - 2 = 8 and the right one at 8 + 5 =
    // 13, before the tenth is taken off. The odd pixel falls on the right; the even height of 4
    // splits evenly into 8 and 12.
    sprite.DrawCentered({10.0f, 10.0f});
    const DrawVertex* v = sprite.Vertices();
    EXPECT_FLOAT_EQ(v[0].x, 7.9f);
    EXPECT_FLOAT_EQ(v[1].x, 12.9f);
    EXPECT_FLOAT_EQ(v[0].y, 7.9f);
    EXPECT_FLOAT_EQ(v[3].y, 11.9f);
}

TEST(RectSpriteTest, SamePieceIndexKeepsTheSize) {
    Tolm::PagePiece strip(Tolm::NameKey("T"), Rect{0, 0, 8, 8}, 8.0f, 0.0f, 0, 0);
    Tolm::RectPiece big(Tolm::NameKey("T"), Rect{0, 0, 30, 30});
    Tolm::RectSprite sprite;
    // The size comes from the piece's rectangle, so it is set even without a texture.
    sprite.SetPiece(&strip, nullptr);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 8.0f);
    sprite.SetPiece(&big, nullptr);
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 30.0f);
    sprite.SetPiece(&strip, nullptr);
    sprite.SetPieceIndex(0);  // the current index: nothing recomputed
    EXPECT_FLOAT_EQ(sprite.GetWidth(), 8.0f);
}

TEST(RectSpriteTest, BoundsOverlapWhileFormNeedsAVertexInside) {
    const Rect view{0, 0, 100, 100};
    Tolm::RectSprite rect;
    // The rectangle surrounds the view with no corner inside it; only a test of its bounds finds
    // the overlap.
    rect.DrawRect(Rect{-50, -50, 200, 200});
    EXPECT_TRUE(rect.IsVisible(view));
    Tolm::FormSprite form;
    form.SetSize(250, 250);
    form.SetBorders(10, 10, 10, 10);
    // The form runs from -75 to 175 and its inner border lines lie at -65 and 165. All its
    // vertices are therefore outside 0 to 100, although it covers the whole view.
    Tolm::Matrix m = Tolm::Matrix::Translation(-75, -75);
    form.DrawMatrix(m);
    EXPECT_FALSE(form.IsVisible(view));
    rect.DrawRect(Rect{100.5f, 0, 120, 10});  // snapped to 100.9: past the edge
    EXPECT_FALSE(rect.IsVisible(view));
}

TEST(FormSpriteTest, BordersKeepTheirSizeAtAnyOuterSize) {
    Tolm::FormSprite form;
    // The order is left, top, right, bottom. The borders are set once and must survive each later
    // SetSize.
    form.SetBorders(3, 4, 5, 6);
    for (float size : {20.0f, 64.0f}) {
        form.SetSize(size, size);
        form.DrawMatrix(Tolm::Matrix::Translation(10, 20));
        const DrawVertex* v = form.Vertices();
        // LT quad: 3 by 4; RB quad: 5 by 6, whatever the size.
        EXPECT_FLOAT_EQ(v[1].x - v[0].x, 3.0f);
        EXPECT_FLOAT_EQ(v[2].y - v[0].y, 4.0f);
        // Each of the nine parts has four vertices of its own, so part 8, the right bottom one,
        // starts at vertex 32.
        const DrawVertex* rb = &v[8 * 4];
        EXPECT_FLOAT_EQ(rb[1].x - rb[0].x, 5.0f);
        EXPECT_FLOAT_EQ(rb[2].y - rb[0].y, 6.0f);
        // The outer corner follows the size: 10 + 20 - 0.1 = 29.9 for the smaller form.
        EXPECT_FLOAT_EQ(rb[3].x, 10.0f + size - 0.1f);
        EXPECT_FLOAT_EQ(v[0].x, 9.9f);
    }
}

TEST(ShapeTest, FanArcRunsFromStartToEndAngle) {
    Tolm::ShapeFan fan;
    // Angle 0 points to +y and a quarter turn leads to -x, the same convention as for the ring.
    // Vertex 0 is the centre and the arc takes vertices 1 to 16, with both end angles included.
    fan.DrawFan(0, 0, 10, 0, Tolm::kPiHalf);
    const DrawVertex* v = fan.Vertices();
    EXPECT_NEAR(v[1].x, 0.0f, 1e-3f);
    EXPECT_NEAR(v[1].y, 10.0f, 1e-3f);
    EXPECT_NEAR(v[16].x, -10.0f, 1e-3f);
    EXPECT_NEAR(v[16].y, 0.0f, 1e-3f);
    EXPECT_EQ(v[0].x, 0.0f);
    EXPECT_EQ(v[17].y, 0.0f);
}

TEST(ShapeTest, CircleQuarterAndClosure) {
    Tolm::ShapeCircle circle;
    circle.DrawCircle(0, 0, 1);
    const DrawVertex* v = circle.Vertices();
    // The circle has 16 steps, so vertex 4 is a quarter turn on, and vertex 16 comes back to
    // vertex 0 to close the outline.
    EXPECT_NEAR(v[4].x, -1.0f, 1e-3f);
    EXPECT_NEAR(v[4].y, 0.0f, 1e-3f);
    EXPECT_NEAR(v[16].x, v[0].x, 1e-5f);
    EXPECT_NEAR(v[16].y, v[0].y, 1e-5f);
}

TEST(ShapeTest, ArrowSidePointsAndZeroLengthSolidLine) {
    Tolm::ShapeArrowLine arrow;
    // The side points lie next to the first point given, one unit along the line and one to either
    // side of it.
    arrow.SetArrow(0, 0, 0, 10);
    const DrawVertex* a = arrow.Vertices();
    EXPECT_FLOAT_EQ(a[1].x, -1.0f);
    EXPECT_FLOAT_EQ(a[1].y, 1.0f);
    EXPECT_FLOAT_EQ(a[3].x, 1.0f);
    EXPECT_FLOAT_EQ(a[3].y, 1.0f);
    Tolm::ShapeSolidLine line;
    // Equal ends have no direction to normalise. All vertices must collapse onto the point, with
    // no NaN and no trace of the width of 2.
    line.SetLine(3, 4, 3, 4, 2);
    for (int i = 0; i < line.GetCount(); ++i) {
        EXPECT_FLOAT_EQ(line.Vertices()[i].x, 3.0f);
        EXPECT_FLOAT_EQ(line.Vertices()[i].y, 4.0f);
    }
}

TEST(ShapeTest, PolygonClosesOnItsFirstPoint) {
    Tolm::ShapePolygon polygon(3);
    const Vec2 p[3] = {{0, 0}, {5, 0}, {0, 5}};
    polygon.DrawPolygon(p);
    // The outline stores one vertex more than the points passed in, to repeat the first.
    ASSERT_EQ(polygon.GetCount(), 4);
    EXPECT_EQ(polygon.Vertices()[3].x, 0.0f);
    EXPECT_EQ(polygon.Vertices()[2].y, 5.0f);
    // The view surrounds the origin, so a leftover vertex at (0, 0) would count as visible; a
    // polygon without points must not have one that counts.
    EXPECT_FALSE(Tolm::ShapePolygon(0).IsVisible(Rect{-1, -1, 1, 1}));
}

}  // namespace
