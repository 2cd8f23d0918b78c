// AttackMath: the per-frame sums of flying attacks, giving the engine's own results with fewer table reads and roots.
//
// Invariants (guarded by AttackFlight.FastRotationMatchesTheMatrixOne and
// AttackFlight.DiveTestMatchesTheSquareRootOne):
// - FaceAngle gives the same matrix entries as Matrix::SetRotation for every angle (CosSin reads the
//   table entries Cos and Sin reach; other angles take the plain path).
// - AtLeast answers FastSqrt(lengthSq) >= bound, taking the square root only near the bound.
#pragma once

#include "engine/math/Angle.h"
#include "engine/math/Matrix.h"
#include "engine/math/Numbers.h"

namespace attackmath {

// Matrix::SetRotation (a) from the CosSin of a.
inline void FaceCosSin(Tolm::Matrix& m, float c, float s) {
    m.m00 = c;
    m.m01 = s;
    m.m10 = -s;
    m.m11 = c;
}
// Matrix::SetRotation (a), inline.
inline void FaceAngle(Tolm::Matrix& m, float a) {
    float c = 0.0f;
    float s = 0.0f;
    Tolm::CosSin(a, &c, &s);
    FaceCosSin(m, c, s);
}

// FastSqrt (lengthSq) >= bound. FastSqrt is within a few units in the last place of the true root
// once its argument is 1 or more, so squares clearly apart decide without it.
inline bool AtLeast(float lengthSq, float bound) {
    if (bound <= 0.0f) {
        return lengthSq >= 0.0f && Tolm::FastSqrt(lengthSq) >= bound;
    }
    const float boundSq = bound * bound;
    if (boundSq >= 1.0f && lengthSq >= 1.0f) {
        if (lengthSq > boundSq * 1.001f) {
            return true;
        }
        if (lengthSq < boundSq * 0.999f) {
            return false;
        }
    }
    return Tolm::FastSqrt(lengthSq) >= bound;
}

}  // namespace attackmath
