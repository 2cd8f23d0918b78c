// SpriteFrameMenuSprite: a menu layer's or list cell's sprite as a playing SpriteFrame.
#pragma once

#include "framework/menu/MenuSprite.h"
#include "framework/spriteframe/SpriteFrame.h"

// Lets menu code drive a playing sprite frame through the MenuSprite interface. Nearly every call
// passes straight to the one frame held here, so animation, visibility, colour and bone state live
// in that frame and not in this class. The constructor sets the frame up, after which Update takes
// the root and Draw draws the result. Bone matrices are the exception to plain forwarding: the
// frame gives pointers that may be null, and this class returns copies with identity in place of
// null.
class SpriteFrameFile;

class SpriteFrameMenuSprite : public MenuSprite {
public:
    // Drawn in screen space through the identity draw-matrix modifier, so never culled.
    SpriteFrameMenuSprite(const SpriteFrameFile* file, const Tolm::Matrix& root);

    // The root pointer goes on to the frame as it is, null included.
    void Update(const Tolm::Matrix* root) override { frame_.Update(root); }
    void Draw() override { frame_.Draw(); }
    void Play(const Tolm::NameKey& anime, int blend) override { frame_.Play(anime, blend); }
    bool HasCurrentAnime() const override { return frame_.HasCurrentAnime(); }
    Tolm::NameKey GetAnimeName() const override { return frame_.GetAnimeName(); }
    bool IsAnimeFinished() const override { return frame_.IsAnimeFinished(); }
    void SetVisible(bool visible) override { frame_.SetVisible(visible); }
    bool IsVisible() const override { return frame_.IsVisible(); }
    void SetColor(Tolm::Color color) override { frame_.SetColor(color); }
    // A reference into the frame, so it must not be kept longer than this sprite.
    const Tolm::Matrix& GetRootMatrix() const override { return frame_.GetRootMatrix(); }

    // A bone exists when the frame has a matrix for it. This is the way to tell a missing bone
    // from one whose matrix is identity, as GetBoneMatrix gives the same result for both.
    bool HasBone(const Tolm::NameKey& bone) const override { return frame_.GetBoneMatrix(bone) != nullptr; }
    Tolm::Matrix GetBoneMatrix(const Tolm::NameKey& bone) const override;
    Tolm::Matrix GetBoneLocalMatrix(const Tolm::NameKey& bone) const override;
    Tolm::Rect GetBoneRect(const Tolm::NameKey& bone) const override { return frame_.GetBoneRect(bone); }
    Tolm::Rect GetBoneBounds(const Tolm::NameKey& bone) const override { return frame_.GetBoneBounds(bone); }
    // n counts bytes, so for Shift-JIS text it should fall between whole characters, as MenuText's
    // caret does.
    Tolm::Rect GetBoneTextBounds(const Tolm::NameKey& bone, int n) const override {
        return frame_.GetBoneTextBounds(bone, n);
    }
    Tolm::Color GetBoneColor(const Tolm::NameKey& bone) const override { return frame_.GetBoneColor(bone); }
    std::string GetBoneText(const Tolm::NameKey& bone) const override { return frame_.GetBoneText(bone); }

    void SetBoneVisible(const Tolm::NameKey& bone, bool visible) override { frame_.SetBoneVisible(bone, visible); }
    void SetBoneColor(const Tolm::NameKey& bone, Tolm::Color color) override { frame_.SetBoneColor(bone, color); }
    void SetBoneText(const Tolm::NameKey& bone, const std::string& text) override { frame_.SetBoneText(bone, text); }
    void SetBonePiece(const Tolm::NameKey& bone, const Tolm::NameKey& piece) override {
        frame_.SetBonePiece(bone, piece);
    }
    void SetBoneCellIndex(const Tolm::NameKey& bone, int index) override { frame_.SetBoneCellIndex(bone, index); }
    void SetBonePosition(const Tolm::NameKey& bone, float x, float y) override { frame_.SetBonePosition(bone, x, y); }
    void SetBoneRotation(const Tolm::NameKey& bone, float radians) override { frame_.SetBoneRotation(bone, radians); }
    void SetBoneScale(const Tolm::NameKey& bone, float x, float y) override { frame_.SetBoneScale(bone, x, y); }

    int GetBoneCount() const override { return frame_.GetBoneCount(); }
    Tolm::NameKey GetBoneName(int index) const override { return frame_.GetBoneName(index); }
    Tolm::Rect GetBoneRectAt(int index) const override { return frame_.GetBoneRectAt(index); }

    // Gives direct access to the frame for what MenuSprite does not offer; changes made through it
    // show in the calls above, as both use the same frame.
    SpriteFrame& GetFrame() { return frame_; }

private:
    // Held by value, so it lives exactly as long as this sprite.
    SpriteFrame frame_;
};
