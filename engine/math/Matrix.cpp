// Matrix products, inverse and the rotation setters.
#include "engine/math/Matrix.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/math/Angle.h"
#include "engine/math/SimdPair.h"

namespace Tolm {

// The fast product reads and writes the entries as three rows of three floats, back to back.
static_assert(sizeof(Matrix) == 9 * sizeof(float), "a matrix is its nine entries");
static_assert(offsetof(Matrix, m10) == 3 * sizeof(float) && offsetof(Matrix, m20) == 6 * sizeof(float) &&
                  offsetof(Matrix, m22) == 8 * sizeof(float),
              "rows of three, row-major");

Matrix Matrix::Rotation(float a) {
    Matrix m;
    m.SetRotation(a);
    return m;
}

Matrix Matrix::Scaling(float sx, float sy) {
    Matrix m;
    m.m00 = sx;
    m.m11 = sy;
    return m;
}

Matrix Matrix::Translation(float x, float y) {
    Matrix m;
    m.SetTranslation(x, y);
    return m;
}

void Matrix::SetRotation(float a) {
    float c = Cos(a);
    float s = Sin(a);
    m00 = c;
    m01 = s;
    m10 = -s;
    m11 = c;
}

void Matrix::SetSegment(float x0, float y0, float x1, float y1) {
    SetRotation(AngleOfXY(x1 - x0, y1 - y0));
    SetTranslation(x0, y0);
}

void Matrix::Multiply(const Matrix& o) {
#if defined(__SSE2__)
    // Row i of the product is a_i0 x (row 0 of o) + a_i1 x (row 1) + a_i2 x (row 2), three columns a lane,
    // added in the order MultiplyEach adds each entry (MatrixTest.MultiplyAgreesWithEachEntry). Every
    // load comes before the first store, so o may be this; row 2 is loaded without reading past it.
    const __m128 b0 = _mm_loadu_ps(&o.m00);  // b00 b01 b02 (b10)
    const __m128 b1 = _mm_loadu_ps(&o.m10);  // b10 b11 b12 (b20)
    const __m128 b2 = _mm_movelh_ps(LoadFloatPair(&o.m20), _mm_load_ss(&o.m22));
    auto row = [&](float x, float y, float z) {
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(x), b0), _mm_mul_ps(_mm_set1_ps(y), b1)),
                          _mm_mul_ps(_mm_set1_ps(z), b2));
    };
    const __m128 r0 = row(m00, m01, m02);
    const __m128 r1 = row(m10, m11, m12);
    const __m128 r2 = row(m20, m21, m22);
    // Each store's fourth lane lands on the next row's first entry, which the next store rewrites.
    _mm_storeu_ps(&m00, r0);
    _mm_storeu_ps(&m10, r1);
    _mm_storel_pi(reinterpret_cast<__m64*>(&m20), r2);
    _mm_store_ss(&m22, _mm_movehl_ps(r2, r2));
#else
    MultiplyEach(o);
#endif
}

void Matrix::MultiplyEach(const Matrix& o) {
    const Matrix a = *this;  // o may be this
    const Matrix b = o;
    m00 = a.m00 * b.m00 + a.m01 * b.m10 + a.m02 * b.m20;
    m01 = a.m00 * b.m01 + a.m01 * b.m11 + a.m02 * b.m21;
    m02 = a.m00 * b.m02 + a.m01 * b.m12 + a.m02 * b.m22;
    m10 = a.m10 * b.m00 + a.m11 * b.m10 + a.m12 * b.m20;
    m11 = a.m10 * b.m01 + a.m11 * b.m11 + a.m12 * b.m21;
    m12 = a.m10 * b.m02 + a.m11 * b.m12 + a.m12 * b.m22;
    m20 = a.m20 * b.m00 + a.m21 * b.m10 + a.m22 * b.m20;
    m21 = a.m20 * b.m01 + a.m21 * b.m11 + a.m22 * b.m21;
    m22 = a.m20 * b.m02 + a.m21 * b.m12 + a.m22 * b.m22;
}

bool Matrix::IsIdentityProductExact() const {
#if defined(__SSE2__)
    // The nine entries as bits: m00..m10, m11..m21 and m22 alone (its spare lanes are +0, which pass).
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m00));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&m11));
    const __m128i c = _mm_castps_si128(_mm_load_ss(&m22));
    const __m128i exponent = _mm_set1_epi32(0x7F800000);
    const __m128i minusZero = _mm_set1_epi32(INT32_MIN);
    auto fails = [&](__m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi32(_mm_and_si128(v, exponent), exponent), _mm_cmpeq_epi32(v, minusZero));
    };
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(fails(a), fails(b)), fails(c))) == 0;
#else
    return IsIdentityProductExactEach();
#endif
}

bool Matrix::IsIdentityProductExactEach() const {
    for (float v : {m00, m01, m02, m10, m11, m12, m20, m21, m22}) {
        if (!std::isfinite(v) || (v == 0.0f && std::signbit(v))) {
            return false;
        }
    }
    return true;
}

bool Matrix::Inverse(Matrix* out) const {
    float det = m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
    if (det == 0.0f) {
        return false;
    }
    const Matrix a = *this;  // out may be this
    out->m00 = (a.m11 * a.m22 - a.m21 * a.m12) / det;
    out->m01 = (a.m02 * a.m21 - a.m22 * a.m01) / det;
    out->m02 = 0.0f;
    out->m10 = (a.m12 * a.m20 - a.m22 * a.m10) / det;
    out->m11 = (a.m22 * a.m00 - a.m02 * a.m20) / det;
    out->m12 = 0.0f;
    out->m20 = (a.m21 * a.m10 - a.m11 * a.m20) / det;
    out->m21 = (a.m20 * a.m01 - a.m00 * a.m21) / det;
    out->m22 = 1.0f;
    return true;
}

}  // namespace Tolm
