// SpriteFrameBoneFont: a bone that shows a text in a font, with an optional backdrop.
#pragma once

#include <memory>

#include "engine/font/FontSprite.h"
#include "engine/sprite/RectSprite.h"
#include "framework/spriteframe/SpriteFrameBone.h"

class SpriteFrameBoneFont : public SpriteFrameBone {
public:
    // The laid-out text box.
    Tolm::Rect GetLocalBounds() const override;
    Tolm::Rect GetCaretRect(int n) const override;
    std::string GetText() const override;
    void SetText(const std::string& text) override;
    void SetPriority(int priority) override;
    void SetViewMask(int mask) override;
    void SetMatrixModifier(Tolm::DrawMatrixModifier* modifier) override;

    // Null without a font.
    const Tolm::FontSprite* GetTextSprite() const { return text_.get(); }
    const Tolm::RectSprite* GetBackdrop() const { return backdrop_.get(); }

protected:
    void Build() override;
    void DrawShown() override;
    void ApplyAnimeValues(const SpriteFrameAnimePlayer& player) override;
    void ApplyDefaults() override;
    void SetDrawColor(Tolm::Color color) override;

private:
    // The backdrop keeps its own colour and takes the bone's alpha.
    void SetBackdropAlpha(int alpha);

    SpriteFrameFontText record_text_;
    std::unique_ptr<Tolm::FontSprite> text_;
    std::unique_ptr<Tolm::RectSprite> backdrop_;
};
