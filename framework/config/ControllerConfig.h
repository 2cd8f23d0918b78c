// ControllerConfig: one controller's bindings (keyboard keys, pad buttons and axes, key combinations).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/controller/ControlBits.h"

// Menu keys, in the order of the bindings' menu key arrays.
enum MenuKey : int {
    kMenuOk = 0,
    kMenuCancel = 1,
    kMenuPause = 2,
};
inline constexpr int kMenuKeyCount = 3;

// A key name, key or button that binds nothing.
inline constexpr uint8_t kNoKey = 255;
// An unused target of a combination.
inline constexpr uint8_t kNoTarget = 0xFF;
inline constexpr int kConcurrentTargets = 4;

// Holding the key (a virtual key in a keyboard list, a pad button in a pad list) sets every target bit.
struct ConcurrentKey {
    uint8_t key = 0;
    uint8_t targets[kConcurrentTargets] = {kNoTarget, kNoTarget, kNoTarget, kNoTarget};
};

// Record i binds the keyboard (shared by every record) and pad i.
struct ControllerConfig {
    // Virtual keys for bits 0 to 6: the left, right and middle mouse buttons, then A W D S.
    uint8_t keys[kControlBitCount] = {1, 2, 4, 'A', 'W', 'D', 'S'};
    std::vector<ConcurrentKey> keyCombinations;
    uint8_t menuKeys[kMenuKeyCount] = {1, 2, 27};
    // Pad buttons for bits 0 to 2.
    uint8_t padButtons[kButtonBitCount] = {0, 1, 2};
    std::vector<ConcurrentKey> padCombinations;
    uint8_t padMenuButtons[kMenuKeyCount] = {0, 1, 8};
    int axisX = 0;  // pad axis index, 0 AXIS_X
    bool reverseX = false;
    int axisY = 1;  // 1 AXIS_Y
    bool reverseY = false;
    int deadZone = 2000;  // device units, 0 to 10000
};
