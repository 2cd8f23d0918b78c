// Piece-mapped quads and sub-view quads.
#include "engine/sprite/RectSprite.h"

#include <cmath>

#include "engine/graphics/DrawList.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ViewManager.h"
#include "engine/math/SimdPair.h"
#include "engine/sprite/Piece.h"
#include "engine/sprite/RectSnap.h"
#include "engine/system/System.h"

namespace Tolm {

// Draws one four-vertex strip whose UVs and size come from a piece and whose corners come from the
// draw calls. The piece setters refresh size and UVs at once, so they belong before a draw that
// depends on the size. DrawCentered goes through DrawRect to DrawCorners, which snaps the corners,
// while the matrix calls place them from size and matrix. Each path ends by queueing the sprite;
// IsVisible and Draw read the stored corners, so a later draw call replaces those of an earlier
// one.
RectSprite::RectSprite() {
    for (DrawVertex& v : vertices_) {
        v = DrawVertex{};
        v.color = 0xFFFFFFFFu;
    }
}

// Needs a piece, which both callers check. A rectangle (16, 0)-(48, 24) sets the size to 32 x 24.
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
    // Stored even without a piece, so one set later starts at this index.
    pieceIndex_ = i;
    if (piece_ != nullptr) {
        TakePieceRect();
    }
}

#if defined(__SSE2__)
namespace {

static_assert(sizeof(Vec2) == 2 * sizeof(float), "corners are read as packed x, y pairs");

// The pair (m[0], m[1]) in both halves.
inline __m128 LoadPair2(const float* m) {
    const __m128 pair = LoadFloatPair(m);
    return _mm_movelh_ps(pair, pair);
}

}  // namespace
#endif

void RectSprite::DrawMatrix(const Matrix& m) {
    PlaceMatrix(m);
    DrawList::QueueRunning(this);
}

void RectSprite::DrawAnchored(Vec2 anchor, const Matrix& world) {
    // The short path works out only the x and y columns, so a world matrix with any other third
    // column needs the full product.
    if (world.m02 != 0.0f || world.m12 != 0.0f || world.m22 != 1.0f) {
        Matrix shift;
        shift.SetTranslation(-anchor.x, -anchor.y);
        DrawMatrix(shift * world);
        return;
    }
#if defined(__SSE2__)
    // Rows as (x, y) pairs twice over, so each vector holds two corners. The anchored matrix's rows are
    // 1 x r0 + 0 x r1, 0 x r0 + 1 x r1 and (-ax x r0 + -ay x r1) + r2 (the ones fold, the zeros stay).
    const __m128 r0 = LoadPair2(&world.m00);
    const __m128 r1 = LoadPair2(&world.m10);
    const __m128 r2 = LoadPair2(&world.m20);
    const __m128 zero = _mm_setzero_ps();
    // The products with zero matter: zero times an infinity or NaN is NaN, so dropping them would
    // change the result for such input.
    const __m128 a0 = _mm_add_ps(r0, _mm_mul_ps(zero, r1));
    const __m128 a1 = _mm_add_ps(_mm_mul_ps(zero, r0), r1);
    // With scale 2, anchor (8, 8) and translation (100, 50) this row is (84, 34), which puts the
    // anchor itself on (100, 50).
    const __m128 a2 =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(-anchor.x), r0), _mm_mul_ps(_mm_set1_ps(-anchor.y), r1)), r2);
    PlaceRows(a0, a1, a2, width_, height_);
    DrawList::QueueRunning(this);
#else
    Matrix shift;
    shift.SetTranslation(-anchor.x, -anchor.y);
    Matrix m;
    // The same sums as the vector path, so a change to one has to be made in the other.
    m.m00 = 1.0f * world.m00 + 0.0f * world.m10;
    m.m01 = 1.0f * world.m01 + 0.0f * world.m11;
    m.m10 = 0.0f * world.m00 + 1.0f * world.m10;
    m.m11 = 0.0f * world.m01 + 1.0f * world.m11;
    m.m20 = shift.m20 * world.m00 + shift.m21 * world.m10 + world.m20;
    m.m21 = shift.m20 * world.m01 + shift.m21 * world.m11 + world.m21;
    DrawMatrix(m);
