// MenuSprite: what a menu layer, its objects and its list cells use of a playing sprite frame.
#pragma once

#include <string>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"

class MenuSprite {
public:
    virtual ~MenuSprite() = default;

    virtual void Update(const Tolm::Matrix* root) = 0;
    virtual void Draw() = 0;

    virtual void Play(const Tolm::NameKey& anime, int blend) = 0;
    virtual bool HasCurrentAnime() const = 0;
    // The playing anime's name; zero with none selected.
    virtual Tolm::NameKey GetAnimeName() const = 0;
    virtual bool IsAnimeFinished() const = 0;

    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetColor(Tolm::Color color) = 0;
    virtual const Tolm::Matrix& GetRootMatrix() const = 0;

    virtual bool HasBone(const Tolm::NameKey& bone) const = 0;
    // World and local transforms; identity for a bone the sprite lacks.
    virtual Tolm::Matrix GetBoneMatrix(const Tolm::NameKey& bone) const = 0;
    virtual Tolm::Matrix GetBoneLocalMatrix(const Tolm::NameKey& bone) const = 0;
    // Screen rectangle; all zero for a bone the sprite lacks.
    virtual Tolm::Rect GetBoneRect(const Tolm::NameKey& bone) const = 0;
    virtual Tolm::Rect GetBoneBounds(const Tolm::NameKey& bone) const = 0;
    // The caret box after the first n bytes of the bone's text.
    virtual Tolm::Rect GetBoneTextBounds(const Tolm::NameKey& bone, int n) const = 0;
    // Opaque black for a bone the sprite lacks.
    virtual Tolm::Color GetBoneColor(const Tolm::NameKey& bone) const = 0;
    virtual std::string GetBoneText(const Tolm::NameKey& bone) const = 0;

    // Setters ignore bones the sprite lacks.
    virtual void SetBoneVisible(const Tolm::NameKey& bone, bool visible) = 0;
    virtual void SetBoneColor(const Tolm::NameKey& bone, Tolm::Color color) = 0;
    virtual void SetBoneText(const Tolm::NameKey& bone, const std::string& text) = 0;
    virtual void SetBonePiece(const Tolm::NameKey& bone, const Tolm::NameKey& piece) = 0;
    virtual void SetBoneCellIndex(const Tolm::NameKey& bone, int index) = 0;
    virtual void SetBonePosition(const Tolm::NameKey& bone, float x, float y) = 0;
    virtual void SetBoneRotation(const Tolm::NameKey& bone, float radians) = 0;
    virtual void SetBoneScale(const Tolm::NameKey& bone, float x, float y) = 0;

    // Bones by index, for hit tests that look at every bone.
    virtual int GetBoneCount() const = 0;
    virtual Tolm::NameKey GetBoneName(int index) const = 0;
    virtual Tolm::Rect GetBoneRectAt(int index) const = 0;
};
