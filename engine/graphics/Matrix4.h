// Matrix4: the device's 4x4 transform, row-major, used with row vectors (p' = p x M).
#pragma once

namespace Tolm {

struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return Matrix4{}; }

    // a x b: a's transform first, then b's.
    static Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
        Matrix4 r;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                r.m[i][j] =
                    a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
            }
        }
        return r;
    }

    // The point (x, y, 0, 1) through the matrix, divided by w.
    void TransformPoint(float x, float y, float* outX, float* outY) const {
        float w = x * m[0][3] + y * m[1][3] + m[3][3];
        *outX = (x * m[0][0] + y * m[1][0] + m[3][0]) / w;
        *outY = (x * m[0][1] + y * m[1][1] + m[3][1]) / w;
    }

    const float* Data() const { return &m[0][0]; }

    friend bool operator==(const Matrix4& a, const Matrix4& b) {
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (a.m[i][j] != b.m[i][j]) {
                    return false;
                }
            }
        }
        return true;
    }
};

}  // namespace Tolm
