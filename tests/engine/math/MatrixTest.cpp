// Matrix, Rect and Vec2: rotation convention, products, inverse and rectangle moves.
#include "engine/math/Matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/math/Angle.h"
#include "engine/math/Rect.h"

namespace Tolm {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
}

TEST(MatrixTest, RotationMapsDownToTheAngleDirection) {
    // An angle a points along (-sin a, cos a): 0 down, pi/2 toward -x.
    struct Case {
        float angle;
        Vec2 want;
    } cases[] = {{0.0f, {0, 1}}, {kPiHalf, {-1, 0}}, {kPi, {0, -1}}, {3 * kPiHalf, {1, 0}}, {kPi2, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ExpectNear(Matrix::Rotation(c.angle).TransformVector({0, 1}), c.want);
        ExpectNear(Vec2{0, 1}.Rotated(c.angle), c.want);
    }
}

TEST(MatrixTest, SetRotationKeepsTranslation) {
    Matrix m = Matrix::Translation(5, 7);
    m.SetRotation(kPiHalf);
    ExpectNear(m.TransformPoint({0, 1}), {4, 7});
    ExpectNear(m.TransformVector({0, 1}), {-1, 0});
}

TEST(MatrixTest, SegmentRunsLocalYFromFirstPointToSecond) {
    struct Case {
        Vec2 from, to;
    } cases[] = {{{1, 2}, {1, 12}}, {{1, 2}, {-9, 2}}, {{3, 3}, {6, -1}}, {{0, 0}, {5, 5}}};
    for (const Case& c : cases) {
        Matrix m;
        m.SetSegment(c.from.x, c.from.y, c.to.x, c.to.y);
        Vec2 d = c.to - c.from;
        float length = std::sqrt(d.x * d.x + d.y * d.y);
        ExpectNear(m.TransformPoint({0, 0}), c.from);
        // The table resolution limits the direction to about 1e-4 rad.
        Vec2 end = m.TransformPoint({0, length});
        EXPECT_NEAR(end.x, c.to.x, 2e-3f);
        EXPECT_NEAR(end.y, c.to.y, 2e-3f);
    }
}

TEST(MatrixTest, MultiplyAppliesThisFirstThenOther) {
    // Scale, then rotate a quarter turn, then move: (1, 0) -> (2, 0) -> (0, 2) -> (10, 12).
    // (0, 1) -> (0, 3) -> (-3, 0) -> (7, 10).
    Matrix m = Matrix::Scaling(2, 3);
    m.Multiply(Matrix::Rotation(kPiHalf));
    m.Multiply(Matrix::Translation(10, 10));
    ExpectNear(m.TransformPoint({1, 0}), {10, 12});
    ExpectNear(m.TransformPoint({0, 1}), {7, 10});

    Matrix self = Matrix::Translation(1, 2);
    self.Multiply(self);
    ExpectNear(self.GetTranslation(), {2, 4});
}

// The fast product against the entry-by-entry one, bit for bit: turns, mirrors, zeros of both signs,
// tiny, huge and non-finite entries, non-affine third columns, and a matrix times itself.
TEST(MatrixTest, MultiplyAgreesWithEachEntry) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f,    -0.0f,    1.0f, -1.0f, 0.5f, -3.25f, 1.0e-40f, -1.0e-40f,
                            3.0e38f, -3.0e38f, inf,  -inf,  nan,  1.0e7f, 123.456f, -0.001f};
    const int count = static_cast<int>(sizeof(values) / sizeof(values[0]));
    // A NaN entry stands for every NaN: which NaN a sum passes on depends on the operand order the
    // compiler picks for it, in either product.
    auto bits = [](const Matrix& m) {
        std::array<uint32_t, 9> out;
        std::memcpy(out.data(), &m, sizeof m);
        for (int i = 0; i < 9; ++i) {
            if (std::isnan((&m.m00)[i])) {
                out[i] = 0x7FC00000u;
            }
        }
        return out;
    };
    std::vector<Matrix> cases = {Matrix(), Matrix::Rotation(0.7f), Matrix::Scaling(-1.0f, 1.0f),
                                 Matrix::Rotation(kPiHalf) * Matrix::Translation(-5.0f, 9.0f)};
    // Every entry in turn through the value table, over a turned and moved base.
    for (int e = 0; e < 9; ++e) {
        for (int v = 0; v < count; ++v) {
            Matrix m = Matrix::Rotation(0.3f * static_cast<float>(e));
            m.SetTranslation(4.0f, -2.0f);
            (&m.m00)[e] = values[v];
            cases.push_back(m);
        }
    }
    for (const Matrix& a : cases) {
        for (const Matrix& b : cases) {
            Matrix fast = a;
            fast.Multiply(b);
            Matrix each = a;
            each.MultiplyEach(b);
            ASSERT_EQ(bits(fast), bits(each));
        }
        Matrix self = a;
        self.Multiply(self);
        Matrix selfEach = a;
        selfEach.MultiplyEach(selfEach);
        ASSERT_EQ(bits(self), bits(selfEach));
    }
}

