// Font: a bitmap font read from a font definition file, its glyph pages and texture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/font/FontPage.h"
#include "engine/math/Rect.h"

namespace Tolm {

class Node;
class Texture;

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the definition file and loads its texture; false (with a "×" line) when
    // the file, its "Header", its "Tex" or the texture cannot be had.
    bool Load(const char* path);

    // The definition alone, without a device: pages, widths, sizes. texPath receives
    // "Tex", transKey the "Trans" colour (0 when absent). path only names the file in the log.
    bool ReadDefinition(const Node& root, const char* path, std::string* texPath, uint32_t* transKey);

    // The glyph's rectangle in texture pixels from the first page holding it, else
    // (0, 0, default width, line height).
    Rect GetGlyph(unsigned char b1, unsigned char b2) const;
    // The glyph's width from the first page holding it, else the default width.
    float GetAdvance(unsigned char b1, unsigned char b2) const;

    float GetDefaultWidth() const { return defaultWidth_; }
    float GetLineHeight() const { return lineHeight_; }
    Texture* GetTexture() const { return texture_.get(); }
    size_t PageCount() const { return pages_.size(); }

    // Resources pass the device reset on to the texture.
    void OnDeviceLost();
    bool OnDeviceReset();

private:
    const FontGlyph* FindGlyph(unsigned char b1, unsigned char b2, const FontPage** page) const;

    std::unique_ptr<Texture> texture_;
    std::vector<std::unique_ptr<FontPage>> pages_;
    float defaultWidth_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace Tolm
