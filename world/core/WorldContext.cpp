// WorldContext: the window's size and cursor clip, with the game's own size when there is no window.
#include "world/core/WorldContext.h"

#include "engine/system/Window.h"

namespace {
constexpr float kGameWidth = 1024.0f;
constexpr float kGameHeight = 768.0f;
}  // namespace

float WorldContext::GetWindowWidth() const {
    return window != nullptr ? window->GetWidth() : kGameWidth;
}

float WorldContext::GetWindowHeight() const {
    return window != nullptr ? window->GetHeight() : kGameHeight;
}

void WorldContext::SetClipCursor(bool clip) const {
    if (window != nullptr) {
        window->SetClipCursor(clip);
    }
}
