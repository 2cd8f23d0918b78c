// Text measurement, layout and per-character quads of a font sprite.
#include "engine/font/FontSprite.h"

#include <cmath>

#include "engine/font/Font.h"
#include "engine/font/FontPage.h"
#include "engine/graphics/Texture.h"

namespace Tolm {

// Turns a byte string into positioned glyph rectangles and draws a four-vertex strip for each.
// Layout sets the origin from the box, the alignment and the size GetExtent measures; Walk then
// moves a pen from that origin for both Draw and GetCaretRect, so the caret falls where drawing
// puts the pen. Neither of them calls Layout, so a changed text or box keeps the old origin until
// it runs. Without a font nothing is measured or drawn.
FontSprite::FontSprite(const Font* font) : font_(font) {
    if (font_ != nullptr) {
        SetTexture(font_->GetTexture());
    }
}

template <class Glyph>
Vec2 FontSprite::Walk(size_t limit, Glyph glyph) const {
    Vec2 pen = origin_;
    if (font_ == nullptr) {
        return pen;
    }
    size_t end = limit < text_.size() ? limit : text_.size();
    for (size_t i = 0; i < end; ++i) {
        unsigned char b1 = static_cast<unsigned char>(text_[i]);
        unsigned char b2 = 0;
        if (IsFontLeadByte(b1)) {
            // Tested against the whole text, not end: a limit of 1 on a two-byte character still
            // takes both bytes and leaves the pen after it.
            if (i + 1 >= text_.size()) {
                break;  // a lead byte with nothing after it ends the text
            }
            b2 = static_cast<unsigned char>(text_[++i]);
        } else if (b1 == '\n') {
            pen.y += font_->GetLineHeight();
            pen.x = origin_.x;
            continue;
        } else if (b1 == 0 || b1 == '\t' || b1 == '\r') {
            continue;
        }
        Rect r = font_->GetGlyph(b1, b2);
        glyph(pen.x, pen.y, r);
        pen.x += r.x1 - r.x0;
    }
    return pen;
}

// Repeats Walk's byte rules with advances in place of rectangles; change both together, or centred
// and right-aligned text drifts from its anchor.
void FontSprite::GetExtent(float* width, float* height) const {
    *width = 0.0f;
    *height = 0.0f;
    if (text_.empty() || font_ == nullptr) {
        return;
    }
    float line = 0.0f;
    float widest = 0.0f;
    // Counts the line being filled, so a text ending in LF measures one line more.
    int lines = 1;
    for (size_t i = 0; i < text_.size(); ++i) {
        unsigned char b1 = static_cast<unsigned char>(text_[i]);
        if (IsFontLeadByte(b1)) {
            if (i + 1 >= text_.size()) {
                break;
            }
            line += font_->GetAdvance(b1, static_cast<unsigned char>(text_[++i]));
        } else if (b1 == '\n') {
            widest = std::fmax(widest, line);
            line = 0.0f;
            ++lines;
        } else if (b1 != 0 && b1 != '\t' && b1 != '\r') {
            line += font_->GetAdvance(b1, 0);
        }
    }
    *width = std::fmax(widest, line);
    *height = static_cast<float>(lines) * font_->GetLineHeight();
}

void FontSprite::Layout() {
    // A difference on either axis makes it a box; the extent is then the box's own corner, not the
    // text's.
    if (box_.x0 != box_.x1 || box_.y0 != box_.y1) {
        origin_ = {std::trunc(box_.x0), std::trunc(box_.y0)};
        extent_ = {std::trunc(box_.x1), std::trunc(box_.y1)};
        return;
    }
    float w = 0.0f, h = 0.0f;
    GetExtent(&w, &h);
    float x = box_.x0;
    float y = box_.y0;
    int column = alignment_ % 3;
    int row = alignment_ / 3;
    // With alignment 5 (column 2, row 1), text 40 wide and 20 high at point (100, 50) starts at
    // (60, 40). A value out of range acts as 0.
    if (alignment_ >= 0 && alignment_ <= 8) {
        if (column == 1) {
            x = box_.x0 - w / 2.0f;
        } else if (column == 2) {
            x = box_.x1 - w;
        }
        if (row == 1) {
            y = box_.y0 - h / 2.0f;
        } else if (row == 2) {
            y = box_.y1 - h;
        }
    }
    origin_ = {x, y};
    extent_ = {x + w, y + h};
}

Rect FontSprite::GetCaretRect(int n) const {
    size_t limit = n > 0 ? static_cast<size_t>(n) : 0;
    Vec2 pen = Walk(limit, [](float, float, const Rect&) {});
    Rect space = font_ ? font_->GetGlyph(' ', 0) : Rect{};
    return Rect{pen.x, pen.y, pen.x + (space.x1 - space.x0), pen.y + (space.y1 - space.y0)};
}

void FontSprite::GlyphQuad(float x, float y, const Rect& r, DrawVertex quad[4]) const {
    float w = r.x1 - r.x0;
    float h = r.y1 - r.y0;
    const Vec2 corners[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = matrix_.TransformPoint(corners[i]);
        quad[i] = DrawVertex{};
        // Rounds to the nearest whole pixel, then adds 0.1: 10.4 becomes 10.1 and 10.6 becomes
        // 11.1.
        quad[i].x = std::floor(p.x + 0.5f) + 0.1f;
        quad[i].y = std::floor(p.y + 0.5f) + 0.1f;
        quad[i].color = color_;
    }
    SetQuadUV(quad, r);
}

void FontSprite::Draw(View&) {
    Walk(text_.size(), [this](float x, float y, const Rect& r) {
        DrawVertex quad[4];
        GlyphQuad(x, y, r, quad);
        DrawStrip(quad, 4);
    });
}

}  // namespace Tolm
