// A small real map (a floor with a slope, two crates, two background layers, water, light) drawn headless
// and compared with its reference picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/View.h"
#include "engine/graphics/ViewManager.h"
#include "framework/collide/CollideManager.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "platform/graphics/image.h"
#include "tests/engine/sprite/RenderFixture.h"
#include "tests/world/map/MapTestSupport.h"
#include "world/map/Map.h"
#include "world/map/MapObject.h"

namespace {

constexpr const char* kReference = "RealMap.png";

class MapRender : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        CreateCollideManager();
    }
    void TearDown() override {
        map_.reset();
        held_.Release();
        DestroyCollideManager();
        RenderTest::TearDown();
    }

    // The camera looking at (x, y) of the world, as the camera task sets the main view.
    void LookAt(float x, float y) {
        Tolm::View* view = graphics_->GetViewManager()->GetMainView();
        view->SetCamera(Tolm::Matrix::Translation(512.0f - x, 384.0f - y));
        view->SetViewRect({x - 512.0f, y - 384.0f, x + 512.0f, y + 384.0f});
    }

    maptest::InDir here_{maptest::FixtureDir()};
    ResourceManager manager_;
    ResourceHolder<MapResource> held_;
    std::unique_ptr<Map> map_;
};

// Writes the picture as the new reference (run with VESKARO_UPDATE_REFERENCE=1 after a
// deliberate change of the map or the renderer).
void SaveReference(const std::vector<uint32_t>& pixels, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, rendertest::kWidth, rendertest::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_LockSurface(surface);
    for (int y = 0; y < rendertest::kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < rendertest::kWidth; ++x) {
            row[x] = pixels[static_cast<size_t>(y * rendertest::kWidth + x)] | 0xFF000000u;
        }
    }
    SDL_UnlockSurface(surface);
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST_F(MapRender, TheRealMapMatchesItsReferencePicture) {
    held_.Reset(GetMapResource(manager_, "Real.xml"));
    ASSERT_TRUE(held_);
    map_ = std::make_unique<Map>(nullptr);
    map_->Setup(held_->Get());
    EXPECT_EQ(graphics_->GetClearColor(0), Tolm::Color::FromRGBA(200, 200, 255).argb);
    ASSERT_EQ(map_->GetObjects().size(), 2u);
    // Both crates come to rest: one on the floor, one on the slope, turned with it.
    for (int frame = 0; frame < 90; ++frame) {
        map_->Update();
    }
    EXPECT_FLOAT_EQ(map_->GetObjects()[0]->GetPosition().y, 500.0f);
    EXPECT_GT(map_->GetObjects()[1]->GetRotation(), 5.0f);
    EXPECT_FLOAT_EQ(map_->WaterDamping(10.0f, 0.0f, 650.0f), 7.5f);

    LookAt(600.0f, 384.0f);
    map_->Draw();
    Render();

    const std::string reference = maptest::FixtureDir() + "/" + kReference;
    if (std::getenv("VESKARO_UPDATE_REFERENCE") != nullptr) {
        SaveReference(pixels_, reference);
    }
    platform::ArgbImage want;
    ASSERT_TRUE(platform::LoadArgbImage(reference.c_str(), 0, &want)) << reference;
    ASSERT_EQ(want.width, rendertest::kWidth);
    ASSERT_EQ(want.height, rendertest::kHeight);
    // Each channel within 4; edges may land a pixel either way on another rasteriser.
    int off = 0;
    for (size_t i = 0; i < pixels_.size(); ++i) {
        if (!gfxtest::ColorNear(pixels_[i], want.pixels[i], 4)) {
            ++off;
        }
    }
    EXPECT_LE(off, 400) << "pixels off the reference";

    // A few places by hand, so the reference itself stays honest: the floor, the crate on
    // it, both background layers and the black clear, all under the light's 200,200,255.
    EXPECT_TRUE(gfxtest::ColorNear(At(300 - 88, 540), 0x764728, 3)) << std::hex << At(212, 540);  // floor
    EXPECT_TRUE(gfxtest::ColorNear(At(200 - 88, 492), 0xB49D28, 3)) << std::hex << At(112, 492);  // crate
    EXPECT_EQ(At(5, 5), 0u);
}

}  // namespace
