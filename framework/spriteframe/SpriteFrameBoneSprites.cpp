// Rect, View, Ring and Form bones: building their sprites, following the anime, queueing.
#include "framework/spriteframe/SpriteFrameBoneSprites.h"

#include <cmath>

#include "engine/graphics/DrawItem.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameAnimePlayer.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "framework/spriteframe/SpriteFrameMatrix.h"

namespace {

// Puts pictures on bones: Rect and View own their sprite directly, while Ring and Form create
// theirs in Build only when the file has the data they need. The current picture key is kept in
// piece_, and ShowPiece looks it up in the owner's file. Anime steps change key, colour, index or
// anchor, and drawing combines the sprite with the world matrix. Rect holds back the animated
// colour and index until a flush, so its methods flush before they change the sprite themselves.
Tolm::Matrix Anchored(Tolm::Vec2 anchor, const Tolm::Matrix& world) {
    // The translation built here, not called for, so the product folds its constant entries
    // (and, affine as it is, skips its own test).
    Tolm::Matrix shift;
    // Brings the anchor to the bone's origin: with anchor (50, 20), the local point (50, 20) lands
    // on (0, 0) before the world matrix turns or scales it.
    shift.SetTranslation(-anchor.x, -anchor.y);
    Tolm::Matrix m;
    ComposeLocal(shift, world, &m);
    return m;
}

// Uses the same shift as Anchored: size 100 by 40 with anchor (50, 20) gives -50, -20, 50, 20.
Tolm::Rect AnchoredBounds(Tolm::Vec2 anchor, Tolm::Vec2 size) {
    return {-anchor.x, -anchor.y, size.x - anchor.x, size.y - anchor.y};
}

// The piece of the key and its texture, as the file holds them; null when it has no such piece.
const Tolm::Piece* FindPicture(const SpriteFrameFile& file, const Tolm::NameKey& key,
                               Tolm::TextureInterface** texture) {
    const Tolm::Piece* piece = key.IsZero() ? nullptr : file.FindPiece(key);
    *texture = piece != nullptr ? file.FindTexture(piece->GetTextureName()) : nullptr;
    return piece;
}

// A new piece key from the anime, when it names one other than the current.
bool TakeAnimePiece(const SpriteFrameAnimePlayer& player, int bone, Tolm::NameKey* current) {
    Tolm::NameKey piece = player.GetPiece(bone);
    // A zero key means the anime names no piece and the current one stays. An unchanged key
    // answers false, which spares the caller a lookup in the file.
    if (piece.IsZero() || piece == *current) {
        return false;
    }
    *current = piece;
    return true;
}

void SetCommon(Tolm::DrawItem& item, const SpriteFrameFile& file, int bone) {
    item.blendMode = file.GetBoneBlend(bone);
    item.priority = file.GetBonePhase(bone);
}

}  // namespace

Tolm::DrawMatrixModifier* SpriteFrameModifierOrNormal(Tolm::DrawMatrixModifier* modifier) {
    return modifier != nullptr ? modifier : Tolm::GetNormalModifier();
}

// Rect

void SpriteFrameBoneRect::Build() {
    sprite_.SetSize(record_->size.x, record_->size.y);
    piece_ = record_->data;
    ShowPiece();
    sprite_.SetColor(GetColor(nullptr).argb);
    // A fixedIndex_ of 0 or more overrides the anime: 3 shows cell 3 throughout, while -1 starts
    // at 0 and then follows the player's index.
    sprite_.SetPieceIndex(fixedIndex_ >= 0 ? fixedIndex_ : 0);
    SetCommon(sprite_, *owner_->GetFile(), record_->index);
    anchor_ = record_->center;
}

void SpriteFrameBoneRect::ShowPiece() {
    // The cell a piece shows comes from the index: a held one goes in first.
    Flush();
    Tolm::TextureInterface* texture = nullptr;
    // A key the file does not hold leaves the sprite's former picture in place, though piece_
    // already has the new key.
    if (const Tolm::Piece* piece = FindPicture(*owner_->GetFile(), piece_, &texture)) {
        sprite_.SetPiece(piece, texture);
    }
}

Tolm::Rect SpriteFrameBoneRect::GetLocalBounds() const {
    // The size is the record's, whatever the size of the piece shown.
    return AnchoredBounds(anchor_, record_->size);
}

