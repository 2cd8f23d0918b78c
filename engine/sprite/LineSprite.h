// LineSprite: a textured band along a polyline, one strip; RingSprite bends it into an arc.
#pragma once

#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"
#include "engine/sprite/Sprite.h"

namespace Tolm {

class Piece;

class LineSprite : public Sprite {
public:
    // divisions below 1 become 1. Fewer than 2 points make a sprite that draws nothing.
    LineSprite(int points, int divisions);

    // Every segment's texture coordinates from rectangle 0 of the piece.
    void SetPiece(const Piece* piece, TextureInterface* texture);
    void SetPieceIndex(int i);
    void SetSegmentPiece(int segment, int i);
    // One index per segment (points - 1 of them).
    void SetPieceIndices(const int* indices);

    void SetColor(uint32_t argb);
    // The rows at point i (both rows at an inner point).
    void SetPointColor(int i, uint32_t argb);
    void SetPointColors(const uint32_t* colors);
    void SetWidth(float width) { width_ = width; }
    float GetWidth() const { return width_; }

    // The band around n centre points, offset by half the width along the normals; queued.
    void DrawCentre(const Vec2* centre);
    // The band between n left and n right edge points; queued.
    void DrawEdges(const Vec2* left, const Vec2* right);

    Vec2 SegmentNormal(Vec2 a, Vec2 b) const;
    Vec2 JointNormal(Vec2 p, Vec2 previous, Vec2 next) const;

    int GetPointCount() const { return points_; }
    int GetDivisions() const { return divisions_; }
    int GetVertexCount() const { return static_cast<int>(vertices_.size()); }
    const DrawVertex* Vertices() const { return vertices_.data(); }

    bool IsVisible(const Rect& view) const override;
    void Draw(View& view) override;

protected:
    // Row r (0..divisions) of segment s: its left vertex; the right one follows it.
    DrawVertex* Row(int segment, int row) { return &vertices_[(segment * (divisions_ + 1) + row) * 2]; }
    void SetRow(DrawVertex* row, Vec2 left, Vec2 right);
    void SetSegmentUV(int segment, const Rect& pixels);
    void FillDivisions();
    void FinishAndQueue();

private:
    std::vector<DrawVertex> vertices_;
    int points_;
    int divisions_;
    const Piece* piece_ = nullptr;
    float width_ = 1.0f;
};

class RingSprite : public LineSprite {
public:
    // angle is clamped to [0, 2pi]; fewer than 2 points draw nothing.
    RingSprite(float firstRadius, float secondRadius, float angle, int points, int divisions);

    // Inner arc (first radius) as the left edge, outer as the right, from the local +y axis.
    void DrawMatrix(const Matrix& m);

    void SetRadii(float firstRadius, float secondRadius) {
        firstRadius_ = firstRadius;
        secondRadius_ = secondRadius;
    }
    float GetFirstRadius() const { return firstRadius_; }
    float GetSecondRadius() const { return secondRadius_; }
    float GetAngle() const { return angle_; }

private:
    float firstRadius_;
    float secondRadius_;
    float angle_;
    std::vector<Vec2> inner_;
    std::vector<Vec2> outer_;
};

}  // namespace Tolm
