// Headless render fixture: the engine on the offscreen driver, draws read back as pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/WindowDesc.h"
#include "support/TempDir.h"

namespace rendertest {

constexpr int kWidth = 256;
constexpr int kHeight = 128;

// A 24-bit BMP of width x height from 0xRRGGBB pixels, top row first.
inline std::string MakeBmp(int width, int height, const std::vector<uint32_t>& rgb) {
    int rowBytes = (width * 3 + 3) & ~3;
    int dataBytes = rowBytes * height;
    std::string out(54 + dataBytes, '\0');
    auto put32 = [&out](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out[at + i] = static_cast<char>(v >> (8 * i));
        }
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, static_cast<uint32_t>(out.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    out[26] = 1;
    out[28] = 24;
    put32(34, static_cast<uint32_t>(dataBytes));
    for (int y = 0; y < height; ++y) {
        size_t row = 54 + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            uint32_t c = rgb[static_cast<size_t>(y * width + x)];
            out[row + x * 3 + 0] = static_cast<char>(c & 0xFF);
            out[row + x * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
            out[row + x * 3 + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    }
    return out;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tolm::SetLogPath((dir_ / "Log.txt").c_str());
        Tolm::WindowDesc desc;
        desc.title = "render test";
        desc.width = kWidth;
        desc.height = kHeight;
        ASSERT_TRUE(Tolm::System::Create(&desc)) << testsupport::ReadFileBytes(dir_ / "Log.txt");
        graphics_ = Tolm::System::GetGraphics();
        ASSERT_NE(graphics_, nullptr);
    }
    void TearDown() override {
        Tolm::System::Destroy();
        Tolm::SetLogPath("Log.txt");
    }

    // Draws what is queued and reads the main view back, top row first.
    void Render() {
        graphics_->Render();
        int w = 0, h = 0;
        pixels_.clear();
        ASSERT_TRUE(graphics_->GetDevice()->ReadPixels(graphics_->GetDevice()->GetBackBuffer(), &pixels_, &w, &h));
        ASSERT_EQ(w, kWidth);
        ASSERT_EQ(h, kHeight);
        if (const char* dump = std::getenv("VESKARO_RENDER_DUMP")) {
            // A PPM of the picture, for looking at a failing case.
            std::string ppm = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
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
        testsupport::WriteFileBytes(path, MakeBmp(width, height, rgb));
        return path;
    }

    testsupport::TempDir dir_;
    Tolm::Graphics* graphics_ = nullptr;
    std::vector<uint32_t> pixels_;
};

}  // namespace rendertest
