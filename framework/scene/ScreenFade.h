// ScreenFade: one coloured rectangle over the window, its alpha ramped in or out.
#pragma once

#include <cstdint>

#include "engine/sprite/RectSprite.h"

class ScreenFade {
public:
    enum Mode : int {
        kOff = 0,
        kFadeIn = 1,   // opaque to clear, then off
        kFadeOut = 2,  // clear to opaque, then stays
    };

    // Screen space, main view only, above everything of lower priority.
    explicit ScreenFade(int priority);

    void FadeIn(int frames, uint32_t color);
    void FadeOut(int frames, uint32_t color);
    // Once per frame: the next step of the ramp.
    void Update();
    // Queues the rectangle over the whole window while a fade is on.
    void Draw();

    int GetMode() const { return mode_; }
    int GetCounter() const { return counter_; }
    int GetLength() const { return length_; }
    // A fade-in switched itself off, or a fade-out covers the screen.
    bool IsFinished() const { return mode_ == kOff || counter_ > length_; }
    const Tolm::RectSprite& GetSprite() const { return sprite_; }
    // The colour the rectangle shows after the last update.
    uint32_t GetDrawColor() const { return drawColor_; }

private:
    void Start(int mode, int frames, uint32_t color);
    int StepAlpha() const;

    Tolm::RectSprite sprite_;
    int mode_ = kOff;
    uint32_t color_ = 0xFF000000u;
    uint32_t drawColor_ = 0xFF000000u;
    int counter_ = 0;
    int length_ = 0;
};
