// DirectionFromBits: the move vector of the four direction bits.
#include "framework/controller/ControlBits.h"

namespace {

// Turns the four direction bits into a move vector by matching each single direction and each
// diagonal, with y growing downwards. This factor is the square root of one half, which gives
// diagonals the same length of 1 as straight moves.
constexpr float kDiagonal = 0.70710677f;

}  // namespace

Tolm::Vec2 DirectionFromBits(ControlBits bits) {
    // The mask drops the weapon bits, so Main with Left, 0x09, becomes 0x08 and still matches.
    switch (bits & kDirectionMask) {
        case BitMask(kBitLeft):
            return {-1.0f, 0.0f};
        case BitMask(kBitUp):
            return {0.0f, -1.0f};
        case BitMask(kBitRight):
            return {1.0f, 0.0f};
        case BitMask(kBitDown):
            return {0.0f, 1.0f};
        case BitMask(kBitLeft) | BitMask(kBitUp):
            return {-kDiagonal, -kDiagonal};
        case BitMask(kBitRight) | BitMask(kBitUp):
            return {kDiagonal, -kDiagonal};
        case BitMask(kBitLeft) | BitMask(kBitDown):
            return {-kDiagonal, kDiagonal};
        case BitMask(kBitRight) | BitMask(kBitDown):
            return {kDiagonal, kDiagonal};
        default:
            return {0.0f, 0.0f};
    }
}
