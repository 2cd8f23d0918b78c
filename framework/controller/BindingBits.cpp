// Bindings to control bits: keys, pad axes (any value but 0 counts) and key combinations.
#include "framework/controller/BindingBits.h"

#include "framework/controller/InputSource.h"

namespace {

// The side an axis value points to: negative gives low, positive high; reversed swaps them.
ControlBits AxisBits(float value, bool reversed, int low, int high) {
    // There is no threshold here, so even a tiny value sets a bit; the dead zone is handed to the
    // pad by Config::Apply. On the x axis -0.5 gives kBitLeft, or kBitRight when reversed.
    if (value < 0.0f) {
        return BitMask(reversed ? high : low);
    }
    if (value > 0.0f) {
        return BitMask(reversed ? low : high);
    }
    return 0;
}

ControlBits TargetBits(const ConcurrentKey& combination) {
    ControlBits bits = 0;
    for (uint8_t target : combination.targets) {
        // Unused slots hold 255, and shifting by that much would be undefined; only bits that fit
        // into ControlBits pass.
        if (target < 8) {
            bits |= BitMask(target);
        }
    }
    return bits;
}

}  // namespace

// Keys and axes are joined with OR, so a key for left and a stick pushed right set both bits,
// which DirectionFromBits turns into no movement.
ControlBits DirectionBits(const ControllerConfig& record, const InputSource& input, int pad, int mode) {
    ControlBits bits = 0;
    for (int bit = kFirstDirectionBit; bit < kControlBitCount; ++bit) {
        if (input.GetKey(record.keys[bit], mode)) {
            bits |= BitMask(bit);
        }
    }
    if (input.HasPad(pad)) {
        bits |= AxisBits(input.GetPadAxis(pad, record.axisX, mode), record.reverseX, kBitLeft, kBitRight);
        bits |= AxisBits(input.GetPadAxis(pad, record.axisY, mode), record.reverseY, kBitUp, kBitDown);
    }
    return bits;
}

ControlBits ButtonBits(const ControllerConfig& record, const InputSource& input, int pad, int mode) {
    const bool hasPad = input.HasPad(pad);
    ControlBits bits = 0;
    for (int bit = 0; bit < kButtonBitCount; ++bit) {
        if (input.GetKey(record.keys[bit], mode) || (hasPad && input.GetPadButton(pad, record.padButtons[bit], mode))) {
            bits |= BitMask(bit);
        }
    }
    // Combinations only add bits, and they may add directions: targets Main and Left give 0x09.
    for (const ConcurrentKey& combination : record.keyCombinations) {
        if (input.GetKey(combination.key, mode)) {
            bits |= TargetBits(combination);
        }
    }
    if (hasPad) {
        for (const ConcurrentKey& combination : record.padCombinations) {
            if (input.GetPadButton(pad, combination.key, mode)) {
                bits |= TargetBits(combination);
            }
        }
    }
    return bits;
}
