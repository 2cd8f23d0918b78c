// Outline shapes: fan, dart, thick-line outline, circle and polygon.
#include "engine/sprite/Shape.h"

#include <cstddef>

#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
#include "engine/sprite/Sprite.h"

namespace Tolm {

// Stores a number of points fixed at construction and submits them as one connected line strip.
// Each derived shape overwrites the points through SetPoint and then calls Queue; SetArrow and
// SetLine stop before queueing, for a caller that only wants the geometry. The shapes end on the
// point they began with, so the strip closes into an outline. Vertices start opaque white, and a
// negative count gives an empty shape.
Shape::Shape(int count) {
    DrawVertex blank{};
    blank.color = 0xFFFFFFFFu;
    vertices_.assign(static_cast<size_t>(count < 0 ? 0 : count), blank);
}

void Shape::SetColor(uint32_t argb) {
    SetVertexColors(vertices_.data(), GetCount(), argb);
}

// The index is used as it is: i must lie in 0 to GetCount() - 1.
void Shape::SetPoint(int i, float x, float y) {
    vertices_[static_cast<size_t>(i)].x = x;
    vertices_[static_cast<size_t>(i)].y = y;
}

bool Shape::IsVisible(const Rect& view) const {
    return AnyVertexInside(vertices_.data(), GetCount(), view);
}

// Whatever the previous item bound would tint the outline: draw plain vertex colour.
void Shape::Prepare(View&) {
    BindTexture(nullptr);
}

void Shape::Draw(View&) {
    DrawLineStrip(vertices_.data(), GetCount());
}

void ShapeFan::DrawFan(float cx, float cy, float radius, float from, float to) {
    SetPoint(0, cx, cy);
    for (int j = 1; j <= 16; ++j) {
        // j - 1 runs from 0 to 15, so point 1 lies at from and point 16 at to. From 0 to 1.5, j =
        // 6 gives 0.5.
        float a = NormalizeAngle(from + (to - from) * static_cast<float>(j - 1) / 15.0f);
        SetPoint(j, cx - Sin(a) * radius, cy + Cos(a) * radius);
    }
    SetPoint(17, cx, cy);
    Queue();
}

void ShapeArrowLine::SetArrow(float x0, float y0, float x1, float y1) {
    float dx = x1 - x0;
    float dy = y1 - y0;
    SetPoint(0, x0, y0);
    // A tenth of the way along and a tenth of the length sideways: (0, 0) to (100, 0) gives (10,
    // 10) here and (10, -10) for point 3.
    SetPoint(1, x0 + (dx - dy) / 10.0f, y0 + (dy + dx) / 10.0f);
    SetPoint(2, x1, y1);
    SetPoint(3, x0 + (dx + dy) / 10.0f, y0 + (dy - dx) / 10.0f);
    SetPoint(4, x0, y0);
}

void ShapeArrowLine::DrawArrow(float x0, float y0, float x1, float y1) {
    SetArrow(x0, y0, x1, y1);
    Queue();
}

void ShapeSolidLine::SetLine(float x0, float y0, float x1, float y1, float w) {
    float dx = x1 - x0;
    float dy = y1 - y0;
    float length = FastSqrt(dx * dx + dy * dy);
    Vec2 d{dx, dy};
    Vec2 n{-dy, dx};
    // With equal end points d and n stay zero, so all seven points fall on that point and nothing
    // divides by zero.
    if (length > 0.0f) {
        d = d * (1.0f / length);
        n = n * (1.0f / length);
    }
    Vec2 p0{x0, y0};
    Vec2 p1{x1, y1};
    // w is half the thickness and also the length of each tip: (0, 0) to (10, 0) with w = 2 has
    // sides at y = 2 and y = -2 and tips at x = -2 and x = 12.
    const Vec2 points[7] = {p0 + n * w, p0 - d * w, p0 - n * w, p1 - n * w, p1 + d * w, p1 + n * w, p0 + n * w};
    for (int i = 0; i < 7; ++i) {
        SetPoint(i, points[i].x, points[i].y);
    }
}

void ShapeSolidLine::DrawLine(float x0, float y0, float x1, float y1, float w) {
    SetLine(x0, y0, x1, y1, w);
    Queue();
}

void ShapeCircle::DrawCircle(float cx, float cy, float r) {
    for (int j = 0; j <= 16; ++j) {
        float a = NormalizeAngle(static_cast<float>(j) / 16.0f * kPi2);
        SetPoint(j, cx - Sin(a) * r, cy + Cos(a) * r);
    }
    Queue();
}

void ShapePolygon::DrawPolygon(const Vec2* points) {
    // The last slot is kept for the closing point: a polygon made for 4 points holds 5. An empty
    // shape gives n = -1 and returns below.
    int n = GetCount() - 1;
    if (points == nullptr || n < 1) {
        return;
    }
    for (int j = 0; j < n; ++j) {
        SetPoint(j, points[j].x, points[j].y);
    }
    SetPoint(n, points[0].x, points[0].y);
    Queue();
}

}  // namespace Tolm
