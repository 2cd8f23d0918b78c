// MenuCursor: start, moves between neighbours, the glide and the layout copy.
#include "framework/menu/MenuCursor.h"

#include "engine/input/InputMode.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "framework/menu/MenuSprite.h"

// Tracks the selected object of a layer by its bone key and moves the layer's cursor bone towards
// it. Start must come first, since the other steps read the cursor data it stores. HandleInput
// turns a direction key into a Move, which only changes the selection; Update then closes the
// distance a little on each call. The object is looked up from the key each time, so a key without
// an object gives null and the callers check for it.
MenuObject* MenuCursor::GetObject() const {
    return layer_->FindObject(current_);
}

Tolm::NameKey MenuCursor::TargetBone() const {
    MenuObject* object = GetObject();
    if (object == nullptr) {
        return Tolm::NameKey();
    }
    return target_.IsZero() ? object->GetBone() : target_;
}

// Keeps the pointer to data, which must outlive the cursor. Position and scale are set outright
// here, so the cursor begins on its target instead of gliding to it.
void MenuCursor::Start(const MenuCursorData* data, const Tolm::NameKey& rootBone) {
    data_ = data;
    current_ = rootBone;
    MenuObject* object = GetObject();
    target_ = object != nullptr ? object->GetData().selectDummy : Tolm::NameKey();
    MenuSprite& sprite = *layer_->GetSprite();
    Tolm::NameKey target = TargetBone();
    if (sprite.HasBone(target)) {
        position_ = sprite.GetBoneMatrix(target).GetTranslation() - sprite.GetRootMatrix().GetTranslation();
    }
    if (data_->copyLayout) {
        scale_ = GetLayoutRatio();
    }
    layer_->GetMenu()->ReportCursorMove(object, nullptr);
}

void MenuCursor::Move(const Tolm::NameKey& bone, bool withSound) {
    MenuObject* object = layer_->FindObject(bone);
    if (object == nullptr || bone == current_) {
        return;
    }
    // The old object must be fetched before current_ changes, since the lookup goes through that
    // key.
    MenuObject* old = GetObject();
    current_ = bone;
    target_ = object->GetData().selectDummy;
    MenuSprite& sprite = *layer_->GetSprite();
    // The sound needs both the cursor bone and the destination bone to have some alpha.
    if (withSound && sprite.GetBoneColor(data_->bone).Alpha() != 0 && sprite.GetBoneColor(bone).Alpha() != 0) {
        layer_->GetMenu()->PlaySound(data_->moveSound, data_->soundVolume);
    }
    layer_->UpdateHelpText();
    // Kept last: the report may end the menu, which is why HandleInput tests MenuAlive after Move.
    layer_->GetMenu()->ReportCursorMove(object, old);
}

void MenuCursor::HandleInput() {
    MenuObject* object = GetObject();
    if (object == nullptr) {
        return;
    }
    const MenuEnvironment& env = layer_->GetMenu()->GetEnvironment();
    for (int direction = 0; direction < 4; ++direction) {
        const Tolm::NameKey& neighbour = object->GetData().Neighbour(direction);
        if (!object->MayLeave(direction) || neighbour.IsZero()) {
            continue;
        }
        // Directions 0 to 3 map to the environment's bits 3 to 6. The first one held ends the
        // search, so a call makes one move at most, left before up before right before down.
        if (env.IsDirection(3 + direction, Tolm::kInputRepeat)) {
            if (MenuObject* next = layer_->FindObject(neighbour)) {
                MenuAlive alive(layer_->GetMenu());
                Move(neighbour, true);
                if (!alive) {
                    return;
                }
                // Also reached when the neighbour is the object itself: Move then does nothing,
                // but the object is still entered.
                next->OnEnter(direction);
            }
            return;
        }
    }
}

void MenuCursor::Update() {
    MenuSprite& sprite = *layer_->GetSprite();
    Tolm::NameKey target = TargetBone();
    if (sprite.HasBone(target)) {
        Tolm::Vec2 goal = sprite.GetBoneMatrix(target).GetTranslation() - sprite.GetRootMatrix().GetTranslation();
        // Covers a fixed share of what is left: at speed 0.25 a gap of 100 shrinks to 75, then
        // 56.25. Speed 1 arrives at once.
        position_ = position_ + (goal - position_) * data_->moveSpeed;
        sprite.SetBonePosition(data_->bone, position_.x, position_.y);
    }
    if (data_->copyLayout) {
        scale_ = scale_ + (GetLayoutRatio() - scale_) * data_->moveSpeed;
        sprite.SetBoneScale(data_->bone, scale_.x, scale_.y);
    }
    MenuObject* object = GetObject();
    // Without a selected object the cursor still shows, provided the layer is on top.
    sprite.SetBoneVisible(data_->bone, layer_->IsTop() && (object == nullptr || object->ShowsCursor()));
}

Tolm::Vec2 MenuCursor::GetLayoutRatio() const {
    const MenuSprite& sprite = *layer_->GetSprite();
    Tolm::Rect bounds = sprite.GetBoneBounds(data_->bone);
    Tolm::Rect target = sprite.GetBoneRect(TargetBone());
    float width = bounds.Width();
    float height = bounds.Height();
    // A side of no length gives 0 for that side instead of a division by zero.
    return {width != 0.0f ? target.Width() / width : 0.0f, height != 0.0f ? target.Height() / height : 0.0f};
}
