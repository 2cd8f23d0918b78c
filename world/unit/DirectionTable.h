// DirectionTable: the facing names "Left" (0) and "Right" (1) that map points and mission events use.
#pragma once

#include <cstdint>

#include "engine/core/NameKey.h"

inline constexpr int32_t kFacingLeft = 0;
inline constexpr int32_t kFacingRight = 1;

// 0 for "Left", 1 for "Right", the fallback for any other name.
int32_t LookUpDirection(const Tolm::NameKey& name, int32_t fallback);
