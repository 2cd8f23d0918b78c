// FontSprite: a text drawn from a bitmap font, laid out in an anchor box or around a point.
#pragma once

#include <string>

#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/sprite/Sprite.h"

namespace Tolm {

class Font;

class FontSprite : public Sprite {
public:
    // The sprite draws with the font's texture; the font is not owned.
    explicit FontSprite(const Font* font);

    // Shift-JIS bytes. Call Layout after changing the text or the box.
    void SetText(const std::string& text) { text_ = text; }
    void SetText(const char* text) { text_ = text ? text : ""; }
    const std::string& GetText() const { return text_; }
    // A box with a size places the text at its top-left; a point anchors it by the alignment.
    void SetBox(float x0, float y0, float x1, float y1) { box_ = Rect{x0, y0, x1, y1}; }
    const Rect& GetBox() const { return box_; }
    void SetAlignment(int alignment) { alignment_ = alignment; }
    int GetAlignment() const { return alignment_; }
    void SetColor(uint32_t argb) { color_ = argb; }
    uint32_t GetColor() const { return color_; }
    void SetMatrix(const Matrix& m) { matrix_ = m; }
    const Matrix& GetMatrix() const { return matrix_; }
    const Font* GetFont() const { return font_; }

    // Width of the widest line and the height of all lines; (0, 0) for no text.
    void GetExtent(float* width, float* height) const;
    // Origin and extent from the box, or from the point and alignment.
    void Layout();
    Vec2 GetOrigin() const { return origin_; }
    Vec2 GetExtentCorner() const { return extent_; }

    // Pen position after the first n bytes (left, top), sized as the space glyph (right,
    // bottom = left + width, top + height). n beyond the text stops at its end.
    Rect GetCaretRect(int n) const;

    // One quad per character; the caller queues the sprite every frame it is to be seen.
    void Draw(View& view) override;

    // The snapped, transformed corners of the glyph quad at pen (x, y) with glyph rectangle r.
    void GlyphQuad(float x, float y, const Rect& r, DrawVertex quad[4]) const;

private:
    // Calls glyph(x, y, rect) for each character of the first limit bytes, as drawn.
    template <class Glyph>
    Vec2 Walk(size_t limit, Glyph glyph) const;

    const Font* font_;
    std::string text_;
    Rect box_{};
    Vec2 origin_{};
    Vec2 extent_{};
    Matrix matrix_;
    uint32_t color_ = 0xFFFFFFFFu;
    int alignment_ = 0;
};

}  // namespace Tolm
