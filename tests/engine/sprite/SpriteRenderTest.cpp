// Sprites drawn headless and read back: quads, nine-slice borders, rings, lines, shapes, light and sub views.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/Texture.h"
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/sprite/FormSprite.h"
#include "engine/sprite/LineSprite.h"
#include "engine/sprite/Piece.h"
#include "engine/sprite/RectSprite.h"
#include "engine/sprite/Shape.h"
#include "tests/engine/sprite/RenderFixture.h"

namespace {

using rendertest::RenderTest;
using Tolm::NameKey;
using Tolm::Rect;

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class SpriteRenderTest : public RenderTest {
protected:
    // 12 by 12: 4-pixel red corners, blue edges, green centre.
    void LoadFrameTexture() {
        std::vector<uint32_t> rgb(144);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                bool edgeX = x < 4 || x >= 8;
                bool edgeY = y < 4 || y >= 8;
                rgb[y * 12 + x] = edgeX && edgeY ? kRed : (edgeX || edgeY ? kBlue : kGreen);
            }
        }
        ASSERT_TRUE(texture_.Load(WriteBmp("frame.bmp", 12, 12, rgb).c_str()));
    }

    Tolm::Texture texture_;
};

TEST_F(SpriteRenderTest, RectSpriteCoversItsWholePixels) {
    LoadFrameTexture();
    Tolm::RectPiece centre(NameKey("T"), Rect{4, 4, 8, 8});
    Tolm::RectSprite sprite;
    sprite.SetPiece(&centre, &texture_);
    sprite.DrawRect(Rect{10, 20, 30, 28});
    Render();
    EXPECT_EQ(At(10, 20), kGreen);
    EXPECT_EQ(At(29, 27), kGreen);
    EXPECT_EQ(At(30, 27), 0u);
    EXPECT_EQ(At(29, 28), 0u);
    EXPECT_EQ(At(9, 20), 0u);
    EXPECT_EQ(At(10, 19), 0u);
}

TEST_F(SpriteRenderTest, NineSliceBordersStayUnscaled) {
    LoadFrameTexture();
    Tolm::FormPiece piece(NameKey("T"));
    for (int i = 0; i < 9; ++i) {
        float x = static_cast<float>(i % 3 * 4), y = static_cast<float>(i / 3 * 4);
        piece.SetRect(i, Rect{x, y, x + 4, y + 4});
    }
    for (float size : {20.0f, 60.0f}) {
        SCOPED_TRACE(size);
        Tolm::FormSprite form;
        form.SetPiece(&piece, &texture_);
        form.SetSize(size, 40);
        form.SetBorders(4, 4, 4, 4);
        form.DrawMatrix(Tolm::Matrix::Translation(100, 50));
        Render();
        int right = 100 + static_cast<int>(size);
        // Corners: exactly 4 by 4 red at every size.
        EXPECT_EQ(At(100, 50), kRed);
        EXPECT_EQ(At(103, 53), kRed);
        EXPECT_EQ(At(104, 53), kBlue);
        EXPECT_EQ(At(103, 54), kBlue);
        EXPECT_EQ(At(right - 4, 89), kRed);
        EXPECT_EQ(At(right - 5, 89), kBlue);
        EXPECT_EQ(At(right - 1, 50), kRed);
        EXPECT_EQ(At(right, 50), 0u);
        // Edges stretch, the centre fills.
        EXPECT_EQ(At(100 + static_cast<int>(size) / 2, 51), kBlue);
        EXPECT_EQ(At(100 + static_cast<int>(size) / 2, 70), kGreen);
    }
}

TEST_F(SpriteRenderTest, FullRingClosesAroundItsCentre) {
    Tolm::RingSprite ring(20.0f, 30.0f, Tolm::kPi2, 33, 1);
    ring.DrawMatrix(Tolm::Matrix::Translation(64, 64));
    Render();
    // Every direction at radius 25 is covered, the start and end included; inside and outside are not.
    for (int k = 0; k < 72; ++k) {
        float a = static_cast<float>(k) * Tolm::kPi2 / 72.0f;
        int x = static_cast<int>(std::lround(64 - 25 * std::sin(a)));
        int y = static_cast<int>(std::lround(64 + 25 * std::cos(a)));
        EXPECT_TRUE(Lit(x, y)) << "angle step " << k;
    }
    EXPECT_FALSE(Lit(64, 64));
    EXPECT_FALSE(Lit(64, 64 + 35));
}

