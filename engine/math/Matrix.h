// Matrix: the 2D affine transform, row-major 3x3, used with row vectors (p' = p x M).
#pragma once

#include "engine/math/Vec2.h"

namespace Tolm {

struct Matrix {
    // Identity by default; the translation lives in (m20, m21).
    float m00 = 1.0f, m01 = 0.0f, m02 = 0.0f;
    float m10 = 0.0f, m11 = 1.0f, m12 = 0.0f;
    float m20 = 0.0f, m21 = 0.0f, m22 = 1.0f;

    // Fresh affine transforms.
    static Matrix Rotation(float a);
    static Matrix Scaling(float sx, float sy);
    static Matrix Translation(float x, float y);

    // Rotation part only (translation and the third column unchanged): maps (0, 1) to (-sin a, cos a).
    void SetRotation(float a);
    // Rotation toward (x1, y1) seen from (x0, y0), translation (x0, y0): local +y runs along the segment.
    void SetSegment(float x0, float y0, float x1, float y1);
    void SetTranslation(float x, float y) {
        m20 = x;
        m21 = y;
    }
    Vec2 GetTranslation() const { return {m20, m21}; }

    // this = this x other: this transform first, then other.
    void Multiply(const Matrix& other);
    // Multiply entry by entry: the plain reference the fast product is held to.
    void MultiplyEach(const Matrix& other);
    // True when identity x this comes out as this, bit for bit, whatever the signs of the identity's
    // zeros (any matrix == kIdentityMatrix): every entry finite and none -0, so each zero product the sum
    // takes in leaves it as it was. Callers holding an identity factor skip the product then
    // (MatrixTest.IdentityProductExactOnlyWhenItKeepsTheMatrix).
    bool IsIdentityProductExact() const;
    // The same, entry by entry: the plain reference.
    bool IsIdentityProductExactEach() const;
    // The inverse into out; false (out untouched) when the determinant is 0. out may be this.
    bool Inverse(Matrix* out) const;

    Vec2 TransformPoint(Vec2 p) const { return {p.x * m00 + p.y * m10 + m20, p.x * m01 + p.y * m11 + m21}; }
    Vec2 TransformVector(Vec2 v) const { return {v.x * m00 + v.y * m10, v.x * m01 + v.y * m11}; }

    friend bool operator==(const Matrix& a, const Matrix& b) = default;
};

// The shared identity.
inline constexpr Matrix kIdentityMatrix{};

// a x b as a new matrix (a first, then b).
inline Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix m = a;
    m.Multiply(b);
    return m;
}

}  // namespace Tolm