#endif
}

void RectSprite::DrawRect(const Rect& r) {
    Vec2 corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x0, r.y1}, {r.x1, r.y1}};
    DrawCorners(corners);
}

void RectSprite::DrawCentered(Vec2 point) {
    Rect r;
    // Flooring the half keeps the offset whole for odd sizes: width 33 spans point.x - 16 to
    // point.x + 17.
    r.x0 = point.x - std::floor(width_ * 0.5f);
    r.y0 = point.y - std::floor(height_ * 0.5f);
    r.x1 = r.x0 + width_;
    r.y1 = r.y0 + height_;
    DrawRect(r);
}

void RectSprite::DrawCorners(const Vec2 corners[4]) {
#if defined(__SSE2__)
    // The corners lie back to back, so two unaligned loads take corners 0 and 1, then 2 and 3. A
    // coordinate of 10.6 snaps to 11 - 0.1 = 10.9.
    const float* packed = &corners[0].x;
    StoreSnappedCorners(vertices_, _mm_loadu_ps(packed), _mm_loadu_ps(packed + 4));
#else
    for (int i = 0; i < 4; ++i) {
        vertices_[i].x = SnapRectCorner(corners[i].x);
        vertices_[i].y = SnapRectCorner(corners[i].y);
    }
#endif
    DrawList::QueueRunning(this);
}

bool RectSprite::IsVisible(const Rect& view) const {
#if defined(__SSE2__)
    // Corner pairs (x0, y0, x1, y1) and (x2, y2, x3, y3); with no NaN among them the lane minimum and maximum
    // are the bounds BoundsOverlap finds (a tie of zeros may differ in sign, which no comparison sees).
    __m128 first = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&vertices_[0].x)),
                                reinterpret_cast<const __m64*>(&vertices_[1].x));
    __m128 second = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&vertices_[2].x)),
                                 reinterpret_cast<const __m64*>(&vertices_[3].x));
    // The minimum and maximum instructions return their second operand when either is NaN, so such
    // corners are left to BoundsOverlap.
    if (_mm_movemask_ps(_mm_cmpunord_ps(first, second)) == 0) {
        __m128 low = _mm_min_ps(first, second);
        __m128 high = _mm_max_ps(first, second);
        // Folds the upper pair onto the lower, leaving the x bound of all four corners in lane 0
        // and the y bound in lane 1.
        low = _mm_min_ps(low, _mm_movehl_ps(low, low));
        high = _mm_max_ps(high, _mm_movehl_ps(high, high));
        const __m128 inside = _mm_and_ps(_mm_cmple_ps(low, _mm_setr_ps(view.x1, view.y1, 0.0f, 0.0f)),
                                         _mm_cmple_ps(_mm_setr_ps(view.x0, view.y0, 0.0f, 0.0f), high));
        // Only lanes 0 and 1 count, hence the mask; touching edges pass as overlap.
        return (_mm_movemask_ps(inside) & 3) == 3;
    }
#endif
    return BoundsOverlap(vertices_, 4, view);
}

void RectSprite::Draw(View&) {
    DrawStrip(vertices_, 4);
}

void SubViewSprite::SetSubView(const NameKey& name) {
    Graphics* graphics = System::GetGraphics();
    ViewManager* views = graphics != nullptr ? graphics->GetViewManager() : nullptr;
    // When any link of the look-up is null the sprite keeps its current texture.
    if (SubView* view = views != nullptr ? views->FindSubView(name) : nullptr) {
        SetTexture(view->GetRenderTexture());
    }
}

}  // namespace Tolm
