// The bone matrix helpers: the affine product against the full one, and a rect bone's one-step anchored draw
// against composing the anchor shift with the world and placing by it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/sprite/RectSprite.h"
#include "framework/spriteframe/SpriteFrameMatrix.h"

namespace {

using Tolm::Matrix;
using Tolm::Vec2;

uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// NaN stays NaN (which of two NaNs a sum gives is the compiler's pick); a zero may differ in sign only where
// the full product adds a zero term; all else bit for bit.
void ExpectSame(float got, float want, const char* what) {
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << what;
    } else if (want == 0.0f) {
        EXPECT_EQ(got, 0.0f) << what;
    } else {
        EXPECT_EQ(Bits(got), Bits(want)) << what << " want " << want << " got " << got;
    }
}

TEST(SpriteFrameMatrix, AffineProductGivesTheFullProductsEntries) {
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.8660254f, -0.5f, 1.5f, 16.25f, -383.5f, 3e9f, -1e-30f, 1e30f};
    const size_t n = sizeof values / sizeof values[0];
    for (size_t i = 0; i < n; ++i) {
        Matrix local;
        MakeLocalMatrix({values[i], values[(i + 1) % n]}, values[(i + 2) % n], {values[(i + 3) % n], 0.75f}, &local);
        Matrix b;
        b.m00 = values[(i + 4) % n], b.m01 = values[(i + 5) % n], b.m10 = values[(i + 6) % n];
        b.m11 = values[(i + 7) % n], b.m20 = values[(i + 8) % n], b.m21 = values[(i + 9) % n];
        const Matrix want = local * b;
        Matrix got;
        ComposeLocal(local, b, &got);
        const float* w = &want.m00;
        const float* g = &got.m00;
        for (int k = 0; k < 9; ++k) {
            ExpectSame(g[k], w[k], "entry");
        }
        // Written over its own operand it gives the same.
        Matrix self = b;
        ComposeLocal(local, self, &self);
        EXPECT_EQ(0, std::memcmp(&self, &got, sizeof got)) << i;
    }
    // A projective b takes the full product.
    Matrix p = Matrix::Rotation(0.3f);
    p.m12 = 0.25f;
    Matrix local = Matrix::Translation(3.0f, -2.0f);
    Matrix got;
    ComposeLocal(local, p, &got);
    const Matrix want = local * p;
    EXPECT_EQ(0, std::memcmp(&want, &got, sizeof got));
}

// The two-step way: the shift by -anchor composed with the world, then the quad placed by it.
void DrawTwoSteps(Tolm::RectSprite* sprite, Vec2 anchor, const Matrix& world) {
    Matrix shift;
    shift.SetTranslation(-anchor.x, -anchor.y);
    Matrix m;
    ComposeLocal(shift, world, &m);
    sprite->DrawMatrix(m);
}

TEST(SpriteFrameAnchoredDraw, MatchesComposeThenPlaceBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f,   -0.0f,   0.5f, -0.5f,  1.0f, -1.0f, 0.8660254f,
                            16.25f, -383.5f, 3e9f, -1e30f, inf,  -inf,  nan};
    const size_t n = sizeof values / sizeof values[0];
    std::vector<Matrix> worlds;
    for (size_t i = 0; i < n; ++i) {
        Matrix m;
        m.m00 = 0.8660254f, m.m01 = 0.5f, m.m10 = -0.5f, m.m11 = 0.8660254f;
        m.m20 = values[i];
        m.m21 = values[(i + 5) % n];
        worlds.push_back(m);
        Matrix s;
        s.m00 = values[i];
        s.m01 = values[(i + 3) % n];
        s.m10 = -1.25f;
        s.m11 = values[(i + 9) % n];
        s.m20 = 100.25f;
        s.m21 = -7.5f;
        worlds.push_back(s);
    }
    // A projective world takes the full product.
    Matrix projective = Matrix::Rotation(0.3f);
    projective.m02 = 0.001f;
    projective.m22 = 2.0f;
    worlds.push_back(projective);
    const Vec2 anchors[] = {{0.0f, 0.0f}, {16.0f, 16.0f}, {-3.5f, 0.25f}, {inf, 2.0f}, {1.0f, nan}};
    const Vec2 sizes[] = {{16.0f, 16.0f}, {0.0f, 0.0f}, {33.0f, 17.5f}, {-4.0f, 1e30f}};
    for (const Matrix& world : worlds) {
        for (Vec2 anchor : anchors) {
            for (Vec2 size : sizes) {
                Tolm::RectSprite fused;
                Tolm::RectSprite steps;
                fused.SetSize(size.x, size.y);
                steps.SetSize(size.x, size.y);
                fused.DrawAnchored(anchor, world);
                DrawTwoSteps(&steps, anchor, world);
                for (int c = 0; c < 4; ++c) {
                    const float got[2] = {fused.Vertices()[c].x, fused.Vertices()[c].y};
                    const float want[2] = {steps.Vertices()[c].x, steps.Vertices()[c].y};
                    for (int k = 0; k < 2; ++k) {
                        // Which of two NaNs comes out of a sum is the compiler's pick: a NaN only stays a NaN.
                        if (std::isnan(want[k])) {
                            EXPECT_TRUE(std::isnan(got[k])) << "corner " << c;
                        } else {
                            EXPECT_EQ(Bits(got[k]), Bits(want[k]))
                                << "corner " << c << " anchor " << anchor.x << "," << anchor.y << " world " << world.m00
                                << " " << world.m01 << " " << world.m10 << " " << world.m11 << " " << world.m20 << " "
                                << world.m21;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
