// Headless render fixture for sprites and text: the engine on the GL device, the main view read back as pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace rendertest {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class RenderTest : public gfxtest::EngineFixture {
protected:
    // Draws what is queued and reads the main view back, top row first.
    void Render() {
        EngineFixture::Render();
        pixels_ = MainPixels();
        ASSERT_EQ(pixels_.size(), static_cast<size_t>(kWidth) * kHeight);
        if (const char* dump = std::getenv("VESKARO_RENDER_DUMP")) {
            // A PPM of the picture, for looking at a failing case.
            std::string ppm = "P6\n" + std::to_string(kWidth) + " " + std::to_string(kHeight) + "\n255\n";
            for (uint32_t c : pixels_) {
                ppm += static_cast<char>((c >> 16) & 0xFF);
                ppm += static_cast<char>((c >> 8) & 0xFF);
                ppm += static_cast<char>(c & 0xFF);
            }
            testsupport::WriteFileBytes(dump, ppm);
        }
    }
    // 0xRRGGBB of the pixel (alpha dropped).
    uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFFu; }
    bool Lit(int x, int y) const { return At(x, y) != 0; }
    // Lit pixels in [x0, x1) x [y0, y1).
    int CountLit(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += Lit(x, y) ? 1 : 0;
            }
        }
        return n;
    }
    // A texture fixture file in the test folder.
    std::string WriteBmp(const std::string& name, int width, int height, const std::vector<uint32_t>& rgb) {
        std::string path = dir_ / name;
        testsupport::WriteFileBytes(path, gfxtest::MakeBmp24(width, height, rgb));
        return path;
    }

    std::vector<uint32_t> pixels_;
};

}  // namespace rendertest
