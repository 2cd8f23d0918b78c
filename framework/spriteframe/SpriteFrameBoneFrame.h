// SpriteFrameBoneFrame: a bone that plays a nested sprite-frame file at its place.
#pragma once

#include <memory>

#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameBone.h"

class SpriteFrameBoneFrame : public SpriteFrameBone {
public:
    ~SpriteFrameBoneFrame() override;

    // Null when the file does not hold the nested file.
    SpriteFrame* GetNested() const { return nested_.get(); }

    Tolm::Rect GetLocalBounds() const override;
    void SetPriority(int priority) override;
    void SetViewMask(int mask) override;
    void SetMatrixModifier(Tolm::DrawMatrixModifier* modifier) override;
    void PlayNested(const Tolm::NameKey& anime) override;
    void ResetNested() override;
    void SetNestedText(const Tolm::NameKey& bone, const std::string& text) override;
    void Step() override;

protected:
    void Build() override;
    void DrawShown() override;
    void ApplyAnimeValues(const SpriteFrameAnimePlayer& player) override;
    void ApplyDefaults() override;
    void PauseNested(bool pause) override;
    void SetDrawColor(Tolm::Color color) override;

private:
    std::unique_ptr<SpriteFrame> nested_;
};
