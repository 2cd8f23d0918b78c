// Line and ring sprite geometry: edges, joints, divisions, UV rows, arcs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/sprite/LineSprite.h"
#include "engine/sprite/Piece.h"

namespace {

using Tolm::DrawVertex;
using Tolm::LineSprite;
using Tolm::RingSprite;
using Tolm::Vec2;

// With one division a segment is a single quad between two points, so its edges must run straight
// and parallel to the centre line. The points go up +y, which puts the left edge at greater x.
TEST(LineSpriteTest, StraightLineEdgesLieHalfTheWidthAside) {
    LineSprite line(3, 1);
    line.SetWidth(4.0f);
    const Vec2 p[3] = {{10, 0}, {10, 10}, {10, 20}};
    line.DrawCentre(p);
    // Three points make 2 segments, and each stores its own divisions + 1 rows of two vertices: 2
    // * 2 * 2 = 8. Inner points are therefore stored twice, once as the end of a segment and once
    // as the start of the next.
    ASSERT_EQ(line.GetVertexCount(), 8);
    const DrawVertex* v = line.Vertices();
    for (int i = 0; i < 8; i += 2) {
        EXPECT_NEAR(v[i].x, 12.1f, 1e-4f);     // left edge: x + 2, then the +0.1 offset
        EXPECT_NEAR(v[i + 1].x, 8.1f, 1e-4f);  // right edge: x - 2
    }
    EXPECT_NEAR(v[0].y, 0.1f, 1e-4f);
    EXPECT_NEAR(v[7].y, 20.1f, 1e-4f);
    // The rows at the inner point are the same in both segments.
    EXPECT_EQ(v[2].x, v[4].x);
    EXPECT_EQ(v[2].y, v[4].y);
}

TEST(LineSpriteTest, ReversalTakesTheFollowingSegmentsNormal) {
    LineSprite line(3, 1);
    line.SetWidth(2.0f);
    // The first two arguments are the pair SegmentNormal gets below, and the third equals the
    // second, so the path runs back over itself. Opposite normals add up to zero and leave no
    // direction to normalise, so one segment has to supply the normal alone. Travel toward -y has
    // it at x = -1.
    Vec2 n = line.JointNormal({0, 10}, {0, 0}, {0, 0});
    Vec2 expected = line.SegmentNormal({0, 10}, {0, 0});
    EXPECT_NEAR(n.x, expected.x, 1e-4f);
    EXPECT_NEAR(n.y, expected.y, 1e-4f);
    EXPECT_NEAR(n.x, -1.0f, 1e-3f);
}

TEST(LineSpriteTest, DivisionsFollowTheCurveAndCarryColourAndUV) {
    LineSprite line(4, 4);
    line.SetWidth(2.0f);
    // Only the first point is black, so segment 0 is the one with a gradient. Halfway along it,
    // 255 * 0.5 = 127.5 is cut to 127, which is the 0x7F expected below.
    uint32_t colors[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    line.SetPointColors(colors);
    const Vec2 p[4] = {{0, 0}, {0, 40}, {40, 40}, {40, 0}};
    line.DrawCentre(p);
    const DrawVertex* v = line.Vertices();
    // Segment 0, division 2 of 4: halfway along the curve from p0 to p1, so about y 20.
    const DrawVertex* mid = &v[2 * 2];
    // The mean of the left and right vertex cancels the width and leaves the centre line, here 20
    // plus the 0.1 offset.
    EXPECT_NEAR((mid[0].y + mid[1].y) * 0.5f, 20.1f, 2.0f);
    // Colour blended halfway between black and white.
    EXPECT_EQ(mid[0].color & 0xFF, 0x7Fu);
    EXPECT_EQ(mid[0].color, mid[1].color);
}

TEST(LineSpriteTest, SegmentTextureSpansAllItsDivisions) {
    // UVs without a texture stay 0; the division rows interpolate within the segment.
    LineSprite line(3, 2);
    const Vec2 p[3] = {{0, 0}, {0, 10}, {0, 20}};
    line.DrawCentre(p);
    const DrawVertex* v = line.Vertices();
    for (int i = 0; i < line.GetVertexCount(); ++i) {
        EXPECT_EQ(v[i].v, 0.0f);
    }
}

TEST(LineSpriteTest, EachSegmentRunsItsRectangleThroughItsDivisions) {
    Tolm::RenderTexture texture;  // no device: only its size counts here
    texture.Init(64.0f, 32.0f);
    // Divided by the 64 by 32 texture, the first rectangle gives u 0 to 0.25 and v 0 to 1, the
    // second u 16/64 = 0.25 to 48/64 = 0.75 and v 0 to 16/32 = 0.5.
    const Tolm::Rect rects[2] = {{0, 0, 16, 32}, {16, 0, 48, 16}};
    Tolm::ArrayPiece piece(Tolm::NameKey("T"), rects, 2);
    LineSprite line(3, 4);
    line.SetPiece(&piece, &texture);
    line.SetSegmentPiece(1, 1);
    const Vec2 p[3] = {{0, 0}, {0, 10}, {0, 20}};
    line.DrawCentre(p);
    struct Expected {
        float u0, u1, v0, v1;  // left and right u, v at row 0 and at the last row
    };
    const Expected segments[2] = {{0.0f, 0.25f, 0.0f, 1.0f}, {0.25f, 0.75f, 0.0f, 0.5f}};
    const DrawVertex* v = line.Vertices();
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k <= 4; ++k) {
            // A segment with 4 divisions has 5 rows, so segment 1 starts at vertex 10 and its last
            // row (k = 4) at vertex 18.
            const DrawVertex* row = &v[(s * 5 + k) * 2];
            float t = static_cast<float>(k) / 4.0f;
            const Expected& e = segments[s];
            EXPECT_FLOAT_EQ(row[0].u, e.u0) << s << "/" << k;
            EXPECT_FLOAT_EQ(row[1].u, e.u1) << s << "/" << k;
            EXPECT_FLOAT_EQ(row[0].v, e.v0 + t * (e.v1 - e.v0)) << s << "/" << k;
            EXPECT_FLOAT_EQ(row[1].v, row[0].v) << s << "/" << k;
        }
    }
    // Replaces the indices of both segments at once, so segment 0 moves to the second rectangle.
    // The new UVs are read after another DrawCentre.
    const int both[2] = {1, 1};
    line.SetPieceIndices(both);
    line.DrawCentre(p);
    EXPECT_FLOAT_EQ(line.Vertices()[1].u, 0.75f);
    // Vertex 8 is the left one of row 4, the last row of segment 0.
    EXPECT_FLOAT_EQ(line.Vertices()[4 * 2].v, 0.5f);
}

