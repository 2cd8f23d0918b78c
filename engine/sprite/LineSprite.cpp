// Polyline bands: normals, Catmull-Rom divisions, and the ring arc built on them.
#include "engine/sprite/LineSprite.h"

#include "engine/graphics/Texture.h"
#include "engine/math/Angle.h"
#include "engine/math/Color.h"
#include "engine/math/Numbers.h"
#include "engine/sprite/Piece.h"

namespace Tolm {

namespace {

// Lengths below 0.0001 count as none. Compared squared: FastSqrt(0) is 2^-10, so a
// root taken first would never fall below the limit and a reversal would collapse the band.
constexpr float kShortSquared = 0.0001f * 0.0001f;

float Lerp(float a, float b, float t) {
    return a + t * (b - a);
}

}  // namespace

LineSprite::LineSprite(int points, int divisions)
    : points_(points < 0 ? 0 : points), divisions_(divisions < 1 ? 1 : divisions) {
    // A band needs two points; fewer leave the strip empty and the sprite draws nothing.
    size_t segments = points_ >= 2 ? static_cast<size_t>(points_ - 1) : 0;
    DrawVertex blank{};
    blank.color = 0xFFFFFFFFu;
    // Each segment owns divisions_ + 1 rows of two vertices, so an inner point is stored twice: 3
    // points with 4 divisions give 2 x 5 x 2 = 20 vertices. The doubled row lets each segment have
    // its own texture rectangle within one strip.
    vertices_.assign(segments * static_cast<size_t>(divisions_ + 1) * 2, blank);
}

void LineSprite::SetSegmentUV(int segment, const Rect& r) {
    TextureInterface* texture = GetTexture();
    if (texture == nullptr || segment < 0 || segment >= points_ - 1) {
        return;
    }
    float w = texture->GetWidth();
    float h = texture->GetHeight();
    if (!(w > 0.0f && h > 0.0f)) {
        return;
    }
    // Only the segment's end rows are written; FillDivisions derives the rows between at the next
    // draw. The rectangle's x runs across the band and its y along it: on a 64 x 64 texture, (0,
    // 0)-(16, 32) gives u from 0 to 0.25 and v from 0 to 0.5.
    DrawVertex* first = Row(segment, 0);
    DrawVertex* last = Row(segment, divisions_);
    first[0].u = last[0].u = r.x0 / w;
    first[1].u = last[1].u = r.x1 / w;
    first[0].v = first[1].v = r.y0 / h;
    last[0].v = last[1].v = r.y1 / h;
}

void LineSprite::SetPiece(const Piece* piece, TextureInterface* texture) {
    piece_ = piece;
    SetTexture(texture);
    SetPieceIndex(0);
}

void LineSprite::SetPieceIndex(int i) {
    for (int s = 0; s < points_ - 1; ++s) {
        SetSegmentPiece(s, i);
    }
}

void LineSprite::SetSegmentPiece(int segment, int i) {
    if (piece_ != nullptr) {
        SetSegmentUV(segment, piece_->GetRect(i));
    }
}

void LineSprite::SetPieceIndices(const int* indices) {
    for (int s = 0; s < points_ - 1; ++s) {
        SetSegmentPiece(s, indices[s]);
    }
}

void LineSprite::SetPointColor(int i, uint32_t argb) {
    if (i < 0 || i >= points_ || points_ < 2) {
        return;
    }
    // A point is the first row of the segment it starts and the last row of the one it ends. Both
    // get the colour, or it would jump at the joint.
    if (i < points_ - 1) {
        DrawVertex* row = Row(i, 0);
        row[0].color = row[1].color = argb;
    }
    if (i > 0) {
        DrawVertex* row = Row(i - 1, divisions_);
        row[0].color = row[1].color = argb;
    }
}

void LineSprite::SetColor(uint32_t argb) {
    for (int i = 0; i < points_; ++i) {
        SetPointColor(i, argb);
    }
}

void LineSprite::SetPointColors(const uint32_t* colors) {
    for (int i = 0; i < points_; ++i) {
        SetPointColor(i, colors[i]);
    }
}

// Turns the direction (dx, dy) into (dy, -dx) at half the width. From (0, 0) to (10, 0) with width
// 4 the scale is about 0.2 and the normal about (0, -2). A segment that is too short gives zero,
// which makes both edges meet at the point.
Vec2 LineSprite::SegmentNormal(Vec2 a, Vec2 b) const {
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    float squared = dx * dx + dy * dy;
    if (squared < kShortSquared) {
        return {0.0f, 0.0f};
    }
    float scale = width_ * 0.5f / FastSqrt(squared);
    return {dy * scale, -dx * scale};
}

// Sums the unit directions of the two segments and turns the sum, so the normal halves the bend
// whatever the segments' lengths. Going right and then along +y with width 4, the sum is (1, 1)
// and the normal about (1.41, -1.41). Its length stays half the width, so the band narrows at
// sharp bends.
Vec2 LineSprite::JointNormal(Vec2 p, Vec2 previous, Vec2 next) const {
    auto unit = [](Vec2 d) {
        float squared = d.x * d.x + d.y * d.y;
        // A repeated point adds no direction, which leaves the other segment alone to set the
        // normal.
        if (squared == 0.0f) {
            return d;
        }
        float length = FastSqrt(squared);
        return Vec2{d.x / length, d.y / length};
    };
    Vec2 u1 = unit(p - previous);
    Vec2 u2 = unit(next - p);
    Vec2 n{u1.y + u2.y, -(u1.x + u2.x)};
    float squared = n.x * n.x + n.y * n.y;
    if (squared < kShortSquared) {
        // Turning straight back: the following segment decides.
        return SegmentNormal(p, next);
    }
    return n * (width_ * 0.5f / FastSqrt(squared));
}

void LineSprite::SetRow(DrawVertex* row, Vec2 left, Vec2 right) {
    row[0].x = left.x;
    row[0].y = left.y;
    row[1].x = right.x;
    row[1].y = right.y;
}

// Writes only the rows at the given points, the ends from their single segment and the rest from
// JointNormal; FinishAndQueue does the remaining work. The array must hold points_ entries.
void LineSprite::DrawCentre(const Vec2* p) {
    if (points_ < 2 || p == nullptr) {
        return;
    }
    int n = points_;
    Vec2 first = SegmentNormal(p[0], p[1]);
    SetRow(Row(0, 0), p[0] + first, p[0] - first);
    Vec2 last = SegmentNormal(p[n - 2], p[n - 1]);
    SetRow(Row(n - 2, divisions_), p[n - 1] + last, p[n - 1] - last);
    for (int j = 1; j <= n - 2; ++j) {
        Vec2 normal = JointNormal(p[j], p[j - 1], p[j + 1]);
        // Both copies of the joint must match, or the strip would stretch across the space between
        // them.
        SetRow(Row(j - 1, divisions_), p[j] + normal, p[j] - normal);
        SetRow(Row(j, 0), p[j] + normal, p[j] - normal);
    }
    FinishAndQueue();
}

// The edges are taken as they are, so width_ and the normals play no part. Both arrays must hold
// points_ entries.
void LineSprite::DrawEdges(const Vec2* left, const Vec2* right) {
    if (points_ < 2 || left == nullptr || right == nullptr) {
        return;
    }
    int n = points_;
    SetRow(Row(0, 0), left[0], right[0]);
    SetRow(Row(n - 2, divisions_), left[n - 1], right[n - 1]);
    for (int j = 1; j <= n - 2; ++j) {
        SetRow(Row(j - 1, divisions_), left[j], right[j]);
        SetRow(Row(j, 0), left[j], right[j]);
    }
    FinishAndQueue();
}

void LineSprite::FillDivisions() {
    if (divisions_ <= 1) {
        return;
    }
    int n = points_;
    // P(i): the row at point i; indices outside 0..n-1 take the nearest end, so two or
    // three points curve as well as four.
    auto pointRow = [&](int i) -> const DrawVertex* {
        if (i < 0) {
            i = 0;
        }
        if (i > n - 1) {
            i = n - 1;
        }
        // The last point starts no segment, so its row is the final one of the segment before it.
        return i <= n - 2 ? Row(i, 0) : Row(n - 2, divisions_);
    };
    for (int s = 0; s <= n - 2; ++s) {
        const DrawVertex* p0 = pointRow(s - 1);
        const DrawVertex* p1 = pointRow(s);
        const DrawVertex* p2 = pointRow(s + 1);
        const DrawVertex* p3 = pointRow(s + 2);
        // Colours and UVs run from this segment's first row to its own last row, so the
        // segment's texture spans all its divisions.
        const DrawVertex* start = Row(s, 0);
        const DrawVertex* end = Row(s, divisions_);
        // Rows 0 and divisions_ hold the given points and must stay untouched, since neighbouring
        // segments read them as curve controls. With 4 divisions t takes 0.25, 0.5 and 0.75.
        for (int k = 1; k < divisions_; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(divisions_);
            DrawVertex* row = Row(s, k);
            for (int side = 0; side < 2; ++side) {
                // Each edge is curved through its own four points, so the band's width can change
                // smoothly between points.
                row[side].x = CatmullRom(p0[side].x, p1[side].x, p2[side].x, p3[side].x, t);
                row[side].y = CatmullRom(p0[side].y, p1[side].y, p2[side].y, p3[side].y, t);
                row[side].u = Lerp(start[side].u, end[side].u, t);
                row[side].v = Lerp(start[side].v, end[side].v, t);
            }
            // The left vertex can speak for the whole row because SetPointColor gives both sides
            // the same colour.
            uint32_t blended = LerpColor(Color(start[0].color), Color(end[0].color), t).argb;
            row[0].color = row[1].color = blended;
        }
    }
}

void LineSprite::FinishAndQueue() {
    FillDivisions();
    // This comes after the division step so that the curve is computed from unshifted points.
    // Every row is rewritten before the next draw reaches here, so the offset does not pile up.
    for (DrawVertex& v : vertices_) {
        v.x += 0.1f;
        v.y += 0.1f;
    }
    Queue();
}

bool LineSprite::IsVisible(const Rect& view) const {
    return AnyVertexInside(vertices_.data(), static_cast<int>(vertices_.size()), view);
}

void LineSprite::Draw(View&) {
    DrawStrip(vertices_.data(), static_cast<int>(vertices_.size()));
}

RingSprite::RingSprite(float firstRadius, float secondRadius, float angle, int points, int divisions)
    : LineSprite(points, divisions),
      firstRadius_(firstRadius),
      secondRadius_(secondRadius),
      angle_(angle < 0.0f ? 0.0f : (angle > kPi2 ? kPi2 : angle)) {
    // Repeats the base constructor's clamp so that both buffers hold GetPointCount() entries,
    // which DrawMatrix indexes unchecked.
    int n = points < 0 ? 0 : points;
    inner_.resize(static_cast<size_t>(n));
    outer_.resize(static_cast<size_t>(n));
}

void RingSprite::DrawMatrix(const Matrix& m) {
    int n = GetPointCount();
    if (n < 2) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last point exactly at angle_: 5 points over pi lie pi/4
        // apart. The early return for fewer than 2 points also keeps this from dividing by zero.
        float a = static_cast<float>(i) / static_cast<float>(n - 1) * angle_;
        float s = Sin(a);
        float c = Cos(a);
        // Angle 0 gives (0, r) and a quarter turn about (-r, 0). The radii are read here, so
        // SetRadii takes effect at the next call.
        inner_[i] = m.TransformPoint({-firstRadius_ * s, firstRadius_ * c});
        outer_[i] = m.TransformPoint({-secondRadius_ * s, secondRadius_ * c});
    }
    DrawEdges(inner_.data(), outer_.data());
}

}  // namespace Tolm
