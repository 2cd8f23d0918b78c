// The matrix product bones use every frame, written out for affine matrices.
#pragma once

#include "engine/math/Matrix.h"

// out = a x b. For two affine matrices the entries of Matrix::Multiply without its zero
// terms (so the same values); anything else goes through Matrix::Multiply.
inline void ComposeAffine(const Tolm::Matrix& a, const Tolm::Matrix& b, Tolm::Matrix* out) {
    if (b.m02 != 0.0f || b.m12 != 0.0f || b.m22 != 1.0f || a.m02 != 0.0f || a.m12 != 0.0f || a.m22 != 1.0f) {
        *out = a * b;
        return;
    }
    out->m00 = a.m00 * b.m00 + a.m01 * b.m10;
    out->m01 = a.m00 * b.m01 + a.m01 * b.m11;
    out->m02 = 0.0f;
    out->m10 = a.m10 * b.m00 + a.m11 * b.m10;
    out->m11 = a.m10 * b.m01 + a.m11 * b.m11;
    out->m12 = 0.0f;
    out->m20 = a.m20 * b.m00 + a.m21 * b.m10 + b.m20;
    out->m21 = a.m20 * b.m01 + a.m21 * b.m11 + b.m21;
    out->m22 = 1.0f;
}
