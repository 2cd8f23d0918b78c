// Sprite, text and sprite-frame draw objects.
#include "framework/effect/EffectDrawObjSprite.h"

#include <cstddef>

#include "engine/sprite/Piece.h"
#include "framework/effect/EffectData.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectParticle.h"

namespace {

// Blend preset, priority and phase of the definition.
void TakeDrawFields(Tolm::DrawItem* item, const ParticleDef& def) {
    item->blendMode = def.blend;
    // The names cross over here: the definition's phase becomes the item's priority, and its
    // target becomes the item's phase.
    item->priority = def.phase;
    item->phase = def.target;
}

}  // namespace

// The matrix is the particle's own: drawing asks the particle for it.
void EffectDrawObjSprite::Create(EffectManager&, const EffectFile* file, const Tolm::Matrix*) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // PlaceRows loads four floats starting at size_.x, so the shift must sit right behind the two
    // floats of the size, 8 bytes on.
    static_assert(offsetof(EffectDrawObjSprite, shift_) == offsetof(EffectDrawObjSprite, size_) + 8,
                  "PlaceRows loads the size and the shift as one");
#pragma GCC diagnostic pop
    const auto* data = def_->Data<EffectSpriteDef>();
    // A center of (16, 8) gives a shift of (-16, -8), so Place puts the point (16, 8) of the
    // rectangle exactly on the particle's translation.
    shift_ = {-data->center.x, -data->center.y};
    const Tolm::Piece* piece = file->FindPiece(data->piece);
    // Without its piece the sprite has no size: it shows nothing.
    sprite_.SetPiece(piece, piece != nullptr ? file->FindTexture(piece->GetTextureName()) : nullptr);
    TakeDrawFields(&sprite_, *def_);
    sprite_.SetPieceIndex(data->index);
    // Place works from the copied size, so the copy is taken last, once piece and index are both
    // set.
    TakeSize();
}

void EffectDrawObjSprite::Draw() {
    if (IsShown()) {
        // The running list may be null: the corners are still placed, and Queue then adds nothing.
        DrawVisible(Tolm::DrawList::Running(), owner_->GetMatrix());
    }
}

void EffectDrawObjSprite::SetColor(Tolm::Color color) {
    sprite_.SetColor(color.argb);
}

void EffectDrawObjSprite::SetIndex(int8_t, int8_t index) {
    sprite_.SetPieceIndex(index);
    // Another rectangle may have another size; with the old copy Place would stretch it.
    TakeSize();
}

void EffectDrawObjFont::Create(EffectManager&, const EffectFile* file, const Tolm::Matrix* matrix) {
    const auto* data = def_->Data<EffectFontDef>();
    // Only the pointer is kept, so the matrix has to outlive this object.
    matrix_ = matrix;
    const Tolm::Font* font = file->FindFont(data->font);
    if (font == nullptr) {
        // sprite_ stays null here, which Draw and SetColor test for.
        return;
    }
    sprite_ = std::make_unique<Tolm::FontSprite>(font);
    TakeDrawFields(sprite_.get(), *def_);
    sprite_->SetText(data->text);
    sprite_->SetAlignment(data->align);
    // Laid out after the text and the alignment are set, since Draw only hands over a matrix.
    sprite_->Layout();
}

void EffectDrawObjFont::Draw() {
    if (sprite_ == nullptr || !IsShown()) {
        return;
    }
    // Reading the matrix at draw time is what makes the text follow, as Update does nothing.
    sprite_->SetMatrix(*matrix_);
    sprite_->Queue();
}

void EffectDrawObjFont::SetColor(Tolm::Color color) {
    if (sprite_ != nullptr) {
        sprite_->SetColor(color.argb);
    }
}

void EffectDrawObjSpriteFrame::Create(EffectManager&, const EffectFile* file, const Tolm::Matrix* matrix) {
    const auto* data = def_->Data<EffectFrameDef>();
    const SpriteFrameFile* frames = file->FindSpriteFrame(data->file);
    if (frames == nullptr) {
        return;
    }
    frame_.Init(frames, *matrix);
    frame_.Play(data->anime, 0);
}

void EffectDrawObjSpriteFrame::Update(EffectManager&, const Tolm::Matrix& matrix) {
    frame_.Update(&matrix);
}

void EffectDrawObjSpriteFrame::Draw() {
    if (IsShown()) {
        frame_.Draw();
    }
}

void EffectDrawObjSpriteFrame::SetVisible(bool visible) {
    frame_.SetVisible(visible);
}

void EffectDrawObjSpriteFrame::SetPause(bool pause) {
    frame_.SetPause(pause);
}

void EffectDrawObjSpriteFrame::SetColor(Tolm::Color color) {
    frame_.SetColor(color);
}
