// Pieces: named rectangles of a texture that sprites map onto their quads.
#pragma once

#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Rect.h"

namespace Tolm {

class Piece {
public:
    explicit Piece(const NameKey& textureName) : textureName_(textureName) {}
    virtual ~Piece() = default;

    // The source rectangle in texture pixels for an index (strip page, list entry, frame part).
    virtual Rect GetRect(int index) const = 0;

    const NameKey& GetTextureName() const { return textureName_; }

private:
    NameKey textureName_;
};

// One rectangle, whatever the index; the values are whole pixels.
class RectPiece : public Piece {
public:
    RectPiece(const NameKey& textureName, const Rect& rect);
    Rect GetRect(int index) const override;

private:
    Rect rect_;
};

// A list of rectangles as read (fractions kept); indices clamp to the list.
class ArrayPiece : public Piece {
public:
    // count below 1 keeps one empty rectangle, so every index answers.
    ArrayPiece(const NameKey& textureName, const Rect* rects, int count);
    Rect GetRect(int index) const override;
    int GetCount() const { return static_cast<int>(rects_.size()); }

private:
    std::vector<Rect> rects_;
};

// An animation strip: the base rectangle moved by the stride once per page.
class PagePiece : public Piece {
public:
    // A zero stride is the base size; pagesPerLine below 1 is one row; maxPage below 1 is no limit.
    PagePiece(const NameKey& textureName, const Rect& rect, float strideX, float strideY, int pagesPerLine,
              int maxPage);
    Rect GetRect(int index) const override;

private:
    Rect rect_;
    float strideX_;
    float strideY_;
    int pagesPerLine_;
    int maxPage_;
};

// The nine parts of a frame, in the order LT, CT, RT, LC, CC, RC, LB, CB, RB.
class FormPiece : public Piece {
public:
    static constexpr int kParts = 9;

    explicit FormPiece(const NameKey& textureName);
    // Indices outside 0..8 are ignored.
    void SetRect(int i, const Rect& rect);
    // Indices outside 0..8 give the empty rectangle.
    Rect GetRect(int index) const override;

private:
    Rect rects_[kParts];
};

}  // namespace Tolm
