// ControlBits: the game's seven control bits (three weapon slots, four directions) and their direction vector.
#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

// One bit per control; a controller keeps this frame's set and the previous frame's.
using ControlBits = uint8_t;

enum ControlBit : int {
    kBitMain = 0,
    kBitSide = 1,
    kBitPod = 2,
    kBitLeft = 3,
    kBitUp = 4,
    kBitRight = 5,
    kBitDown = 6,
};

inline constexpr int kControlBitCount = 7;
inline constexpr int kButtonBitCount = 3;  // Main, Side, Pod
inline constexpr int kFirstDirectionBit = kBitLeft;
inline constexpr ControlBits kDirectionMask = 0x78;  // bits 3 to 6

inline constexpr ControlBits BitMask(int bit) {
    return static_cast<ControlBits>(1u << bit);
}

// The unit vector of the direction bits; opposite directions and three or four bits give (0, 0).
Tolm::Vec2 DirectionFromBits(ControlBits bits);
