// MenuColorDialog: its own frame loop over the engine, drawn above everything in screen space.
#include "framework/menu/MenuColorDialog.h"

#include <algorithm>

#include "engine/core/NameTable.h"
#include "engine/graphics/DrawItem.h"
#include "engine/input/InputMode.h"
#include "engine/system/System.h"

namespace {

// Runs a modal colour picker as a loop of its own: Pick queues the sprites, lets the pump run one
// engine frame and then reads that frame's input, until a key confirms or cancels. The colour
// being edited lives in rgb_, which HandleInput changes and Queue turns into bar lengths and a
// preview, so a change shows on the following frame. The same rectangle helpers serve drawing and
// mouse hits, which keeps the two in step. The custom colours and the next slot to fill outlast a
// Pick, while the edited colour and channel start afresh.
constexpr int kPriority = 20000;  // above the screen fade
constexpr float kPanelX = 336.0f, kPanelY = 268.0f, kPanelW = 352.0f, kPanelH = 136.0f;
constexpr float kBarX = 432.0f, kBarY = 284.0f, kBarW = 240.0f, kBarH = 16.0f, kBarStep = 24.0f;
constexpr float kSwatchX = 352.0f, kSwatchY = 372.0f, kSwatchSize = 16.0f, kSwatchStep = 20.0f;

// Bar 2 starts at y = 284 + 2 * 24 = 332 and ends at 348.
Tolm::Rect BarRect(int i) {
    float y = kBarY + kBarStep * static_cast<float>(i);
    return {kBarX, y, kBarX + kBarW, y + kBarH};
}

// The last of the 16 swatches spans x 652 to 668, inside the panel's right edge at 688.
Tolm::Rect SwatchRect(int j) {
    float x = kSwatchX + kSwatchStep * static_cast<float>(j);
    return {x, kSwatchY, x + kSwatchSize, kSwatchY + kSwatchSize};
}

bool Inside(const Tolm::Rect& r, float x, float y) {
    return Tolm::PointInRect(r.x0, r.y0, r.x1, r.y1, x, y);
}

void Place(Tolm::RectSprite& sprite, const Tolm::Rect& r, Tolm::Color color) {
    sprite.priority = kPriority;
    sprite.modifier = Tolm::GetIdentityModifier();
    sprite.viewMask = 1;
    sprite.SetSize(r.Width(), r.Height());
    sprite.SetColor(color.argb);
    sprite.DrawRect(r);
}

}  // namespace

MenuColorDialog::MenuColorDialog(const MenuEnvironment& env, std::function<bool()> pump)
    : env_(env), pump_(std::move(pump)) {
    std::fill(std::begin(custom_), std::end(custom_), Tolm::kColorBlack);
}

bool MenuColorDialog::Pick(Tolm::Color initial, Tolm::Color* chosen) {
    rgb_[0] = initial.Red();
    rgb_[1] = initial.Green();
    rgb_[2] = initial.Blue();
    channel_ = 0;
    for (;;) {
        // Queued before the pump, because the pump's frame draws what is queued and refreshes the
        // input read below.
        Queue();
        bool running = pump_ ? pump_() : Tolm::System::Update();
        if (!running) {
            return false;
        }
        int result = HandleInput(env_);
        if (result != 0) {
            // The caller's colour is written on confirm only, with alpha 255 whatever alpha the
            // initial colour had.
            if (result > 0) {
                *chosen = Tolm::Color::FromRGBA(rgb_[0], rgb_[1], rgb_[2], 255);
            }
            return result > 0;
        }
    }
}

void MenuColorDialog::KeepCustom(int slot) {
    custom_[slot] = Tolm::Color::FromRGBA(rgb_[0], rgb_[1], rgb_[2], 255);
    // Slots fill as a ring: after slot 15 comes slot 0. Keeping into a clicked slot also moves the
    // ring on from there.
    nextCustom_ = (slot + 1) % kCustomColors;
}

