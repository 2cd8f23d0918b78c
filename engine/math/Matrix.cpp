// Matrix products, inverse and the rotation setters.
#include "engine/math/Matrix.h"

#include "engine/math/Angle.h"

namespace Tolm {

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