void SpriteFrameBoneRect::SetPiece(const Tolm::NameKey& piece) {
    piece_ = piece;
    ShowPiece();
}

void SpriteFrameBoneRect::DrawShown() {
    Flush();
    sprite_.DrawAnchored(anchor_, GetWorldMatrix());
}

void SpriteFrameBoneRect::FlushHeld() const {
    held_ = false;
    sprite_.SetColor(heldColor_);
    // The sprite ignores its current index anyway: no call for the frames that keep it.
    if (heldIndex_ != sprite_.GetPieceIndex()) {
        sprite_.SetPieceIndex(heldIndex_);
    }
}

// The flush comes first, or the held colour would overwrite this one at the next draw.
void SpriteFrameBoneRect::SetDrawColor(Tolm::Color color) {
    Flush();
    sprite_.SetColor(color.argb);
}

[[gnu::always_inline]] inline void SpriteFrameBoneRect::TakeAnimeValues(const SpriteFrameAnimePlayer& player) {
    int bone = record_->index;
    // Without a piece channel the anime names no piece.
    if (player.HasChannel(bone, kSpriteFrameChannelPiece) && TakeAnimePiece(player, bone, &piece_)) {
        // Comes before the new values are held, because ShowPiece flushes those left from an
        // earlier step.
        ShowPiece();
    }
    anchor_ = player.GetCenter(bone);
    // Held for the draw, which reads the sprite anyway, so the update pass leaves it alone; a
    // sprite already queued for the coming picture takes them at once.
    heldColor_ = Tinted(player.GetColor(bone)).argb;
    heldIndex_ = fixedIndex_ >= 0 ? fixedIndex_ : player.GetIndex(bone);
    held_ = true;
    if (sprite_.IsQueued()) {
        Flush();
    }
}

void SpriteFrameBoneRect::ApplyAnimeValues(const SpriteFrameAnimePlayer& player) {
    TakeAnimeValues(player);
}

// Does not go through ApplyAnimeValues, so a subclass that overrides that method must override
// this one too. ComputeWorld comes last because it reads the local matrix chosen by TakeTransform.
void SpriteFrameBoneRect::Animate(const SpriteFrameAnimePlayer& player) {
    TakeAnimeValues(player);
    TakeTransform(player);
    ComputeWorld();
}

void SpriteFrameBoneRect::ApplyDefaults() {
    // Held anime values must not survive the reset, or the next draw would put them over the
    // defaults.
    Flush();
    piece_ = record_->data;
    ShowPiece();
    sprite_.SetColor(GetColor(nullptr).argb);
    sprite_.SetPieceIndex(fixedIndex_ >= 0 ? fixedIndex_ : 0);
}

// View

SpriteFrameBoneView::SpriteFrameBoneView() : source_(Tolm::NameKey(), Tolm::Rect{}) {}

// source_ spans the record's full size from (0, 0), and DrawShown uses it as the sprite's piece.
void SpriteFrameBoneView::Build() {
    source_ = Tolm::RectPiece(Tolm::NameKey(), Tolm::Rect{0.0f, 0.0f, record_->size.x, record_->size.y});
    SpriteFrameBoneRect::Build();
}

void SpriteFrameBoneView::DrawShown() {
    Flush();
    // Here piece_ names a sub view. It is handed over at each draw, so a key changed by the anime
    // or SetPiece takes effect at the next one, and source_ then replaces any piece set by
    // ShowPiece.
    sprite_.SetSubView(piece_);
    sprite_.SetPiece(&source_, sprite_.GetTexture());
    SpriteFrameBoneRect::DrawShown();
}

// Ring

void SpriteFrameBoneRing::Build() {
    const SpriteFrameFile& file = *owner_->GetFile();
    const SpriteFrameRing* ring = file.FindRing(record_->index);
    // Needs both a ring record and a picture key; otherwise sprite_ stays null and the radius
    // reads as 0.
    if (ring == nullptr || record_->data.IsZero()) {
        return;
    }
    sprite_ =
        std::make_unique<Tolm::RingSprite>(ring->firstRadius, ring->secondRadius, ring->angle, ring->num, ring->divide);
    piece_ = record_->data;
    ShowPiece();
    sprite_->SetColor(GetColor(nullptr).argb);
    sprite_->SetPieceIndex(0);
    SetCommon(*sprite_, file, record_->index);
}