int MenuColorDialog::HandleInput(const MenuEnvironment& env) {
    if (env.IsMenuKey(0, Tolm::kInputPressed, false)) {
        return 1;
    }
    if (env.IsMenuKey(1, Tolm::kInputPressed, false)) {
        return -1;
    }
    if (env.IsMenuKey(2, Tolm::kInputPressed, false)) {
        KeepCustom(nextCustom_);
    }
    if (env.IsDirection(4, Tolm::kInputRepeat)) {
        // Adding 2 modulo 3 steps back by one without going negative: from red (0) to blue (2).
        channel_ = (channel_ + 2) % 3;
    } else if (env.IsDirection(6, Tolm::kInputRepeat)) {
        channel_ = (channel_ + 1) % 3;
    }
    if (env.IsDirection(3, Tolm::kInputRepeat)) {
        rgb_[channel_] = std::max(rgb_[channel_] - 1, 0);
    } else if (env.IsDirection(5, Tolm::kInputRepeat)) {
        rgb_[channel_] = std::min(rgb_[channel_] + 1, 255);
    }
    const float x = env.GetMouseX();
    const float y = env.GetMouseY();
    for (int i = 0; i < 3; ++i) {
        // Held rather than pressed, so the value follows a drag for as long as the pointer stays
        // inside the bar.
        if (env.GetMouseButton(0, Tolm::kInputHeld) && Inside(BarRect(i), x, y)) {
            channel_ = i;
            // Adding 0.5 before the cast rounds to the nearest step: x = 552 is halfway, 127.5 +
            // 0.5 = 128. The right edge gives 255.5, cut to 255.
            rgb_[i] = std::clamp(static_cast<int>((x - kBarX) / kBarW * 255.0f + 0.5f), 0, 255);
        }
    }
    for (int j = 0; j < kCustomColors; ++j) {
        if (!Inside(SwatchRect(j), x, y)) {
            continue;
        }
        if (env.GetMouseButton(0, Tolm::kInputPressed)) {
            rgb_[0] = custom_[j].Red();
            rgb_[1] = custom_[j].Green();
            rgb_[2] = custom_[j].Blue();
        } else if (env.GetMouseButton(1, Tolm::kInputPressed)) {
            KeepCustom(j);
        }
    }
    return 0;
}

void MenuColorDialog::Queue() {
    Place(panel_, {kPanelX, kPanelY, kPanelX + kPanelW, kPanelY + kPanelH}, Tolm::Color(0xFF303030u));
    Place(preview_, {kSwatchX, kBarY, kSwatchX + 64.0f, kBarY + 64.0f},
          Tolm::Color::FromRGBA(rgb_[0], rgb_[1], rgb_[2], 255));
    const Tolm::Color channelColors[3] = {Tolm::Color(0xFFFF0000u), Tolm::Color(0xFF00FF00u), Tolm::Color(0xFF0000FFu)};
    for (int i = 0; i < 3; ++i) {
        Tolm::Rect bar = BarRect(i);
        Place(bars_[i], bar, Tolm::Color(0xFF101010u));
        Tolm::Rect fill = bar;
        // A value of 51 fills 240 * 51 / 255 = 48 pixels; a value of 0 leaves no width and its
        // fill is not queued.
        fill.x1 = bar.x0 + kBarW * static_cast<float>(rgb_[i]) / 255.0f;
        if (fill.x1 > fill.x0) {
            Place(fills_[i], fill, channelColors[i]);
        }
    }
    Tolm::Rect chosen = BarRect(channel_);
    Place(marker_, {chosen.x0 - 8.0f, chosen.y0, chosen.x0 - 4.0f, chosen.y1}, Tolm::kColorWhite);
    for (int j = 0; j < kCustomColors; ++j) {
        Place(swatches_[j], SwatchRect(j), custom_[j]);
    }
}
