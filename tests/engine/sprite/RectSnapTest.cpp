// The four-lane corner snap and the quad paths built on it give the bits of the one-value snap.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/sprite/RectSnap.h"
#include "engine/sprite/RectSprite.h"

namespace {

using Tolm::DrawVertex;
using Tolm::Matrix;
using Tolm::Vec2;

// Comparing bits tells -0 from 0 and lets a NaN equal itself, neither of which == on floats does.
// memcpy is the defined way to read them.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Signs, .5 boundaries and their neighbours, the edges of the int range, huge, tiny, zeros, NaN, infinities.
std::vector<float> TrickyValues() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> base = {0.0f,
                               -0.0f,
                               0.5f,
                               -0.5f,
                               1.5f,
                               -1.5f,
                               2.5f,
                               -2.5f,
                               0.1f,
                               -0.1f,
                               123.456f,
                               -123.456f,
                               1e-45f,
                               -1e-45f,
                               FLT_MIN,
                               -FLT_MIN,
                               1e-30f,
                               -1e-30f,
                               8388607.5f,
                               -8388607.5f,
                               8388608.0f,
                               -8388609.0f,
                               16777216.0f,
                               2147483392.0f,
                               -2147483392.0f,
                               2147483520.0f,
                               -2147483520.0f,
                               2147483648.0f,
                               -2147483648.0f,
                               3e9f,
                               -3e9f,
                               1e30f,
                               -1e30f,
                               FLT_MAX,
                               -FLT_MAX,
                               inf,
                               -inf,
                               std::numeric_limits<float>::quiet_NaN(),
                               -std::numeric_limits<float>::quiet_NaN()};
    std::vector<float> all;
    for (float v : base) {
        all.push_back(v);
        // The neighbours on both sides catch a rounding that is off by one step. At the ends of
        // the range they turn into other special cases: the one above FLT_MAX is infinity, the one
        // below +infinity is FLT_MAX, and a NaN stays a NaN.
        all.push_back(std::nextafter(v, inf));
        all.push_back(std::nextafter(v, -inf));
    }
    return all;
}

TEST(RectSnapTest, FourLanesMatchTheOneValueSnapBitForBit) {
    const std::vector<float> values = TrickyValues();
    for (size_t i = 0; i < values.size(); ++i) {
        // Each value in every lane, beside its neighbours in the table.
        float in[4];
        for (int lane = 0; lane < 4; ++lane) {
            // The index wraps, so over the whole loop each value visits all four lanes, next to
            // different neighbours. A lane that leaked into another, or a special case handled for
            // the whole vector at once, would show up.
            in[lane] = values[(i + lane) % values.size()];
        }
        float out[4];
        Tolm::SnapRectCorners4(in, out);
        for (int lane = 0; lane < 4; ++lane) {
            // A NaN has to match bit for bit here, as each result depends on one input only.
            EXPECT_EQ(Bits(out[lane]), Bits(Tolm::SnapRectCorner(in[lane])))
                << "lane " << lane << " value " << in[lane] << " bits " << std::hex << Bits(in[lane]);
        }
    }
}

// Where two NaNs meet in one sum, which of them comes out is the compiler's pick for plain C++ (it may swap
// the operands), so a NaN only has to stay a NaN; every other value keeps its bits.
void ExpectSameBits(float got, float want, const char* what, int corner) {
    // Only the wanted value decides the branch: if it is a number, a NaN in the result still fails
    // the comparison of bits.
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << what << " corner " << corner;
    } else {
        EXPECT_EQ(Bits(got), Bits(want)) << what << " corner " << corner << " want " << want;
    }
}

// Corners come in the order of the quad's vertices: (0, 0), (w, 0), (0, h), (w, h). The expected
// side snaps each coordinate on its own with the one-value function.
void ExpectQuadBits(const DrawVertex* quad, const Vec2 corners[4], const char* what) {
    for (int i = 0; i < 4; ++i) {
        ExpectSameBits(quad[i].x, Tolm::SnapRectCorner(corners[i].x), what, i);
        ExpectSameBits(quad[i].y, Tolm::SnapRectCorner(corners[i].y), what, i);
    }
}

