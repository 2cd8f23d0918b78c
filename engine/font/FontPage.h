// One glyph page of a font: characters laid on a grid of equal cells in the font texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace Tolm {

// A lead byte of a two-byte character as fonts read it (0x81-0x9F, 0xE0-0xFF).
inline bool IsFontLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || c >= 0xE0;
}

// Glyph key: first byte * 256 + second byte; a single-byte character has 0 second.
inline uint16_t FontKey(unsigned char b1, unsigned char b2) {
    return static_cast<uint16_t>(b1 << 8 | b2);
}

// Widths of single-byte characters: the first entry holding a byte decides.
struct FontWidth {
    int width = 0;
    std::string chars;
};
using FontWidthList = std::vector<FontWidth>;

struct FontGlyph {
    // Kept wider than a byte: a long row or a tall page must not wrap onto other cells.
    int column = 0;
    int row = 0;
    int width = 0;
};

class FontPage {
public:
    FontPage(float cellWidth, float cellHeight, float offsetX, float offsetY);

    // Lays text on the grid from column 0, row 0: LF starts a row, bytes 0, 9 and 13
    // take no cell, a two-byte character takes one. A key met twice keeps its first cell.
    // A lead byte with nothing after it ends the text.
    void AddCharacters(const char* text, size_t length, const FontWidthList& widths);

    const FontGlyph* Find(uint16_t key) const;
    // Centred in its cell horizontally, filling it vertically.
    Rect GlyphRect(const FontGlyph& glyph) const;

    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }
    size_t GlyphCount() const { return glyphs_.size(); }

private:
    int WidthOf(unsigned char b1, bool doubleByte, const FontWidthList& widths) const;

    std::map<uint16_t, FontGlyph> glyphs_;
    float cellWidth_;
    float cellHeight_;
    float offsetX_;
    float offsetY_;
};

}  // namespace Tolm
