// The GL device's submits: a frame of many batches draws the same pixels whether the driver is handed its work
// every so many batches or only at the end of the frame; frames run ahead leave the driver holding nothing.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsFixture.h"
#include "platform/graphics.h"
#include "support/Sanitized.h"

namespace {

using gfxtest::EngineFixture;
using gfxtest::QuadItem;

constexpr int kWidth = 1024;

// Overlapping quads of every blend preset in turn, each its own batch: a few submits' worth and a remainder,
// drawn on the given device; the main view's picture.
std::vector<uint32_t> DrawManyBatches(int batchesPerSubmit) {
    testsupport::TempDir dir;
    const std::string previousLog = Tolm::GetLogPath();
    Tolm::SetLogPath((dir / "Log.txt").c_str());
    std::unique_ptr<platform::GraphicsBackend> backend = platform::CreateGlBackend(batchesPerSubmit);
    platform::GraphicsBackends().Lend(backend.get());
    Tolm::WindowDesc desc;
    desc.title = "submit test";
    desc.width = 1024.0f;
    desc.height = 768.0f;
    std::vector<uint32_t> pixels;
    if (Tolm::System::Create(&desc)) {
        std::vector<std::unique_ptr<QuadItem>> quads;
        quads.push_back(std::make_unique<QuadItem>(0, 0, 160, 160, 0xFF305070u));
        uint32_t seed = 2024;
        for (int i = 0; i < 3 * platform::kGlBatchesPerSubmit + 17; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float x = static_cast<float>((seed >> 8) % 128);
            const float y = static_cast<float>((seed >> 16) % 128);
            auto q = std::make_unique<QuadItem>(x, y, x + 24, y + 24, seed | 0x20000000u);
            q->blendMode = i % 7;
            quads.push_back(std::move(q));
        }
        for (auto& q : quads) {
            q->Queue();
        }
        Tolm::Graphics* graphics = Tolm::System::GetGraphics();
        graphics->Render();
        int w = 0;
        int h = 0;
        EXPECT_TRUE(graphics->GetDevice()->ReadPixels(graphics->GetDevice()->GetBackBuffer(), &pixels, &w, &h));
        EXPECT_EQ(w, kWidth);
    }
    Tolm::System::Destroy();
    platform::GraphicsBackends().Lend(nullptr);
    Tolm::SetLogPath(previousLog.c_str());
    return pixels;
}

TEST(SubmitTest, EarlySubmitsDrawTheSamePixelsAsOneSubmitAFrame) {
    std::vector<uint32_t> once = DrawManyBatches(0);
    std::vector<uint32_t> early = DrawManyBatches(platform::kGlBatchesPerSubmit);
    std::vector<uint32_t> often = DrawManyBatches(5);
    ASSERT_FALSE(once.empty());
    // The quads really overlap and blend: the picture is far from one colour.
    std::vector<uint32_t> colours;
    for (int y = 0; y < 160; y += 4) {
        for (int x = 0; x < 160; x += 4) {
            colours.push_back(once[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)]);
        }
    }
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 100);
    EXPECT_TRUE(early == once);
    EXPECT_TRUE(often == once);
}

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

class SubmitMemoryTest : public EngineFixture {};

// Mesa's software rasteriser keeps the scenes it was handed while it rasters them and lets go of what a scene
// held (the textures it drew among it) only when it takes that scene again; scenes piled up by frames that run
// ahead would keep a deleted texture's storage for good.
TEST_F(SubmitMemoryTest, ADeletedTextureIsFreedOnceTheNextFrameIsDrawn) {
#ifdef VESKARO_SANITIZED
    GTEST_SKIP() << "the sanitizer owns the allocator: mallinfo2 reads nothing";
#endif
    std::vector<uint32_t> texels(1024u * 512u, 0x406080u);
    const std::string path = dir_ / "big.bmp";
    testsupport::WriteFileBytes(path, gfxtest::MakeBmp24(1024, 512, texels));
    auto texture = std::make_unique<Tolm::Texture>();
    ASSERT_TRUE(texture->Load(path.c_str()));
    QuadItem plain(0, 0, 1024, 768, 0xFF000000u);
    for (int frame = 0; frame < 40; ++frame) {
        QuadItem sprite(0, 0, 1024, 768, 0xFFFFFFFFu, texture.get());
        sprite.Queue();
        Render();
    }
    const size_t drawn = HeapInUse();
    texture.reset();
    plain.Queue();
    Render();
    MainPixels();
    // The texture's 2 MB of texels, less whatever else came and went.
    EXPECT_GT(static_cast<double>(drawn) - static_cast<double>(HeapInUse()), 1.5 * 1024 * 1024);
}

}  // namespace