TEST(LineSpriteTest, TooFewPointsDrawNothing) {
    // A line needs two points for one segment. Counts below that, negative ones included, must
    // give zero vertices, and every call below must cope with them.
    for (int points : {-1, 0, 1}) {
        SCOPED_TRACE(points);
        LineSprite line(points, 3);
        EXPECT_EQ(line.GetVertexCount(), 0);
        const Vec2 p[1] = {{5, 5}};
        line.DrawCentre(p);
        line.DrawEdges(p, p);
        line.SetColor(0xFF00FF00u);
        // For counts -1 and 0, index 0 is already out of range and has to be ignored.
        line.SetPointColor(0, 0xFF00FF00u);
        // The view contains the point (5, 5), so the answer can only come from the line having no
        // vertices.
        EXPECT_FALSE(line.IsVisible(Tolm::Rect{0, 0, 100, 100}));
    }
}

TEST(LineSpriteTest, TwoAndThreePointsCurveWithoutLeavingTheirRows) {
    for (int points : {2, 3}) {
        SCOPED_TRACE(points);
        LineSprite line(points, 5);
        std::vector<Vec2> p;
        for (int i = 0; i < points; ++i) {
            // Gives (0, 0), (10, 5) and, with three points, (20, 20): few enough that the curve
            // lacks real neighbours at one or both ends of a segment.
            p.push_back({static_cast<float>(i * 10), static_cast<float>(i * i * 5)});
        }
        line.DrawCentre(p.data());
        const DrawVertex* v = line.Vertices();
        for (int i = 0; i < line.GetVertexCount(); ++i) {
            // The limits leave a little room for the width and the offset. A NaN fails both
            // comparisons, so this also catches a curve computed from bad neighbours.
            EXPECT_GE(v[i].x, -2.0f);
            EXPECT_LE(v[i].x, static_cast<float>(points * 10));
        }
    }
}

TEST(RingSpriteTest, FullRingStartsAndEndsOnLocalPlusY) {
    RingSprite ring(10.0f, 14.0f, Tolm::kPi2, 9, 1);
    ring.DrawMatrix(Tolm::Matrix{});
    const DrawVertex* v = ring.Vertices();
    // The last row starts two vertices before the end; its first vertex is the inner one, like
    // v[0].
    int last = ring.GetVertexCount() - 2;
    EXPECT_NEAR(v[0].x, 0.1f, 1e-4f);
    EXPECT_NEAR(v[0].y, 10.1f, 1e-4f);
    EXPECT_NEAR(v[1].y, 14.1f, 1e-4f);
    // Compared without a tolerance: the ring must close exactly, although the sine of a float 2 pi
    // is not exactly 0.
    EXPECT_EQ(v[last].x, v[0].x);
    EXPECT_EQ(v[last].y, v[0].y);
    // A quarter turn on: the angle convention puts it on -x.
    EXPECT_NEAR(v[8].x, -9.9f, 1e-3f);  // point 2 of 9: row 0 of segment 2
}

TEST(RingSpriteTest, AngleIsClampedAndOnePointDrawsNothing) {
    EXPECT_EQ(RingSprite(1, 2, -1.0f, 4, 1).GetAngle(), 0.0f);
    // 9 is more than a full turn (about 6.28) and is cut to it, not wrapped round to about 2.72.
    EXPECT_EQ(RingSprite(1, 2, 9.0f, 4, 1).GetAngle(), Tolm::kPi2);
    RingSprite one(1, 2, 1.0f, 1, 1);
    one.DrawMatrix(Tolm::Matrix{});
    EXPECT_EQ(one.GetVertexCount(), 0);
}

}  // namespace
