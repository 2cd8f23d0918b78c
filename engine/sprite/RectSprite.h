// RectSprite: a quad mapped from a piece rectangle; SubViewSprite shows a sub view's picture.
#pragma once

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
    void SetColor(uint32_t argb);
    // The owner sets the size when no piece gives it (sub views, backdrops).
    void SetSize(float width, float height) {
        width_ = width;
        height_ = height;
    }

    // Corners (0, 0) to (width, height) placed by the matrix.
    void DrawMatrix(const Matrix& m);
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

public:
    // DrawMatrix's corners without the queueing: for a caller adding many sprites to one draw list itself.
    // Inline: such a caller places thousands a frame.
    void PlaceMatrix(const Matrix& m) {
#if defined(__SSE2__)
        const __m128 px = _mm_setr_ps(0.0f, width_, 0.0f, width_);
        const __m128 py = _mm_setr_ps(0.0f, 0.0f, height_, height_);
        const __m128 xs = _mm_add_ps(_mm_add_ps(_mm_mul_ps(px, _mm_set1_ps(m.m00)), _mm_mul_ps(py, _mm_set1_ps(m.m10))),
                                     _mm_set1_ps(m.m20));
        const __m128 ys = _mm_add_ps(_mm_add_ps(_mm_mul_ps(px, _mm_set1_ps(m.m01)), _mm_mul_ps(py, _mm_set1_ps(m.m11))),
                                     _mm_set1_ps(m.m21));
        const __m128 first = SnapRectCorner4(_mm_unpacklo_ps(xs, ys));
        const __m128 second = SnapRectCorner4(_mm_unpackhi_ps(xs, ys));
        _mm_storel_pi(reinterpret_cast<__m64*>(&vertices_[0].x), first);
        _mm_storeh_pi(reinterpret_cast<__m64*>(&vertices_[1].x), first);
        _mm_storel_pi(reinterpret_cast<__m64*>(&vertices_[2].x), second);
        _mm_storeh_pi(reinterpret_cast<__m64*>(&vertices_[3].x), second);
#else
        const Vec2 corners[4] = {m.TransformPoint({0.0f, 0.0f}), m.TransformPoint({width_, 0.0f}),
                                 m.TransformPoint({0.0f, height_}), m.TransformPoint({width_, height_})};
        for (int i = 0; i < 4; ++i) {
            vertices_[i].x = SnapRectCorner(corners[i].x);
            vertices_[i].y = SnapRectCorner(corners[i].y);
        }
#endif
    }
};

class SubViewSprite : public RectSprite {
public:
    // Takes the render texture of the named sub view; an unknown name keeps the texture.
    void SetSubView(const NameKey& name);
};

}  // namespace Tolm
