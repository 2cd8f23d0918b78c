// Color setters and blends.
#include "engine/math/Color.h"

#include <algorithm>

namespace Tolm {

namespace {

uint32_t Channel(int value) {
    return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

// trunc(t x d) as an int; a product beyond the int range saturates and NaN gives 0.
int TruncatedStep(float t, int d) {
    float p = t * static_cast<float>(d);
    if (!(p > -2147483648.0f)) {
        return p < 0.0f ? INT32_MIN : 0;
    }
    if (p >= 2147483648.0f) {
        return INT32_MAX;
    }
    return static_cast<int>(p);
}

int LerpChannel(int a, int b, float t) {
    // Wraps like a byte store: outside [0, 1] the channels wrap rather than clamp.
    uint32_t sum = static_cast<uint32_t>(a) + static_cast<uint32_t>(TruncatedStep(t, b - a));
    return static_cast<int>(sum & 0xFF);
}

}  // namespace

Color Color::FromRGBA(int red, int green, int blue, int alpha) {
    Color c;
    c.Set(red, green, blue, alpha);
    return c;
}

int Color::Set(int red, int green, int blue, int alpha) {
    argb = Channel(alpha) << 24 | Channel(red) << 16 | Channel(green) << 8 | Channel(blue);
    return Alpha();
}

void Color::SetAlpha(int alpha) {
    argb = (argb & 0x00FFFFFFu) | Channel(alpha) << 24;
}

Color LerpColor(Color a, Color b, float t) {
    return Color::FromRGBA(LerpChannel(a.Red(), b.Red(), t), LerpChannel(a.Green(), b.Green(), t),
                           LerpChannel(a.Blue(), b.Blue(), t), LerpChannel(a.Alpha(), b.Alpha(), t));
}

Color MultiplyColor(Color a, Color b) {
    return Color::FromRGBA(a.Red() * b.Red() / 255, a.Green() * b.Green() / 255, a.Blue() * b.Blue() / 255,
                           a.Alpha() * b.Alpha() / 255);
}

}  // namespace Tolm
