// The fade's ramp: a fade of length L shows L + 1 steps.
#include "framework/scene/ScreenFade.h"

#include "engine/graphics/DrawItem.h"
#include "engine/math/Rect.h"
#include "engine/system/System.h"
#include "engine/system/Window.h"

namespace {

uint32_t WithAlpha(uint32_t color, int alpha) {
    return (color & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

// The window's size, or the game's own before the window exists.
void WindowSize(float* width, float* height) {
    Tolm::Window* window = Tolm::System::GetWindow();
    *width = window != nullptr ? window->GetWidth() : 1024.0f;
    *height = window != nullptr ? window->GetHeight() : 768.0f;
}

}  // namespace

ScreenFade::ScreenFade(int priority) {
    float width = 0.0f;
    float height = 0.0f;
    WindowSize(&width, &height);
    sprite_.SetSize(width, height);
    sprite_.priority = priority;
    sprite_.modifier = Tolm::GetIdentityModifier();
    sprite_.viewMask = 1;
    sprite_.SetColor(drawColor_);
}

void ScreenFade::Start(int mode, int frames, uint32_t color) {
    color_ = color;
    mode_ = mode;
    counter_ = 0;
    length_ = frames;
}

void ScreenFade::FadeIn(int frames, uint32_t color) {
    Start(kFadeIn, frames, color);
}

void ScreenFade::FadeOut(int frames, uint32_t color) {
    Start(kFadeOut, frames, color);
}

// How far the ramp has come, 0..255. A length of 0 has no way to go: it
// shows its end at once rather than dividing by zero.
int ScreenFade::StepAlpha() const {
    float done = length_ > 0 ? static_cast<float>(counter_) / static_cast<float>(length_) : 1.0f;
    int alpha = static_cast<int>(done * 255.0f);
    return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

void ScreenFade::Update() {
    if (mode_ == kOff) {
        return;
    }
    if (mode_ == kFadeIn) {
        if (counter_ <= length_) {
            color_ = WithAlpha(color_, 255 - StepAlpha());
        }
        drawColor_ = color_;
        ++counter_;
        if (counter_ > length_) {
            counter_ = 0;
            length_ = 0;
            mode_ = kOff;
        }
    } else {
        if (counter_ <= length_) {
            drawColor_ = WithAlpha(color_, StepAlpha());
            ++counter_;
        } else {
            drawColor_ = color_;
        }
    }
    sprite_.SetColor(drawColor_);
}

void ScreenFade::Draw() {
    if (mode_ == kOff) {
        return;
    }
    float width = 0.0f;
    float height = 0.0f;
    WindowSize(&width, &height);
    sprite_.DrawRect(Tolm::Rect{-1.0f, -1.0f, width, height});
}
