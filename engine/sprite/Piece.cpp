// Rectangle look-up of the four piece kinds.
#include "engine/sprite/Piece.h"

#include <climits>

namespace Tolm {

// Turns an index into a source rectangle, each kind having its own rule for an index out of range:
// a single rectangle ignores it, lists and pages clamp it, and frames answer with an empty
// rectangle. The constructors settle odd input, so the look-ups have no failure path. Page strides
// are not snapped as the base rectangle is, so later pages may start on fractions.
RectPiece::RectPiece(const NameKey& textureName, const Rect& rect) : Piece(textureName), rect_(SnapRect(rect)) {}

Rect RectPiece::GetRect(int) const {
    return rect_;
}

ArrayPiece::ArrayPiece(const NameKey& textureName, const Rect* rects, int count) : Piece(textureName) {
    if (rects != nullptr && count > 0) {
        rects_.assign(rects, rects + count);
    } else {
        rects_.push_back(Rect{});
    }
}

Rect ArrayPiece::GetRect(int index) const {
    if (index < 0) {
        return rects_[0];
    }
    int last = static_cast<int>(rects_.size()) - 1;
    return rects_[index < last ? index : last];
}

PagePiece::PagePiece(const NameKey& textureName, const Rect& rect, float strideX, float strideY, int pagesPerLine,
                     int maxPage)
    : Piece(textureName),
      rect_(SnapRect(rect)),
      strideX_(strideX),
      strideY_(strideY),
      pagesPerLine_(pagesPerLine < 1 ? 0 : pagesPerLine),
      maxPage_(maxPage < 1 ? INT_MAX : maxPage) {
    if (strideX_ == 0.0f && strideY_ == 0.0f) {
        strideX_ = rect_.x1 - rect_.x0;
        strideY_ = rect_.y1 - rect_.y0;
    }
}

Rect PagePiece::GetRect(int index) const {
    // maxPage_ is itself a page that can be shown, so a limit of 3 allows pages 0 to 3.
    int page = index < 0 ? 0 : (index < maxPage_ ? index : maxPage_);
    float dx, dy;
    if (pagesPerLine_ > 0) {
        dx = strideX_ * static_cast<float>(page % pagesPerLine_);
        dy = strideY_ * static_cast<float>(page / pagesPerLine_);
    } else {
        dx = strideX_ * static_cast<float>(page);
        dy = 0.0f;
    }
    Rect r = rect_;
    r.x0 += dx;
    r.x1 += dx;
    r.y0 += dy;
    r.y1 += dy;
    return r;
}

FormPiece::FormPiece(const NameKey& textureName) : Piece(textureName) {
    for (Rect& r : rects_) {
        r = Rect{};
    }
}

void FormPiece::SetRect(int i, const Rect& rect) {
    if (i >= 0 && i < kParts) {
        rects_[i] = SnapRect(rect);
    }
}

Rect FormPiece::GetRect(int index) const {
    if (index < 0 || index >= kParts) {
        return Rect{};
    }
    return rects_[index];
}

}  // namespace Tolm