// Every entry in turn through zeros of both signs, tiny, huge and non-finite values, against identities
// with zeros of either sign: the test passes a matrix exactly when the product keeps its bits, and
// the fast test agrees with the plain one.
TEST(MatrixTest, IdentityProductExactOnlyWhenItKeepsTheMatrix) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 1.0e-40f, -1.0e-40f, 3.0e38f, -3.0e38f, inf, -inf, nan};
    auto bits = [](const Matrix& m) {
        std::array<uint32_t, 9> out;
        std::memcpy(out.data(), &m, sizeof m);
        return out;
    };
    Matrix signedZeros;
    signedZeros.m01 = -0.0f;
    signedZeros.m10 = -0.0f;
    signedZeros.m21 = -0.0f;
    const Matrix identities[] = {Matrix(), Matrix::Rotation(0.0f), signedZeros};
    std::vector<Matrix> cases = {Matrix(), Matrix::Rotation(0.0f),
                                 Matrix::Scaling(-1.0f, 1.0f) * Matrix::Rotation(0.4f)};
    for (int e = 0; e < 9; ++e) {
        for (float v : values) {
            Matrix m = Matrix::Rotation(0.3f * static_cast<float>(e + 1));
            m.SetTranslation(4.0f, -2.0f);
            (&m.m00)[e] = v;
            cases.push_back(m);
        }
    }
    int exact = 0;
    for (const Matrix& m : cases) {
        const bool fast = m.IsIdentityProductExact();
        ASSERT_EQ(fast, m.IsIdentityProductExactEach());
        for (const Matrix& identity : identities) {
            ASSERT_EQ(identity, kIdentityMatrix);
            if (fast) {
                ASSERT_EQ(bits(identity * m), bits(m));
            }
        }
        // Only a -0 or a non-finite entry fails it.
        bool plainEntries = true;
        for (int i = 0; i < 9; ++i) {
            const float v = (&m.m00)[i];
            plainEntries = plainEntries && std::isfinite(v) && !(v == 0.0f && std::signbit(v));
        }
        EXPECT_EQ(fast, plainEntries);
        exact += fast ? 1 : 0;
    }
    // Both outcomes occur (Rotation(0) itself holds a -0).
    EXPECT_GT(exact, 0);
    EXPECT_LT(exact, static_cast<int>(cases.size()));
}

TEST(MatrixTest, InverseUndoesAffineTransform) {
    Matrix m = Matrix::Scaling(2, 0.5f) * Matrix::Rotation(1.0f) * Matrix::Translation(-3, 8);
    Matrix inv;
    ASSERT_TRUE(m.Inverse(&inv));
    Vec2 p{4.5f, -2.25f};
    ExpectNear(inv.TransformPoint(m.TransformPoint(p)), p);
    EXPECT_EQ(inv.m02, 0.0f);
    EXPECT_EQ(inv.m12, 0.0f);
    EXPECT_EQ(inv.m22, 1.0f);

    Matrix inPlace = m;
    ASSERT_TRUE(inPlace.Inverse(&inPlace));
    EXPECT_EQ(inPlace, inv);
}

TEST(MatrixTest, SingularInverseFailsAndLeavesOutUntouched) {
    const Matrix singular[] = {Matrix::Scaling(0, 1), Matrix::Scaling(1, 0) * Matrix::Translation(4, 4),
                               Matrix{1, 2, 0, 2, 4, 0, 5, 5, 1}};
    for (const Matrix& m : singular) {
        Matrix out = Matrix::Translation(9, 9);
        EXPECT_FALSE(m.Inverse(&out));
        EXPECT_EQ(out, Matrix::Translation(9, 9));
    }
}

TEST(MatrixTest, DefaultIsTheSharedIdentity) {
    EXPECT_EQ(Matrix{}, kIdentityMatrix);
    EXPECT_EQ(kIdentityMatrix.TransformPoint({3, -4}), (Vec2{3, -4}));
}

TEST(MatrixTest, ZeroVectorIsExactlyZero) {
    EXPECT_TRUE(Vec2::IsZero(0.0f, -0.0f));
    EXPECT_FALSE((Vec2{0.0f, 1e-30f}.IsZero()));
}

TEST(RectTest, MoveInsideShiftsWithoutResizing) {
    const Rect bounds{0, 0, 100, 50};
    struct Case {
        Rect inner, want;
    } cases[] = {
        {{10, 10, 20, 20}, {10, 10, 20, 20}},      // already inside
        {{-5, 10, 5, 20}, {0, 10, 10, 20}},        // past the left
        {{95, 45, 105, 55}, {90, 40, 100, 50}},    // past right and bottom
        {{-10, -10, 200, 100}, {0, 0, 210, 110}},  // larger: left and top edges win
    };
    for (const Case& c : cases) {
        Rect out;
        bounds.MoveInside(c.inner, &out);
        EXPECT_EQ(out, c.want);
        Rect aliased = c.inner;
        bounds.MoveInside(aliased, &aliased);
        EXPECT_EQ(aliased, c.want);
    }
}

TEST(RectTest, SnapTruncatesTowardZero) {
    EXPECT_EQ(SnapRect({1.9f, -1.9f, 2.5f, -0.5f}), (Rect{1, -1, 2, 0}));
}

}  // namespace
}  // namespace Tolm
