// Shapes: untextured outlines drawn as one line strip (debug outlines of collision and bones).
#pragma once

#include <vector>

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/DrawVertex.h"
#include "engine/math/Vec2.h"

namespace Tolm {

class Shape : public DrawItem {
public:
    explicit Shape(int count);

    void SetColor(uint32_t argb);
    int GetCount() const { return static_cast<int>(vertices_.size()); }
    const DrawVertex* Vertices() const { return vertices_.data(); }

    bool IsVisible(const Rect& view) const override;
    // Unbinds any texture: outlines are plain vertex colour.
    void Prepare(View& view) override;
    void Draw(View& view) override;

protected:
    void SetPoint(int i, float x, float y);

private:
    std::vector<DrawVertex> vertices_;
};

// Sector: centre, 16 arc points, centre.
class ShapeFan : public Shape {
public:
    ShapeFan() : Shape(18) {}
    void DrawFan(float cx, float cy, float radius, float from, float to);
};

// Dart from a start point to an end point.
class ShapeArrowLine : public Shape {
public:
    ShapeArrowLine() : Shape(5) {}
    void SetArrow(float x0, float y0, float x1, float y1);
    void DrawArrow(float x0, float y0, float x1, float y1);
};

// Pointed outline around a thick line.
class ShapeSolidLine : public Shape {
public:
    ShapeSolidLine() : Shape(7) {}
    void SetLine(float x0, float y0, float x1, float y1, float w);
    void DrawLine(float x0, float y0, float x1, float y1, float w);
};

// Circle of 16 segments; the last point is the first.
class ShapeCircle : public Shape {
public:
    ShapeCircle() : Shape(17) {}
    void DrawCircle(float cx, float cy, float r);
};

// Closed polygon of n points.
class ShapePolygon : public Shape {
public:
    explicit ShapePolygon(int n) : Shape(n < 1 ? 0 : n + 1) {}
    // The n points it was made for, closed back to the first.
    void DrawPolygon(const Vec2* points);
};

}  // namespace Tolm
