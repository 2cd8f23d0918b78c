// RectSprite: a quad mapped from a piece rectangle; SubViewSprite shows a sub view's picture.
#pragma once

#include <cstddef>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "engine/sprite/RectSnap.h"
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
    // DrawMatrix's corners without the queueing: for a caller adding many sprites to one draw list itself.
    // Inline: such a caller places thousands a frame.
    void PlaceMatrix(const Matrix& m) { PlaceMatrix(m, width_, height_); }
    // The same for corners (0, 0) to (width, height): a caller keeping the size beside its other hot fields.
    void PlaceMatrix(const Matrix& m, float width, float height) {
#if defined(__SSE2__)
        PlaceRows(_mm_setr_ps(m.m00, m.m01, m.m00, m.m01), _mm_setr_ps(m.m10, m.m11, m.m10, m.m11),
                  _mm_setr_ps(m.m20, m.m21, m.m20, m.m21), width, height);
#else
        const Vec2 corners[4] = {m.TransformPoint({0.0f, 0.0f}), m.TransformPoint({width, 0.0f}),
                                 m.TransformPoint({0.0f, height}), m.TransformPoint({width, height})};
        for (int i = 0; i < 4; ++i) {
            vertices_[i].x = SnapRectCorner(corners[i].x);
            vertices_[i].y = SnapRectCorner(corners[i].y);
        }
#endif
    }

#if defined(__SSE2__)
    // The corners (0, 0) to (width, height) placed by the rows (r00, r01) twice, (r10, r11) twice and
    // (r20, r21) twice: each p.x * r0 + p.y * r1 + r2 as TransformPoint adds it, then snapped. The products
    // of the top pair's x (0, 0, w, w) serve the bottom pair too.
    void PlaceRows(__m128 row0, __m128 row1, __m128 row2, float width, float height) {
        PlaceRows(row0, row1, row2, _mm_setr_ps(0.0f, 0.0f, width, width), _mm_set1_ps(height));
    }
    // The same for the size as (0, 0, w, w) and h in every lane: a caller holding its rows in
    // registers (a walk over thousands of sprites) makes these from its own loads.
    void PlaceRows(__m128 row0, __m128 row1, __m128 row2, __m128 xs, __m128 height) {
        const __m128 across = _mm_mul_ps(xs, row0);
        const __m128 top = _mm_add_ps(_mm_add_ps(across, _mm_mul_ps(_mm_setzero_ps(), row1)), row2);
        const __m128 bottom = _mm_add_ps(_mm_add_ps(across, _mm_mul_ps(height, row1)), row2);
        StoreSnappedCorners(vertices_, top, bottom);
    }
#endif

    float GetWidth() const {
        return width_;
    }
    float GetHeight() const {
        return height_;
    }
    int GetPieceIndex() const {
        return pieceIndex_;
    }
    const Piece* GetPiece() const {
        return piece_;
    }
    const DrawVertex* Vertices() const {
        return vertices_;
    }
    // How far into the sprite placing and queueing it reads: up to the end of its vertices (a
    // prefetching walk over many sprites holds itself to it).
    static constexpr size_t VerticesEnd();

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

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t RectSprite::VerticesEnd() {
    return offsetof(RectSprite, vertices_) + sizeof(vertices_);
}
#pragma GCC diagnostic pop

class SubViewSprite : public RectSprite {
public:
    // Takes the render texture of the named sub view; an unknown name keeps the texture.
    void SetSubView(const NameKey& name);
};

}  // namespace Tolm
