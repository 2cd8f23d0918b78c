// Pixels drawn by the real GL device headless: blend presets, colour key, light pass, sub views, orientation.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/GraphicsFixture.h"
#include "engine/graphics/Snapshot.h"

namespace {

using gfxtest::ColorNear;
using gfxtest::QuadItem;

class RenderTest : public gfxtest::EngineFixture {};

struct BlendCase {
    int preset;
    const char* name;
};

float Channel(uint32_t c, int shift) {
    return static_cast<float>((c >> shift) & 0xFF) / 255.0f;
}

// The preset's blend equation on one channel: source s with alpha a over destination d.
float Blend(int preset, float s, float a, float d) {
    float r = 0.0f;
    switch (preset) {
        case 0:
            r = s + d * (1 - a);
            break;
        case 1:
            r = s * a + d * (1 - a);
            break;
        case 2:
            r = s * a + d;
            break;
        case 3:
            r = d * (1 - s);
            break;
        case 4:
            r = d * s;
            break;
        case 5:
            r = s * (1 - d) + d * (1 - s);
            break;
        case 6:
            r = s * (1 - s) + d;
            break;
    }
    return std::clamp(r, 0.0f, 1.0f);
}

TEST_F(RenderTest, EachBlendPresetOverAKnownBackground) {
    const uint32_t background = 0xFF4080C0u;
    const uint32_t source = 0x80C06020u;  // alpha 128
    const BlendCase cases[] = {{0, "NONE"}, {1, "ALPHA"}, {2, "ADD"},   {3, "SUB"},
                               {4, "MUL"},  {5, "REV"},   {6, "INVADD"}};
    for (const BlendCase& c : cases) {
        QuadItem back(0, 0, 64, 64, background);
        QuadItem front(16, 16, 48, 48, source);
        front.blendMode = c.preset;
        back.Queue();
        front.Queue();
        Render();
        std::vector<uint32_t> px = MainPixels();
        float a = Channel(source, 24);
        uint32_t expected = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            float v = Blend(c.preset, Channel(source, shift), a, Channel(background, shift));
            expected |= static_cast<uint32_t>(std::lround(v * 255.0f)) << shift;
        }
        EXPECT_TRUE(ColorNear(At(px, 32, 32), expected)) << c.name;
        EXPECT_TRUE(ColorNear(At(px, 8, 8), background)) << c.name;
    }
}

TEST_F(RenderTest, RectanglesCoverThePixelsTheirEdgesEnclose) {
    // The sprites' snapping (x - 0.1) must fill x0..x1-1 exactly, as with whole-pixel centres.
    QuadItem quad(7.9f, 9.9f, 12.9f, 12.9f, 0xFFFFFFFFu);
    quad.Queue();
    Render();
    std::vector<uint32_t> px = MainPixels();
    EXPECT_EQ(At(px, 7, 10), 0xFF000000u);
    EXPECT_EQ(At(px, 8, 10), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 12, 12), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 13, 12), 0xFF000000u);
    EXPECT_EQ(At(px, 8, 9), 0xFF000000u);
    EXPECT_EQ(At(px, 8, 13), 0xFF000000u);
}

// 2x1 RGBA: blue with alpha 128, then red with alpha 0.
const unsigned char kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                              0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4,
                              0x22, 0x7F, 0x8A, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60,
                              0x60, 0xF8, 0xDF, 0xF0, 0x9F, 0x81, 0x81, 0x01, 0x00, 0x0C, 0x7F, 0x02, 0x7F, 0x79, 0x98,
                              0x89, 0xCD, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Left texel magenta (the key), right texel red; magenta with another alpha is never keyed (BMPs are opaque).
std::string KeyBmp() {
    return gfxtest::MakeBmp24(2, 1, {0xFF00FF, 0xFF0000});
}
std::string AlphaPng() {
    return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
}

