// Glyph grid of one font page.
#include "engine/font/FontPage.h"

namespace Tolm {

// Maps characters to cells of a uniform grid and works out their texture rectangles. AddCharacters
// walks a text laid out like the grid and stores column, row and width under each character's key;
// GlyphRect later turns these into pixels.
FontPage::FontPage(float cellWidth, float cellHeight, float offsetX, float offsetY)
    : cellWidth_(cellWidth), cellHeight_(cellHeight), offsetX_(offsetX), offsetY_(offsetY) {}

// The first matching entry wins; two-byte characters skip the list. A cell width of 12.5 becomes
// 12.
int FontPage::WidthOf(unsigned char b1, bool doubleByte, const FontWidthList& widths) const {
    if (!doubleByte) {
        for (const FontWidth& entry : widths) {
            if (entry.chars.find(static_cast<char>(b1)) != std::string::npos) {
                return entry.width;
            }
        }
    }
    return static_cast<int>(cellWidth_);
}

void FontPage::AddCharacters(const char* text, size_t length, const FontWidthList& widths) {
    int column = 0;
    int row = 0;
    for (size_t i = 0; i < length; ++i) {
        unsigned char b1 = static_cast<unsigned char>(text[i]);
        if (b1 == '\n') {
            ++row;
            column = 0;
            continue;
        }
        if (b1 == 0 || b1 == '\t' || b1 == '\r') {
            continue;
        }
        unsigned char b2 = 0;
        bool doubleByte = IsFontLeadByte(b1);
        if (doubleByte) {
            // A lead byte at the very end has no second byte and is dropped.
            if (i + 1 >= length) {
                break;
            }
            b2 = static_cast<unsigned char>(text[++i]);
        }
        FontGlyph glyph{column, row, WidthOf(b1, doubleByte, widths)};
        // emplace keeps a repeated character's first cell, yet the column still moves on: in
        // "ABAC", A stays at 0 and C gets 3.
        glyphs_.emplace(FontKey(b1, b2), glyph);
        ++column;
    }
}

const FontGlyph* FontPage::Find(uint16_t key) const {
    auto it = glyphs_.find(key);
    return it == glyphs_.end() ? nullptr : &it->second;
}

Rect FontPage::GlyphRect(const FontGlyph& glyph) const {
    float width = static_cast<float>(glyph.width);
    Rect r;
    // Centres the glyph in its cell: column 2, cell 16, width 10, offset 0 give 32 + 3 = 35 to 45.
    r.x0 = static_cast<float>(glyph.column) * cellWidth_ + (cellWidth_ - width) * 0.5f + offsetX_;
    r.y0 = static_cast<float>(glyph.row) * cellHeight_ + offsetY_;
    r.x1 = r.x0 + width;
    r.y1 = static_cast<float>(glyph.row + 1) * cellHeight_ + offsetY_;
    return r;
}

}  // namespace Tolm
