// The matrices bones make every frame: local transforms and affine products, written out.
#pragma once

#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vec2.h"

// out = local x b, where local is affine (as every MakeLocalMatrix result is): for an affine b
// the entries of Matrix::Multiply without its zero terms (so the same values), else Multiply.
inline void ComposeLocal(const Tolm::Matrix& local, const Tolm::Matrix& b, Tolm::Matrix* out) {
    if (b.m02 != 0.0f || b.m12 != 0.0f || b.m22 != 1.0f) {
        *out = local * b;
        return;
    }
    const Tolm::Matrix& a = local;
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

// out = a x b for any a: ComposeLocal when a is affine, else Matrix::Multiply.
inline void ComposeAffine(const Tolm::Matrix& a, const Tolm::Matrix& b, Tolm::Matrix* out) {
    if (a.m02 != 0.0f || a.m12 != 0.0f || a.m22 != 1.0f) {
        *out = a * b;
        return;
    }
    ComposeLocal(a, b, out);
}

// Scale, then rotation, then translation, written out: the products with the zero entries
// of the three factors add nothing, so the values are those of multiplying.
inline void MakeLocalMatrix(Tolm::Vec2 pos, float rot, Tolm::Vec2 scale, Tolm::Matrix* out) {
    *out = Tolm::Matrix();
    out->m00 = scale.x;
    out->m11 = scale.y;
    if (rot != 0.0f) {
        float c;
        float s;
        Tolm::CosSin(rot, &c, &s);
        out->m00 = scale.x * c;
        out->m01 = scale.x * s;
        out->m10 = scale.y * -s;
        out->m11 = scale.y * c;
    }
    out->SetTranslation(pos.x, pos.y);
}
