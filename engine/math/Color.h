// Color: one packed 0xAARRGGBB word (in memory blue, green, red, alpha), with a clamped setter and blends.
#pragma once

#include <cstdint>

namespace Tolm {

struct Color {
    uint32_t argb = 0;

    constexpr Color() = default;
    constexpr explicit Color(uint32_t word) : argb(word) {}
    // Each channel clamped to 0..255.
    static Color FromRGBA(int red, int green, int blue, int alpha = 255);

    int Red() const { return static_cast<int>((argb >> 16) & 0xFF); }
    int Green() const { return static_cast<int>((argb >> 8) & 0xFF); }
    int Blue() const { return static_cast<int>(argb & 0xFF); }
    int Alpha() const { return static_cast<int>(argb >> 24); }

    // Each value clamped to 0..255 into its byte; returns the stored alpha.
    int Set(int red, int green, int blue, int alpha);
    // Alpha clamped to 0..255, the colour kept.
    void SetAlpha(int alpha);

    friend bool operator==(Color a, Color b) { return a.argb == b.argb; }
};

inline constexpr Color kColorWhite{0xFFFFFFFFu};
inline constexpr Color kColorBlack{0xFF000000u};

// Per channel a + trunc(t x (b - a)), wrapped to 8 bits: a plain blend for t in [0, 1].
Color LerpColor(Color a, Color b, float t);
// Per channel a x b / 255: one colour tinting another.
Color MultiplyColor(Color a, Color b);

}  // namespace Tolm
