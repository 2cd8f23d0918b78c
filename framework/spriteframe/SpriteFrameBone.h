// SpriteFrameBone: the live part of one bone record: transform, colour, attachments and (by kind) a drawable.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "engine/core/NameKey.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "framework/spriteframe/SpriteFrameAnimePlayer.h"
#include "framework/spriteframe/SpriteFrameData.h"
#include "framework/spriteframe/SpriteFrameMatrix.h"

namespace Tolm {
class DrawMatrixModifier;
}
class SpriteFrame;
class SpriteFrameEffectHost;
class SpriteFrameSoundHost;

// MultiplyColor, skipping the arithmetic where white leaves the other colour as it is.
inline Tolm::Color SpriteFrameTint(Tolm::Color a, Tolm::Color b) {
    if (a == Tolm::kColorWhite) {
        return b;
    }
    return b == Tolm::kColorWhite ? a : Tolm::MultiplyColor(a, b);
}

class SpriteFrameBone {
public:
    SpriteFrameBone() = default;
    // Kills the attached effects and stops the attached sounds.
    virtual ~SpriteFrameBone();
    SpriteFrameBone(const SpriteFrameBone&) = delete;
    SpriteFrameBone& operator=(const SpriteFrameBone&) = delete;

    // Stores both, takes the record's transform, builds the drawable and the local matrix.
    void Bind(SpriteFrame* owner, const SpriteFrameBoneData* record);

    void SetPosition(float x, float y);
    void SetRotation(float radians);
    void SetScale(float x, float y);
    // The kind's animated values, then the transform from the player.
    void ApplyAnime(const SpriteFrameAnimePlayer& player);
    // Takes the kept pose's values and matrix as its own: before the player plays another anime or
    // resets, which may free the kept poses.
    void LetGoOfPose();
    // Where the parent's world matrix (or the instance's root) lies; set once the bones are built.
    void SetParentWorld(const Tolm::Matrix* parent) { parentWorld_ = parent; }
    // The world matrix from the parent's by the record's DirType; attached effects follow.
    void ComputeWorld() {
        const Tolm::Matrix& parent = *parentWorld_;
        if (record_->dirType == kSpriteFrameDirFix) {
            world_ = *localOf_;
            world_.m20 += parent.m20;
            world_.m21 += parent.m21;
        } else {
            // The local matrix is always one MakeLocalMatrix made (or the identity).
            ComposeLocal(*localOf_, parent, &world_);
        }
        if (attach_) {
            MoveEffects();
        }
    }
    // ApplyAnime, then ComputeWorld: a bone's whole animated step, which a kind may take in one go.
    virtual void Animate(const SpriteFrameAnimePlayer& player);
    // The bone's own effects and sounds, then the record's anime on a nested instance.
    void StartResident();
    void OnEvent(const SpriteFrameEvent& event);
    // Ends the effects that events attached; forgets (without stopping) their looping sounds.
    void EndEventAttachments();
    // Record defaults, local matrix, then EndEventAttachments.
    void Reset();
    // Queues the drawable when shown (the bone and, as the owner passes, its instance), then
    // pans the tracked sounds.
    void Draw(bool instanceVisible) {
        if (visible_ && instanceVisible) {
            DrawShown();
        }
        if (attach_) {
            PanSounds();
        }
    }

    void SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    // Effects shown and sounds unmuted while the bone and its instance are visible.
    void RefreshAttachmentVisibility();
    void Pause(bool pause);
    void SetColorFactor(Tolm::Color factor);
    // GetColor handed to the drawable.
    void ApplyColor(const SpriteFrameAnimePlayer* player);
    // factor x instance colour x (the player's colour for the bone, else the record's).
    Tolm::Color GetColor(const SpriteFrameAnimePlayer* player) const;

    const SpriteFrameBoneData& GetRecord() const { return *record_; }
    const Tolm::Matrix& GetLocalMatrix() const { return *localOf_; }
    const Tolm::Matrix& GetWorldMatrix() const { return world_; }
    size_t GetEffectCount() const;
    size_t GetSoundCount() const;