TEST_F(SpriteRenderTest, LineFollowsItsPoints) {
    const Tolm::Vec2 p[4] = {{20, 20}, {80, 20}, {80, 100}, {160, 100}};
    Tolm::LineSprite straight(4, 1);
    straight.SetWidth(6.0f);
    straight.SetColor(0xFF00FF00u);
    straight.DrawCentre(p);
    Render();
    // Six wide around the first leg (the corner's joint normal narrows it toward the turn).
    for (int x : {21, 50, 75}) {
        for (int y = 19; y <= 21; ++y) {
            EXPECT_EQ(At(x, y), kGreen) << x << "," << y;
        }
        EXPECT_EQ(At(x, 16), 0u) << x;
        EXPECT_EQ(At(x, 25), 0u) << x;
    }
    EXPECT_EQ(At(80, 60), kGreen);
    EXPECT_EQ(At(77, 60), 0u);
    EXPECT_EQ(At(120, 100), kGreen);
    EXPECT_EQ(At(20, 20), 0u);  // the start lies at 20.1: pixel 20 is left out
    EXPECT_EQ(At(50, 60), 0u);

    // With divisions the band still passes through every point and through the
    // Catmull-Rom midpoint of each leg.
    Tolm::LineSprite curved(4, 8);
    curved.SetWidth(6.0f);
    curved.SetColor(0xFF00FF00u);
    curved.DrawCentre(p);
    Render();
    // The ends lie at 20.1 and 160.1, so the first pixel in is 21 and the last 160.
    const int through[4][2] = {{21, 20}, {80, 20}, {80, 100}, {160, 100}};
    for (const auto& point : through) {
        EXPECT_EQ(At(point[0], point[1]), kGreen) << point[0] << "," << point[1];
    }
    // Leg 1 at t = 0.5: (-p0 + 9 p1 + 9 p2 - p3) / 16 = (78.75, 60).
    EXPECT_EQ(At(79, 60), kGreen);
    EXPECT_EQ(At(50, 60), 0u);
}

TEST_F(SpriteRenderTest, ShapesDrawWhiteWhateverWasBoundBefore) {
    LoadFrameTexture();
    Tolm::RectPiece red(NameKey("T"), Rect{0, 0, 4, 4});
    Tolm::RectSprite sprite;
    sprite.SetPiece(&red, &texture_);
    sprite.DrawRect(Rect{0, 0, 8, 8});
    Tolm::ShapePolygon box(4);
    box.priority = 1;  // after the textured quad
    const Tolm::Vec2 corners[4] = {{40.5f, 40.5f}, {100.5f, 40.5f}, {100.5f, 90.5f}, {40.5f, 90.5f}};
    box.DrawPolygon(corners);
    Render();
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_EQ(At(70, 40), 0xFFFFFFu);
    EXPECT_EQ(At(40, 60), 0xFFFFFFu);
    EXPECT_EQ(At(70, 60), 0u);
}

TEST_F(SpriteRenderTest, LightSpriteShowsTheLightPass) {
    graphics_->SetClearColor(0, 0xFF404040u);
    Tolm::LightSprite light;
    light.modifier = Tolm::GetIdentityModifier();
    light.blendMode = Tolm::kBlendNone;
    light.Queue();
    Render();
    EXPECT_EQ(At(0, 0), 0x404040u);
    EXPECT_EQ(At(rendertest::kWidth - 1, rendertest::kHeight - 1), 0x404040u);
}

TEST_F(SpriteRenderTest, SubViewSpriteShowsTheSubViewPicture) {
    Tolm::ViewManager* views = graphics_->GetViewManager();
    ASSERT_TRUE(views->AddSubView(NameKey("Radar"), 32, 32));
    views->FindSubView(NameKey("Radar"))->SetViewRect(Rect{0, 0, 32, 32});
    // Blue everywhere in the sub view only.
    Tolm::LineSprite band(2, 1);
    band.viewMask = Tolm::kViewMaskSub;
    band.modifier = Tolm::GetIdentityModifier();  // no vertex lies inside the 32-pixel view
    band.SetWidth(64.0f);
    band.SetColor(0xFF0000FFu);
    const Tolm::Vec2 centre[2] = {{16, -8}, {16, 40}};
    band.DrawCentre(centre);

    Tolm::SubViewSprite shown;
    shown.viewMask = Tolm::kViewMaskMain;
    shown.SetSubView(NameKey("Radar"));
    ASSERT_NE(shown.GetTexture(), nullptr);
    Tolm::RectPiece whole(NameKey("Radar"), Rect{0, 0, 32, 32});
    shown.SetPiece(&whole, shown.GetTexture());
    shown.DrawMatrix(Tolm::Matrix::Translation(150, 40));
    Render();
    EXPECT_EQ(At(150, 40), kBlue);
    EXPECT_EQ(At(181, 71), kBlue);
    EXPECT_EQ(At(149, 40), 0u);
    EXPECT_EQ(At(20, 20), 0u);  // the band itself stays out of the main view

    Tolm::SubViewSprite missing;
    missing.SetSubView(NameKey("None"));
    EXPECT_EQ(missing.GetTexture(), nullptr);
}

}  // namespace
