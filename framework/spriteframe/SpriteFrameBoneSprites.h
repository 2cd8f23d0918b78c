// The picture bones: textured rectangles, sub views, rings and nine-slice forms.
#pragma once

#include <memory>

#include "engine/sprite/FormSprite.h"
#include "engine/sprite/LineSprite.h"
#include "engine/sprite/Piece.h"
#include "engine/sprite/RectSprite.h"
#include "framework/spriteframe/SpriteFrameBone.h"

// The modifier a bone's sprites use: null means the normal one.
Tolm::DrawMatrixModifier* SpriteFrameModifierOrNormal(Tolm::DrawMatrixModifier* modifier);

// A bone drawn by one sprite of type S, which it may lack (no ring data, no borders).
template <class S>
class SpriteFrameBoneSprite : public SpriteFrameBone {
public:
    void SetPriority(int priority) override {
        if (sprite_) {
            sprite_->priority = priority;
        }
    }
    void SetViewMask(int mask) override {
        if (sprite_) {
            sprite_->viewMask = mask;
        }
    }
    void SetMatrixModifier(Tolm::DrawMatrixModifier* modifier) override {
        if (sprite_) {
            sprite_->modifier = SpriteFrameModifierOrNormal(modifier);
        }
    }
    // Null when the bone builds none.
    const S* GetSprite() const { return sprite_.get(); }

protected:
    void SetDrawColor(Tolm::Color color) override {
        if (sprite_) {
            sprite_->SetColor(color.argb);
        }
    }

    std::unique_ptr<S> sprite_;
};

// Kind 1: a quad of the record's size showing a piece, anchored at the record's Center.
// The sprite lives inside the bone: update and draw reach it without another hop.
class SpriteFrameBoneRect : public SpriteFrameBone {
public:
    // The anime values, the transform and the world matrix in one call.
    void Animate(const SpriteFrameAnimePlayer& player) override;
    Tolm::Rect GetLocalBounds() const override;
    void SetAnchor(float x, float y) override { anchor_ = {x, y}; }
    // Reaches the sprite at the next anime step or reset; -1 follows the anime.
    void SetCellIndex(int index) override { fixedIndex_ = index; }
    void SetPiece(const Tolm::NameKey& piece) override;
    void SetPriority(int priority) override { sprite_.priority = priority; }
    void SetViewMask(int mask) override { sprite_.viewMask = mask; }
    void SetMatrixModifier(Tolm::DrawMatrixModifier* modifier) override {
        sprite_.modifier = SpriteFrameModifierOrNormal(modifier);
    }

    Tolm::Vec2 GetAnchor() const { return anchor_; }
    const Tolm::NameKey& GetPieceKey() const { return piece_; }
    // With the anime's held colour and cell in.
    const Tolm::RectSprite* GetSprite() const {
        Flush();
        return &sprite_;
    }

protected:
    void Build() override;
    void DrawShown() override;
    void ApplyAnimeValues(const SpriteFrameAnimePlayer& player) override;
    void ApplyDefaults() override;

    void SetDrawColor(Tolm::Color color) override;

    // Shows the current piece key's picture; a piece the file lacks changes nothing.
    virtual void ShowPiece();
    // The held colour and cell into the sprite.
    void Flush() const {
        if (held_) {
            FlushHeld();
        }
    }
    void FlushHeld() const;
    // ApplyAnimeValues, inline for Animate.
    void TakeAnimeValues(const SpriteFrameAnimePlayer& player);

    // What the anime step writes comes first, the sprite the draw fills after it.
    Tolm::Vec2 anchor_;
    int fixedIndex_ = -1;
    // The anime's colour and cell of the last update, not yet in the sprite.
    mutable bool held_ = false;
    uint32_t heldColor_ = 0;
    int heldIndex_ = 0;
    Tolm::NameKey piece_;
    // A sub view sprite is a rect sprite with one more setter, so one member serves both kinds.
    mutable Tolm::SubViewSprite sprite_;
};

// Kind 5: a quad showing the picture of a named sub view; the piece key names the view.
class SpriteFrameBoneView : public SpriteFrameBoneRect {
public:
    SpriteFrameBoneView();

protected:
    void Build() override;
    void DrawShown() override;
    // The view is looked up when drawn.
    void ShowPiece() override {}

private:
    Tolm::RectPiece source_;  // (0, 0) to the record's size in the view's picture
};

// Kind 2: an arc band between two radii.
class SpriteFrameBoneRing : public SpriteFrameBoneSprite<Tolm::RingSprite> {
public:
    Tolm::Rect GetLocalBounds() const override;
    float GetValue() const override;
    // Keeps the band's width: the inner radius moves with the outer one.
    void SetRadius(float radius) override;

protected:
    void Build() override;
    void DrawShown() override;
    void ApplyAnimeValues(const SpriteFrameAnimePlayer& player) override;
    void ApplyDefaults() override;

private:
    void ShowPiece();

    Tolm::NameKey piece_;
};

// Kind 3: a nine-slice frame of the record's size whose borders keep their pixel widths.
class SpriteFrameBoneForm : public SpriteFrameBoneSprite<Tolm::FormSprite> {
public:
    Tolm::Rect GetLocalBounds() const override;
    void SetAnchor(float x, float y) override { anchor_ = {x, y}; }

protected:
    void Build() override;
    void DrawShown() override;
    void ApplyAnimeValues(const SpriteFrameAnimePlayer& player) override;
    void ApplyDefaults() override;

private:
    void ShowPiece();

    Tolm::Vec2 anchor_;
    Tolm::NameKey piece_;
};
