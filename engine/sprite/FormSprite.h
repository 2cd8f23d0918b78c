// FormSprite: a nine-slice frame whose borders keep their pixel size; LightSprite: the view's light.
#pragma once

#include "engine/math/Matrix.h"
#include "engine/sprite/Sprite.h"

namespace Tolm {

class FormPiece;

class FormSprite : public Sprite {
public:
    static constexpr int kQuads = 9;
    static constexpr int kVertices = kQuads * 4;

    FormSprite();

    // Quad i takes the UVs of the piece's rectangle i.
    void SetPiece(const FormPiece* piece, TextureInterface* texture);
    void SetColor(uint32_t argb);
    void SetSize(float width, float height) {
        width_ = width;
        height_ = height;
    }
    // Border widths in pixels: left, top, right, bottom.
    void SetBorders(float left, float top, float right, float bottom);

    // Lays the nine quads in (0, 0)-(width, height), places them by the matrix, moves
    // every vertex by -0.1 and queues.
    void DrawMatrix(const Matrix& m);
    // The untransformed corners of the nine quads, row by row.
    void Layout();
    // Moves every vertex by -0.1 (no rounding: borders keep their fractions) and queues.
    void SnapAndQueue();

    const DrawVertex* Vertices() const { return vertices_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }

    bool IsVisible(const Rect& view) const override;
    void Draw(View& view) override;

private:
    void SetPieceUV();

    DrawVertex vertices_[kVertices];
    const FormPiece* piece_ = nullptr;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float left_ = 0.0f;
    float top_ = 0.0f;
    float right_ = 0.0f;
    float bottom_ = 0.0f;
};

// A quad over the whole view showing the light texture of the view being drawn.
class LightSprite : public Sprite {
public:
    void SetColor(uint32_t argb) { color_ = argb; }
    uint32_t GetColor() const { return color_; }

    void Prepare(View& view) override;
    void Draw(View& view) override;

private:
    uint32_t color_ = 0xFFFFFFFFu;
};

}  // namespace Tolm
