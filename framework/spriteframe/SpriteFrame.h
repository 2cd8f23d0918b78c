// SpriteFrame: one playing copy of a sprite-frame file: its bones, its anime player and its placement.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "framework/spriteframe/SpriteFrameData.h"

namespace Tolm {
class DrawMatrixModifier;
}
class SpriteFrameAnimePlayer;
class SpriteFrameBone;
class SpriteFrameFile;

class SpriteFrame {
public:
    // Empty: no file, no bones, no player; identity, white, visible.
    SpriteFrame();
    // Ends the bones' effects and releases their sounds.
    ~SpriteFrame();
    SpriteFrame(const SpriteFrame&) = delete;
    SpriteFrame& operator=(const SpriteFrame&) = delete;

    // Builds the bones (and a player when the file has animes); once, with a file the
    // holder keeps alive. A null file leaves the instance empty.
    void Init(const SpriteFrameFile* file, const Tolm::Matrix& root = Tolm::kIdentityMatrix);
    // Once per frame before Draw; a matrix given becomes the root matrix.
    void Update(const Tolm::Matrix* root = nullptr);
    // Queues every shown bone's drawable for this frame.
    void Draw();

    // Anime: blend is the number of frames to move over from the current values.
    void Play(const Tolm::NameKey& anime, int blend = 0);
    bool HasCurrentAnime() const;
    // True without a player; false with no anime selected.
    bool IsAnimeFinished() const;
    bool IsAnimeLoop() const;
    // The selected anime's name; zero with none selected.
    Tolm::NameKey GetAnimeName() const;
    bool HasAnime(const Tolm::NameKey& anime) const;
    // The player and every bone's effects and sounds.
    void SetPause(bool pause);

    void SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    void SetColor(Tolm::Color color);
    Tolm::Color GetColor() const { return color_; }
    void SetPriority(int priority);
    // Call after Init: bones get it now.
    void SetMatrixModifier(Tolm::DrawMatrixModifier* modifier);
    // Null: the normal one.
    Tolm::DrawMatrixModifier* GetMatrixModifier() const { return modifier_; }
    bool HasCollide() const;
    // The union of every bone's screen rectangle, each partial union cut to whole numbers.
    Tolm::Rect GetBounds() const;

    // Bones by name (the first bone of the name); a name no bone has gives the default.
    const Tolm::Matrix* GetBoneMatrix(const Tolm::NameKey& name) const;
    const Tolm::Matrix* GetBoneLocalMatrix(const Tolm::NameKey& name) const;
    std::string GetBoneText(const Tolm::NameKey& name) const;
    // Opaque black for an unknown name.
    Tolm::Color GetBoneColor(const Tolm::NameKey& name) const;
    Tolm::Rect GetBoneRect(const Tolm::NameKey& name) const;
    Tolm::Rect GetBoneBounds(const Tolm::NameKey& name) const;
    // The caret after the first n characters of a Font bone's text.
    Tolm::Rect GetBoneTextBounds(const Tolm::NameKey& name, int n) const;
    // The world angle seen in the frame of the bone's parent.
    float GetBoneLocalAngle(const Tolm::NameKey& name, float worldAngle) const;
    void SetBoneVisible(const Tolm::NameKey& name, bool visible);
    void SetBoneColor(const Tolm::NameKey& name, Tolm::Color color);
    void SetBoneText(const Tolm::NameKey& name, const std::string& text);
    void SetBoneRadius(const Tolm::NameKey& name, float radius);
    void SetBonePiece(const Tolm::NameKey& name, const Tolm::NameKey& piece);
    void SetBoneCellIndex(const Tolm::NameKey& name, int index);
    // Local transform, then the world matrices again; a playing anime overwrites it next Update.
    void SetBonePosition(const Tolm::NameKey& name, float x, float y);
    void SetBoneRotation(const Tolm::NameKey& name, float radians);
    void SetBoneScale(const Tolm::NameKey& name, float x, float y);

    // Bones by index (no range check), for collision and menus.
    int GetBoneCount() const { return static_cast<int>(bones_.size()); }
    Tolm::NameKey GetBoneName(int index) const;
    const Tolm::Matrix& GetBoneMatrixAt(int index) const;
    // The bone's local bounds through its world matrix, as the smallest upright rectangle.
    Tolm::Rect GetBoneRectAt(int index) const;
    // The file's entry, else the bone's bounds as a Rect, else its radius as a Point, else Empty.
    SpriteFrameCollide GetBoneCollide(int index) const;

    const SpriteFrameFile* GetFile() const { return file_; }
    SpriteFrameAnimePlayer* GetPlayer() const { return player_.get(); }
    // The player while an anime is selected, else null.
    const SpriteFrameAnimePlayer* GetActivePlayer() const;
    const Tolm::Matrix& GetRootMatrix() const { return root_; }
    SpriteFrameBone* GetBone(int index) const { return bones_[index].get(); }

    // What a Frame bone does to its nested instance.
    void ResetAnime();
    void PauseBones(bool pause);

private:
    void Propagate();
    // Every bone takes its kept pose as its own: the player is about to leave the anime.
    void LetGoOfPoses();
    int Find(const Tolm::NameKey& name) const;
    // fn(bone) for the first bone of the name; nothing when none has it.
    template <class Fn>
    void WithBone(const Tolm::NameKey& name, Fn fn);

    const SpriteFrameFile* file_ = nullptr;
    std::vector<std::unique_ptr<SpriteFrameBone>> bones_;
    std::unique_ptr<SpriteFrameAnimePlayer> player_;
    Tolm::Matrix root_;
    Tolm::Color color_ = Tolm::kColorWhite;
    bool visible_ = true;
    bool hasNested_ = false;  // some bone is a Frame bone, whose Step updates its instance
    Tolm::DrawMatrixModifier* modifier_ = nullptr;
};

// The smaller left and top, the larger right and bottom.
Tolm::Rect UnionRect(const Tolm::Rect& a, const Tolm::Rect& b);