TEST_F(RenderTest, ColourKeyAndAlphaDecideWhichTexelsShow) {
    struct Case {
        const char* what;
        std::string (*file)();
        uint32_t key;
        uint32_t background;
        uint32_t left;
        uint32_t right;
    };
    const Case cases[] = {
        {"keyed magenta dropped", KeyBmp, 0xFFFF00FFu, 0xFF203040u, 0xFF203040u, 0xFFFF0000u},
        {"key 0 keys nothing", KeyBmp, 0x00000000u, 0xFF203040u, 0xFFFF00FFu, 0xFFFF0000u},
        {"alpha is part of the key", KeyBmp, 0x00FF00FFu, 0xFF203040u, 0xFFFF00FFu, 0xFFFF0000u},
        // Half-transparent blue blends; the alpha 0 texel is dropped by the alpha test.
        {"png alpha", AlphaPng, 0, 0xFFFF0000u, 0xFF7F0080u, 0xFFFF0000u},
        {"png keyed half-transparent blue", AlphaPng, 0x800000FFu, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        std::string path = dir_ / "texture.img";
        testsupport::WriteFileBytes(path, c.file());
        device_->SetColorKey(c.key);
        Tolm::Texture texture;
        ASSERT_TRUE(texture.Load(path.c_str())) << c.what;
        EXPECT_EQ(texture.GetWidth(), 2.0f);
        EXPECT_EQ(texture.GetHeight(), 1.0f);
        EXPECT_EQ(texture.GetColorKey(), c.key);
        QuadItem back(0, 0, 64, 64, c.background);
        QuadItem sprite(0, 0, 64, 32, 0xFFFFFFFFu, &texture);
        back.Queue();
        sprite.Queue();
        Render();
        std::vector<uint32_t> px = MainPixels();
        EXPECT_TRUE(ColorNear(At(px, 10, 10), c.left)) << c.what;
        EXPECT_TRUE(ColorNear(At(px, 50, 10), c.right)) << c.what;
    }
}

// Shows a sub view's picture.
class SubViewQuad : public QuadItem {
public:
    SubViewQuad(float x, float y, Tolm::SubView* view)
        : QuadItem(x, y, x + view->GetWidth(), y + view->GetHeight(), 0xFFFFFFFFu, view->GetRenderTexture()) {
        viewMask = Tolm::kViewMaskMain;
    }
};

TEST_F(RenderTest, RenderTexturesWithoutAlphaSampleOpaque) {
    ASSERT_TRUE(graphics_->GetViewManager()->AddSubView("Cam", 64, 64));
    graphics_->SetClearColor(1, 0x00000000u);  // alpha 0 in every view
    QuadItem back(0, 0, 64, 64, 0xFFFF0000u);
    back.viewMask = Tolm::kViewMaskMain;
    SubViewQuad shown(0, 0, graphics_->GetViewManager()->FindSubView("Cam"));
    back.Queue();
    shown.Queue();
    Render();
    // The sub view's black counts as opaque (alpha 1), so it covers the red.
    EXPECT_EQ(At(MainPixels(), 10, 10) & 0x00FFFFFFu, 0u);
}

// A 24-bit desktop gives 24-bit targets; their pixels must still reach a snapshot.
TEST_F(RenderTest, TwentyFourBitTargetsReadBackAsThirtyTwoBitWords) {
    platform::GraphicsBackend* backend = device_->GetBackend();
    platform::GpuTexture* target = backend->CreateRenderTexture(2, 2, platform::fmt::kR8G8B8);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(backend->GetFormat(target), platform::fmt::kX8R8G8B8);
    ASSERT_TRUE(device_->SetRenderTarget(target));
    device_->Clear(0xFF102030u);
    std::vector<uint8_t> raw;
    int w = 0;
    int h = 0;
    int pitch = 0;
    ASSERT_TRUE(backend->ReadPixels(target, &raw, &w, &h, &pitch));
    std::vector<uint8_t> rows;
    ASSERT_TRUE(Tolm::ConvertToBmpRows(backend->GetFormat(target), raw.data(), w, h, pitch, &rows));
    ASSERT_EQ(rows.size(), 12u);
    for (size_t i = 0; i < rows.size(); i += 3) {
        EXPECT_EQ(rows[i], 0x30) << i;  // blue, green, red
        EXPECT_EQ(rows[i + 1], 0x20) << i;
        EXPECT_EQ(rows[i + 2], 0x10) << i;
    }
    device_->SetRenderTarget(device_->GetBackBuffer());
    device_->DestroyTexture(target);
}

TEST_F(RenderTest, MissingTextureFileFailsToLoad) {
    Tolm::Texture texture;
    EXPECT_FALSE(texture.Load((dir_ / "none.png").c_str()));
    EXPECT_EQ(texture.GetHandle(), nullptr);
}

// Shows the light texture of the view being drawn over the whole view, as the map's light does.
class LightQuad : public QuadItem {
public:
    LightQuad() : QuadItem(0, 0, 1024, 768, 0xFFFFFFFFu) { blendMode = Tolm::kBlendMul; }
    void Prepare(Tolm::View& view) override { Tolm::System::GetGraphics()->SetTexture(view.GetLightTexture()); }
};

TEST_F(RenderTest, LightPassMultipliesIntoTheColourPass) {
    graphics_->SetClearColor(0, 0xFF808080u);        // dim everywhere
    QuadItem lamp(100, 100, 200, 200, 0xFFFFFF00u);  // yellow light
    lamp.phase = Tolm::kPhaseLight;
    lamp.blendMode = Tolm::kBlendAdd;
    QuadItem floor(0, 0, 1024, 768, 0xFFFFFFFFu);
    LightQuad light;
    light.priority = 10;
    lamp.Queue();
    light.Queue();
    floor.Queue();
    Render();
    std::vector<uint32_t> px = MainPixels();
    // Added onto the grey clear: yellow saturates red and green, blue stays grey.
    EXPECT_TRUE(ColorNear(At(px, 150, 150), 0xFFFFFF80u));
    EXPECT_TRUE(ColorNear(At(px, 500, 500), 0xFF808080u));
    // The lamp sits at the same place in the light texture as on screen (no flip).
    EXPECT_TRUE(ColorNear(At(px, 150, 99), 0xFF808080u));
    EXPECT_TRUE(ColorNear(At(px, 150, 100), 0xFFFFFF80u));
}

TEST_F(RenderTest, SubViewIsDrawnFirstAndShownInTheMainView) {
    Tolm::ViewManager* views = graphics_->GetViewManager();
    ASSERT_TRUE(views->AddSubView("Radar", 64, 64));
    Tolm::SubView* radar = views->FindSubView("Radar");
    ASSERT_NE(radar, nullptr);
    graphics_->SetClearColor(1, 0xFF000000u);
    QuadItem top(0, 0, 64, 32, 0xFF00FF00u);  // green over the sub view's top half
    top.viewMask = Tolm::kViewMaskSub;
    SubViewQuad shown(100, 200, radar);
    top.Queue();
    shown.Queue();
    Render();
    std::vector<uint32_t> px = MainPixels();
    EXPECT_EQ(At(px, 110, 210), 0xFF00FF00u);  // top half green, this very frame
    EXPECT_EQ(At(px, 110, 250), 0xFF000000u);  // bottom half the sub view's clear colour
    EXPECT_EQ(At(px, 10, 10), 0xFF000000u);    // the sub-view-only item is not in the main view
}

TEST_F(RenderTest, InactiveSubViewIsSkippedAndItsItemsDropped) {
    Tolm::ViewManager* views = graphics_->GetViewManager();
    ASSERT_TRUE(views->AddSubView("Cam", 32, 32));
    views->FindSubView("Cam")->SetActive(false);
    QuadItem item(0, 0, 32, 32, 0xFFFFFFFFu);
    item.viewMask = Tolm::kViewMaskSub;
    item.Queue();
    Render();
    EXPECT_EQ(item.draws, 0);
    EXPECT_TRUE(graphics_->GetDrawList()->GetLayer(1).empty());
}

TEST_F(RenderTest, ResetKeepsDrawingWithRecreatedViews) {
    ASSERT_TRUE(graphics_->GetViewManager()->AddSubView("Radar", 16, 16));
    device_->SetBlendMode(Tolm::kBlendAdd);
    EXPECT_TRUE(graphics_->Reset());
    EXPECT_EQ(device_->GetBlendMode(), Tolm::kBlendAdd);
    EXPECT_NE(graphics_->GetViewManager()->FindSubView("Radar")->GetRenderTexture()->GetHandle(), nullptr);
    QuadItem item(0, 0, 8, 8, 0xFF0000FFu);
    item.Queue();
    Render();
    EXPECT_EQ(At(MainPixels(), 4, 4), 0xFF0000FFu);
}

TEST_F(RenderTest, FramesKeepTheirPictureAfterPresent) {
    QuadItem item(0, 0, 8, 8, 0xFFFF0000u);
    item.Queue();
    Render();
    // Nothing queued now: the picture stays until the next frame clears it.
    EXPECT_EQ(At(MainPixels(), 4, 4), 0xFFFF0000u);
    Render();
    EXPECT_EQ(At(MainPixels(), 4, 4), 0xFF000000u);
}

// What the window shows after the present: the frame upright (window row 0 is its bottom), every pixel as drawn,
// and the next frame drawn with the states it had (the blend and depth the present turns off for itself).
TEST_F(RenderTest, PresentShowsTheFrameUprightInTheWindowAndKeepsTheStates) {
    for (int frame = 0; frame < 2; ++frame) {
        QuadItem back(0, 0, 1024, 768, 0xFF102030u);
        QuadItem corner(0, 0, 8, 4, 0xFFFF0000u);
        QuadItem blended(1000, 700, 1024, 768, 0x8000FF00u);
        blended.blendMode = 1;
        back.Queue();
        corner.Queue();
        blended.Queue();
        Render();
        const std::vector<uint32_t> frameBuffer = MainPixels();
        std::vector<uint32_t> window(1024 * 768);
        glFinish();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, 1024, 768, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, window.data());
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        int wrong = 0;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                const uint32_t shown = window[static_cast<size_t>(767 - y) * 1024 + static_cast<size_t>(x)];
                wrong += ((shown ^ At(frameBuffer, x, y)) & 0x00FFFFFFu) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << frame;
        EXPECT_EQ(At(frameBuffer, 4, 2), 0xFFFF0000u) << "frame " << frame;
        EXPECT_TRUE(ColorNear(At(frameBuffer, 1010, 750), 0xFF089018u)) << "frame " << frame;
    }
}

}  // namespace
