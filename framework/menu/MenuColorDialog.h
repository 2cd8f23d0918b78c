// MenuColorDialog: the small modal colour picker the colour widget opens, with 16 custom colours kept for the run.
#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/sprite/RectSprite.h"
#include "framework/menu/MenuEnvironment.h"

// Up and Down choose red, green or blue, Left and Right change it; the left button sets a
// bar or takes a custom colour, the right button (or Pause) keeps the colour as a custom
// one. Ok confirms, Cancel or a closed window cancels.
class MenuColorDialog : public MenuColorPicker {
public:
    // Input is read from env, which must outlive the dialog. pump runs one engine frame
    // (drawing what is queued, reading input); false ends the dialog as cancelled.
    // Without one, the System's frame.
    explicit MenuColorDialog(const MenuEnvironment& env, std::function<bool()> pump = nullptr);

    bool Pick(Tolm::Color initial, Tolm::Color* chosen) override;

    Tolm::Color GetCustomColor(int slot) const { return custom_[slot]; }
    int GetChannel() const { return channel_; }
    int GetValue(int channel) const { return rgb_[channel]; }

    static constexpr int kCustomColors = 16;

private:
    // One frame of input: 1 confirmed, -1 cancelled, 0 goes on.
    int HandleInput(const MenuEnvironment& env);
    void Queue();
    void KeepCustom(int slot);

    const MenuEnvironment& env_;
    std::function<bool()> pump_;
    Tolm::Color custom_[kCustomColors];
    int nextCustom_ = 0;
    int rgb_[3] = {};
    int channel_ = 0;
    Tolm::RectSprite panel_;
    Tolm::RectSprite preview_;
    Tolm::RectSprite bars_[3];
    Tolm::RectSprite fills_[3];
    Tolm::RectSprite marker_;
    Tolm::RectSprite swatches_[kCustomColors];
};