    // Kind operations; the base does nothing or answers zeros.
    virtual Tolm::Rect GetLocalBounds() const { return {}; }
    virtual float GetValue() const { return 0.0f; }
    virtual Tolm::Rect GetCaretRect(int /*n*/) const { return {}; }
    virtual std::string GetText() const { return {}; }
    virtual void SetAnchor(float /*x*/, float /*y*/) {}
    virtual void SetPriority(int /*priority*/) {}
    virtual void SetViewMask(int /*mask*/) {}
    virtual void SetText(const std::string& /*text*/) {}
    virtual void SetRadius(float /*radius*/) {}
    virtual void SetCellIndex(int /*index*/) {}
    virtual void SetPiece(const Tolm::NameKey& /*piece*/) {}
    virtual void SetMatrixModifier(Tolm::DrawMatrixModifier* /*modifier*/) {}
    virtual void PlayNested(const Tolm::NameKey& /*anime*/) {}
    virtual void ResetNested() {}
    virtual void SetNestedText(const Tolm::NameKey& /*bone*/, const std::string& /*text*/) {}
    // A Frame bone's nested instance per frame.
    virtual void Step() {}

protected:
    virtual void Build() = 0;
    virtual void DrawShown() = 0;
    virtual void ApplyAnimeValues(const SpriteFrameAnimePlayer& /*player*/) {}
    virtual void ApplyDefaults() {}
    virtual void PauseNested(bool /*pause*/) {}
    virtual void SetDrawColor(Tolm::Color /*color*/) {}

    // The transform of ApplyAnime: a kept pose brings its values and the matrix made from them.
    void TakeTransform(const SpriteFrameAnimePlayer& player) {
        if (const SpriteFrameKeptPose* kept = player.GetPose(record_->index)) {
            pose_ = kept;
            localOf_ = &kept->local;
        } else {
            TakeValues(player);
        }
    }
    // The owner's player while it has an anime selected, else null.
    const SpriteFrameAnimePlayer* ActivePlayer() const;
    // GetColor of a base colour already looked up.
    Tolm::Color Tinted(Tolm::Color base) const { return SpriteFrameTint(tint_, base); }

    SpriteFrame* owner_ = nullptr;
    const SpriteFrameBoneData* record_ = nullptr;

private:
    struct EffectEntry {
        Tolm::WeakHandle<Tolm::HandleTarget> handle;
        const SpriteFrameBoneEffect* record = nullptr;
        Tolm::Matrix placement;
    };
    struct SoundEntry {
        Tolm::WeakHandle<Tolm::HandleTarget> handle;
        const SpriteFrameBoneSound* record = nullptr;
    };
    // std::list: handles keep their addresses while entries come and go.
    using EffectList = std::list<EffectEntry>;
    using SoundList = std::list<SoundEntry>;
    // Made on the first attachment: most bones never carry one, and the bone stays small.
    struct Attachments {
        EffectList residentEffects;
        SoundList residentSounds;
        EffectList eventEffects;
        SoundList eventSounds;
    };

    Attachments& Lists();

    // The kept pose's values into pos_, rot_ and scale_, which then stand for themselves.
    void Unpose();
    void RebuildLocal();
    // The player's values, not a kept pose, into the transform.
    void TakeValues(const SpriteFrameAnimePlayer& player);
    // Starts the effect placed around the bone; null when nothing could start.
    // The hosts of the owner's file.
    SpriteFrameEffectHost* EffectHost() const;
    SpriteFrameSoundHost* SoundHost() const;
    Tolm::HandleTarget* StartEffect(const SpriteFrameBoneEffect& effect, Tolm::Matrix* placement);
    Tolm::HandleTarget* PlaySound(const SpriteFrameBoneSound& sound, bool loop);
    // Both lists of each kind, ended entries dropped, each live one with its host.
    template <class OnEffect, class OnSound>
    void ForEachLive(OnEffect onEffect, OnSound onSound);
    static void Prune(EffectList& list);
    static void Prune(SoundList& list);
    bool HoldsEffect(const Tolm::NameKey& key);
    bool HoldsSound(const Tolm::NameKey& key);
    bool IsShown() const;
    void PanSounds();
    void MoveEffects();

    // What Update and Draw read every frame comes first, beside owner_ and record_.
    std::unique_ptr<Attachments> attach_;
    bool visible_ = true;
    Tolm::Color factor_ = Tolm::kColorWhite;
    Tolm::Color tint_ = Tolm::kColorWhite;  // factor_ x the instance's colour, as ApplyColor last saw them
    // The kept pose the transform is (it keeps its place while the player plays the anime: the
    // owner calls LetGoOfPose before it plays another); null while pos_, rot_ and scale_ are.
    const SpriteFrameKeptPose* pose_ = nullptr;
    Tolm::Vec2 pos_;
    float rot_ = 0.0f;
    Tolm::Vec2 scale_{1.0f, 1.0f};
    Tolm::Matrix world_;
    Tolm::Matrix local_;
    // The local matrix in use: local_, or the kept pose's matrix the anime values came with.
    const Tolm::Matrix* localOf_ = &local_;
    const Tolm::Matrix* parentWorld_ = &Tolm::kIdentityMatrix;
};

// Kind 0 and any unknown kind: a transform that can carry effects and sounds.
class SpriteFrameBoneDummy : public SpriteFrameBone {
protected:
    void Build() override {}
    void DrawShown() override {}
};
