// SpriteFrameMenuSprite: the sprite frame set up for screen space.
#include "framework/menu/SpriteFrameMenuSprite.h"

#include "engine/graphics/DrawItem.h"

// Sets up the frame from its file and root, then gives it the identity modifier, and turns the
// frame's null bone matrices into identity ones, so that menu code can use a matrix without a
// check.
SpriteFrameMenuSprite::SpriteFrameMenuSprite(const SpriteFrameFile* file, const Tolm::Matrix& root) {
    frame_.Init(file, root);
    frame_.SetMatrixModifier(Tolm::GetIdentityModifier());
}

Tolm::Matrix SpriteFrameMenuSprite::GetBoneMatrix(const Tolm::NameKey& bone) const {
    const Tolm::Matrix* m = frame_.GetBoneMatrix(bone);
    return m != nullptr ? *m : Tolm::kIdentityMatrix;
}

Tolm::Matrix SpriteFrameMenuSprite::GetBoneLocalMatrix(const Tolm::NameKey& bone) const {
    const Tolm::Matrix* m = frame_.GetBoneLocalMatrix(bone);
    return m != nullptr ? *m : Tolm::kIdentityMatrix;
}