// Requires sprite_ to exist; the callers create or test it first.
void SpriteFrameBoneRing::ShowPiece() {
    Tolm::TextureInterface* texture = nullptr;
    if (const Tolm::Piece* piece = FindPicture(*owner_->GetFile(), piece_, &texture)) {
        sprite_->SetPiece(piece, texture);
    }
}

Tolm::Rect SpriteFrameBoneRing::GetLocalBounds() const {
    float r = GetValue();
    return {-r, -r, r, r};
}

float SpriteFrameBoneRing::GetValue() const {
    return sprite_ ? sprite_->GetSecondRadius() : 0.0f;
}

void SpriteFrameBoneRing::SetRadius(float radius) {
    if (sprite_) {
        // Keeps the ring's width and moves both edges: radii 30 and 40 with a new radius of 100
        // become 90 and 100.
        float width = sprite_->GetSecondRadius() - sprite_->GetFirstRadius();
        sprite_->SetRadii(radius - width, radius);
    }
}

void SpriteFrameBoneRing::DrawShown() {
    if (sprite_) {
        sprite_->DrawMatrix(GetWorldMatrix());
    }
}

void SpriteFrameBoneRing::ApplyAnimeValues(const SpriteFrameAnimePlayer& player) {
    if (!sprite_) {
        return;
    }
    if (TakeAnimePiece(player, record_->index, &piece_)) {
        ShowPiece();
    }
    // Colour and index go to the sprite at once, with no holding as in Rect.
    sprite_->SetColor(GetColor(&player).argb);
    sprite_->SetPieceIndex(player.GetIndex(record_->index));
}

void SpriteFrameBoneRing::ApplyDefaults() {
    if (!sprite_) {
        return;
    }
    piece_ = record_->data;
    ShowPiece();
    sprite_->SetColor(GetColor(nullptr).argb);
    sprite_->SetPieceIndex(0);
}

// Form

void SpriteFrameBoneForm::Build() {
    const SpriteFrameFile& file = *owner_->GetFile();
    const SpriteFrameInside* inside = file.FindInside(record_->index);
    // Only the inside record decides whether there is a sprite; a zero picture key still makes
    // one, without a piece.
    if (inside == nullptr) {
        return;
    }
    sprite_ = std::make_unique<Tolm::FormSprite>();
    sprite_->SetSize(record_->size.x, record_->size.y);
    piece_ = record_->data;
    ShowPiece();
    // Cuts the borders to whole numbers towards zero: 7.9 becomes 7 and -2.5 becomes -2.
    auto whole = [](float v) { return std::trunc(v); };
    sprite_->SetBorders(whole(inside->left), whole(inside->top), whole(inside->right), whole(inside->bottom));
    sprite_->SetColor(GetColor(nullptr).argb);
    SetCommon(*sprite_, file, record_->index);
    anchor_ = record_->center;
}

// The cast gives null for a missing piece as well as for another type, and the sprite then keeps
// what it had.
void SpriteFrameBoneForm::ShowPiece() {
    Tolm::TextureInterface* texture = nullptr;
    // Only a form piece has the nine parts.
    if (auto* piece = dynamic_cast<const Tolm::FormPiece*>(FindPicture(*owner_->GetFile(), piece_, &texture))) {
        sprite_->SetPiece(piece, texture);
    }
}

Tolm::Rect SpriteFrameBoneForm::GetLocalBounds() const {
    return AnchoredBounds(anchor_, record_->size);
}

void SpriteFrameBoneForm::DrawShown() {
    if (sprite_) {
        sprite_->DrawMatrix(Anchored(anchor_, GetWorldMatrix()));
    }
}

void SpriteFrameBoneForm::ApplyAnimeValues(const SpriteFrameAnimePlayer& player) {
    if (!sprite_) {
        return;
    }
    if (TakeAnimePiece(player, record_->index, &piece_)) {
        ShowPiece();
    }
    // The anchor may move with the anime, so it is fetched at each step, and both drawing and
    // bounds use it.
    anchor_ = player.GetCenter(record_->index);
    sprite_->SetColor(GetColor(&player).argb);
}

void SpriteFrameBoneForm::ApplyDefaults() {
    if (!sprite_) {
        return;
    }
    piece_ = record_->data;
    ShowPiece();
    sprite_->SetColor(GetColor(nullptr).argb);
}