// Compares the sprite's quad paths with the plain route of transforming each corner by itself and
// then snapping it. Every matrix is combined with every size, so special values meet in the
// products and sums as well as in the snap.
TEST(RectSnapTest, QuadPathsMatchPointByPointTransformAndSnap) {
    const std::vector<float> values = TrickyValues();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Matrix> matrices = {Matrix{}, Matrix::Translation(512.5f, -383.5f),
                                    Matrix::Translation(-0.5f, 0.4999999f), Matrix::Translation(3e9f, -1e30f)};
    // Rotated and scaled, with a tricky value in each slot in turn.
    for (size_t i = 0; i < values.size(); ++i) {
        Matrix m;
        m.m00 = 0.8660254f, m.m01 = 0.5f, m.m10 = -0.5f, m.m11 = 0.8660254f;
        m.m20 = values[i];
        // The shift by 7 pairs different values in x and y, so that mixing up the two axes cannot
        // go unnoticed.
        m.m21 = values[(i + 7) % values.size()];
        matrices.push_back(m);
        Matrix s;
        // Here the special values are factors. An infinite scale times a zero coordinate gives
        // NaN, so even the corner at the origin cannot be taken as just the translation.
        s.m00 = values[i];
        s.m11 = values[(i + 3) % values.size()];
        s.m01 = -1.25f;
        s.m20 = 100.25f;
        matrices.push_back(s);
    }
    // An ordinary size, an empty one, one with a half pixel, one mirrored by a negative width, and
    // one with a huge width and a NaN height.
    const float sizes[][2] = {{8, 8}, {0, 0}, {33, 17.5f}, {-4, 2.5f}, {1e30f, nan}};
    for (const auto& size : sizes) {
        for (const Matrix& m : matrices) {
            Tolm::RectSprite sprite;
            sprite.SetSize(size[0], size[1]);
            sprite.DrawMatrix(m);
            const Vec2 corners[4] = {m.TransformPoint({0.0f, 0.0f}), m.TransformPoint({size[0], 0.0f}),
                                     m.TransformPoint({0.0f, size[1]}), m.TransformPoint({size[0], size[1]})};
            ExpectQuadBits(sprite.Vertices(), corners, "DrawMatrix");
            Tolm::RectSprite placed;
            placed.SetSize(size[0], size[1]);
            // PlaceMatrix must give the same vertices as DrawMatrix but leave the sprite out of
            // the draw queue, which is checked below.
            placed.PlaceMatrix(m);
            ExpectQuadBits(placed.Vertices(), corners, "PlaceMatrix");
            EXPECT_FALSE(placed.IsQueued());
        }
    }
    for (size_t i = 0; i < values.size(); ++i) {
        Vec2 corners[4];
        for (int c = 0; c < 4; ++c) {
            // The four corners take eight consecutive table values, x and y in turn; over the loop
            // each value reaches every coordinate of every corner.
            corners[c] = {values[(i + 2 * c) % values.size()], values[(i + 2 * c + 1) % values.size()]};
        }
        Tolm::RectSprite sprite;
        sprite.DrawCorners(corners);
        ExpectQuadBits(sprite.Vertices(), corners, "DrawCorners");
    }
}

}  // namespace

namespace {

// The bounds test as std::fmin and std::fmax give it.
bool LibraryBoundsOverlap(const DrawVertex* v, int count, const Tolm::Rect& view) {
    // Needs at least one vertex. fmin and fmax return the other operand when one is NaN, so NaN
    // coordinates drop out unless an axis has nothing else; then the comparisons are false and
    // nothing overlaps.
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::fmin(x0, v[i].x);
        x1 = std::fmax(x1, v[i].x);
        y0 = std::fmin(y0, v[i].y);
        y1 = std::fmax(y1, v[i].y);
    }
    // The comparisons include equality, so a box that only touches the view overlaps it. For
    // example, bounds that start at x 100 still meet a view that ends at 100.
    return x0 <= view.x1 && view.x0 <= x1 && y0 <= view.y1 && view.y0 <= y1;
}

TEST(RectSnapTest, BoundsOverlapAnswersAsTheLibraryMinMaxWithNaNsAndZeros) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {nan, -nan, -inf, -1.0f, -0.0f, 0.0f, 0.1f, 50.0f, 100.0f, 100.5f, inf};
    // Besides a plain view there are a single point made of signed zeros, the whole plane, one
    // with NaN edges that nothing overlaps, one with swapped edges that only a box reaching across
    // both can meet, and the point to which a corner at 0 snaps.
    const Tolm::Rect views[] = {{0, 0, 100, 100},   {-0.0f, -0.0f, 0.0f, 0.0f}, {-inf, -inf, inf, inf},
                                {nan, 0, 100, nan}, {100, 100, 0, 0},           {-0.1f, -0.1f, -0.1f, -0.1f}};
    // A fixed seed makes every run test the same sequence, so the round number in a failure
    // message is enough to find the case again.
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // Takes the upper bits because the low bits of such a generator repeat after short
        // periods. The unsigned multiplication wraps by definition.
        return values[(seed >> 16) % (sizeof values / sizeof values[0])];
    };
    for (int round = 0; round < 20000; ++round) {
        DrawVertex quad[4];
        for (DrawVertex& v : quad) {
            v.x = next();
            v.y = next();
        }
        // Runs through 1, 2, 3 and 4 vertices; those past the count are filled too and must not
        // influence the answer.
        const int count = 1 + round % 4;
        // The rect sprite's own test of its snapped corners.
        const Vec2 corners[4] = {
            {quad[0].x, quad[0].y}, {quad[1].x, quad[1].y}, {quad[2].x, quad[2].y}, {quad[3].x, quad[3].y}};
        Tolm::RectSprite sprite;
        sprite.DrawCorners(corners);
        for (const Tolm::Rect& view : views) {
            EXPECT_EQ(Tolm::BoundsOverlap(quad, count, view), LibraryBoundsOverlap(quad, count, view)) << round;
            // The expected answer uses the sprite's own vertices, not the quad, because
            // DrawCorners snaps: a corner at 100.5 ends up at 100.9, outside a view that ends at
            // 100.
            EXPECT_EQ(sprite.IsVisible(view), LibraryBoundsOverlap(sprite.Vertices(), 4, view)) << round;
        }
    }
}

}  // namespace
