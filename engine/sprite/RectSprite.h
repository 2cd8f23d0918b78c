// RectSprite: a quad mapped from a piece rectangle; SubViewSprite shows a sub view's picture.
#pragma once

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "engine/sprite/Sprite.h"

namespace Tolm {

class Piece;

class RectSprite : public Sprite {
public:
    RectSprite();

    // Size and UVs come from the piece's rectangle at the current index.
    void SetPiece(const Piece* piece, TextureInterface* texture);
    // Nothing when i is the current index.
    void SetPieceIndex(int i);
    void SetColor(uint32_t argb) {
        for (DrawVertex& v : vertices_) {
            v.color = argb;
        }
    }
    // The owner sets the size when no piece gives it (sub views, backdrops).
    void SetSize(float width, float height) {
        width_ = width;
        height_ = height;
    }

    // Corners (0, 0) to (width, height) placed by the matrix.
    void DrawMatrix(const Matrix& m);
    // DrawMatrix of the translation by -anchor times world, in one step: the same float
    // operations as forming that product (folded as for an affine world) and placing by it.
    void DrawAnchored(Vec2 anchor, const Matrix& world);
    void DrawRect(const Rect& r);
    // Centred on the point, the half size floored.
    void DrawCentered(Vec2 point);
    // Snaps the four corners (top-left, top-right, bottom-left, bottom-right) and queues.
    void DrawCorners(const Vec2 corners[4]);

    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    int GetPieceIndex() const { return pieceIndex_; }
    const Piece* GetPiece() const { return piece_; }
    const DrawVertex* Vertices() const { return vertices_; }

    bool IsVisible(const Rect& view) const override;
    void Draw(View& view) override;

private:
    void TakePieceRect();

    DrawVertex vertices_[4];
    const Piece* piece_ = nullptr;
    float width_ = 0.0f;
    float height_ = 0.0f;
    int pieceIndex_ = 0;
};

class SubViewSprite : public RectSprite {
public:
    // Takes the render texture of the named sub view; an unknown name keeps the texture.
    void SetSubView(const NameKey& name);
};

}  // namespace Tolm
