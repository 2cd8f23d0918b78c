// Nine-slice frames and the view-filling light quad.
#include "engine/sprite/FormSprite.h"

#include "engine/graphics/View.h"
#include "engine/sprite/Piece.h"

namespace Tolm {

// Keeps thirty-six vertices as nine separate four-vertex strips. The piece and colour setters
// write only UVs and colours, while Layout writes only positions, so the two sides can be set in
// either order. DrawMatrix lays out, transforms and queues, so size and borders must be set before
// it; Draw then emits whatever the array holds. LightSprite keeps just a colour and builds its
// quad from the view passed to Draw, relying on the texture Prepare binds.
FormSprite::FormSprite() {
    for (DrawVertex& v : vertices_) {
        v = DrawVertex{};
        v.color = 0xFFFFFFFFu;
    }
}

void FormSprite::SetPiece(const FormPiece* piece, TextureInterface* texture) {
    piece_ = piece;
    SetTexture(texture);
    SetPieceUV();
}

void FormSprite::SetPieceUV() {
    // With either one missing the old UVs stay until SetPiece is called with both.
    if (piece_ == nullptr || GetTexture() == nullptr) {
        return;
    }
    for (int i = 0; i < kQuads; ++i) {
        SetQuadUV(&vertices_[i * 4], piece_->GetRect(i));
    }
}

void FormSprite::SetColor(uint32_t argb) {
    SetVertexColors(vertices_, kVertices, argb);
}

void FormSprite::SetBorders(float left, float top, float right, float bottom) {
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

void FormSprite::Layout() {
    // Width 100 with side borders 10 and 20 gives x edges 0, 10, 80 and 100: the middle column
    // takes what the borders leave.
    const float xs[4] = {0.0f, left_, width_ - right_, width_};
    const float ys[4] = {0.0f, top_, height_ - bottom_, height_};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            DrawVertex* q = &vertices_[(r * 3 + c) * 4];
            q[0].x = xs[c], q[0].y = ys[r];
            q[1].x = xs[c + 1], q[1].y = ys[r];
            q[2].x = xs[c], q[2].y = ys[r + 1];
            q[3].x = xs[c + 1], q[3].y = ys[r + 1];
        }
    }
}

void FormSprite::DrawMatrix(const Matrix& m) {
    // Positions must be rebuilt on each call, because the loop below overwrites them; otherwise a
    // second draw would transform the first one's result.
    Layout();
    for (DrawVertex& v : vertices_) {
        Vec2 p = m.TransformPoint({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
    }
    SnapAndQueue();
}

void FormSprite::SnapAndQueue() {
    for (DrawVertex& v : vertices_) {
        v.x -= 0.1f;
        v.y -= 0.1f;
    }
    Queue();
}

bool FormSprite::IsVisible(const Rect& view) const {
    return AnyVertexInside(vertices_, kVertices, view);
}

void FormSprite::Draw(View&) {
    for (int i = 0; i < kQuads; ++i) {
        DrawStrip(&vertices_[i * 4], 4);
    }
}

void LightSprite::Prepare(View& view) {
    BindTexture(view.GetLightTexture());
}

void LightSprite::Draw(View& view) {
    float w = view.GetWidth();
    float h = view.GetHeight();
    DrawVertex quad[4] = {};
    const float xs[4] = {0.0f, w, 0.0f, w};
    const float ys[4] = {0.0f, 0.0f, h, h};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].u = (i & 1) ? 1.0f : 0.0f;
        quad[i].v = (i & 2) ? 1.0f : 0.0f;
        quad[i].color = color_;
    }
    DrawStrip(quad, 4);
}

}  // namespace Tolm
