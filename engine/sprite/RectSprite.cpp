// Piece-mapped quads and sub-view quads.
#include "engine/sprite/RectSprite.h"

#include <cmath>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/ViewManager.h"
#include "engine/sprite/Piece.h"
#include "engine/system/System.h"

namespace Tolm {

RectSprite::RectSprite() {
    for (DrawVertex& v : vertices_) {
        v = DrawVertex{};
        v.color = 0xFFFFFFFFu;
    }
}

void RectSprite::TakePieceRect() {
    Rect r = piece_->GetRect(pieceIndex_);
    width_ = r.x1 - r.x0;
    height_ = r.y1 - r.y0;
    SetQuadUV(vertices_, r);
}

void RectSprite::SetPiece(const Piece* piece, TextureInterface* texture) {
    piece_ = piece;
    SetTexture(texture);
    if (piece_ != nullptr) {
        TakePieceRect();
    }
}

void RectSprite::SetPieceIndex(int i) {
    if (i == pieceIndex_) {
        return;
    }
    pieceIndex_ = i;
    if (piece_ != nullptr) {
        TakePieceRect();
    }
}

void RectSprite::SetColor(uint32_t argb) {
    for (DrawVertex& v : vertices_) {
        v.color = argb;
    }
}

void RectSprite::DrawMatrix(const Matrix& m) {
    Vec2 corners[4] = {m.TransformPoint({0.0f, 0.0f}), m.TransformPoint({width_, 0.0f}),
                       m.TransformPoint({0.0f, height_}), m.TransformPoint({width_, height_})};
    DrawCorners(corners);
}

void RectSprite::DrawRect(const Rect& r) {
    Vec2 corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x0, r.y1}, {r.x1, r.y1}};
    DrawCorners(corners);
}

void RectSprite::DrawCentered(Vec2 point) {
    Rect r;
    r.x0 = point.x - std::floor(width_ * 0.5f);
    r.y0 = point.y - std::floor(height_ * 0.5f);
    r.x1 = r.x0 + width_;
    r.y1 = r.y0 + height_;
    DrawRect(r);
}

void RectSprite::DrawCorners(const Vec2 corners[4]) {
    for (int i = 0; i < 4; ++i) {
        vertices_[i].x = SnapRectCorner(corners[i].x);
        vertices_[i].y = SnapRectCorner(corners[i].y);
    }
    Queue();
}

bool RectSprite::IsVisible(const Rect& view) const {
    return BoundsOverlap(vertices_, 4, view);
}

void RectSprite::Draw(View&) {
    DrawStrip(vertices_, 4);
}

void SubViewSprite::SetSubView(const NameKey& name) {
    Graphics* graphics = System::GetGraphics();
    ViewManager* views = graphics != nullptr ? graphics->GetViewManager() : nullptr;
    if (SubView* view = views != nullptr ? views->FindSubView(name) : nullptr) {
        SetTexture(view->GetRenderTexture());
    }
}

}  // namespace Tolm
