// The matrices bones make every frame: local transforms and affine products, written out.
#pragma once

#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/math/SimdPair.h"
#include "engine/math/Vec2.h"

// out = local x b, where local is affine (as every MakeLocalMatrix result is): for an affine b
// the entries of Matrix::Multiply without its zero terms (so the same values), else Multiply.
// out may be either operand.
inline void ComposeLocal(const Tolm::Matrix& local, const Tolm::Matrix& b, Tolm::Matrix* out) {
    if (b.m02 != 0.0f || b.m12 != 0.0f || b.m22 != 1.0f) {
        *out = local * b;
        return;
    }
    const Tolm::Matrix& a = local;
#if defined(__SSE2__)
    // Rows 0 and 1 side by side: (a00, a00, a10, a10) x (b00, b01, b00, b01) + (a01, a01, a11, a11) x
    // (b10, b11, b10, b11); row 2 the same with a20, a21, then b's translation added last.
    auto pair = [](const float* p) { return Tolm::LoadFloatPair(p); };
    const __m128 b0 = _mm_movelh_ps(pair(&b.m00), pair(&b.m00));
    const __m128 b1 = _mm_movelh_ps(pair(&b.m10), pair(&b.m10));
    const __m128 b2 = pair(&b.m20);
    const __m128 a01 = _mm_movelh_ps(pair(&a.m00), pair(&a.m10));  // a00, a01, a10, a11
    const __m128 a2 = pair(&a.m20);                                // a20, a21
    const __m128 rows = _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(a01, a01, _MM_SHUFFLE(2, 2, 0, 0)), b0),
                                   _mm_mul_ps(_mm_shuffle_ps(a01, a01, _MM_SHUFFLE(3, 3, 1, 1)), b1));
    const __m128 last = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(a2, a2, _MM_SHUFFLE(0, 0, 0, 0)), b0),
                                              _mm_mul_ps(_mm_shuffle_ps(a2, a2, _MM_SHUFFLE(1, 1, 1, 1)), b1)),
                                   b2);
    _mm_storel_pi(reinterpret_cast<__m64*>(&out->m00), rows);
    out->m02 = 0.0f;
    _mm_storeh_pi(reinterpret_cast<__m64*>(&out->m10), rows);
    out->m12 = 0.0f;
    _mm_storel_pi(reinterpret_cast<__m64*>(&out->m20), last);
    out->m22 = 1.0f;
#else
    const float m00 = a.m00 * b.m00 + a.m01 * b.m10;
    const float m01 = a.m00 * b.m01 + a.m01 * b.m11;
    const float m10 = a.m10 * b.m00 + a.m11 * b.m10;
    const float m11 = a.m10 * b.m01 + a.m11 * b.m11;
    const float m20 = a.m20 * b.m00 + a.m21 * b.m10 + b.m20;
    const float m21 = a.m20 * b.m01 + a.m21 * b.m11 + b.m21;
    out->m00 = m00;
    out->m01 = m01;
    out->m02 = 0.0f;
    out->m10 = m10;
    out->m11 = m11;
    out->m12 = 0.0f;
    out->m20 = m20;
    out->m21 = m21;
    out->m22 = 1.0f;
#endif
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
