// UnitParts: setup on the owner's bones, the frame, damage against defence, the lives and regeneration.
#include "world/unit/UnitParts.h"

#include <algorithm>

#include "engine/data/ParamSet.h"
#include "engine/math/Random.h"
#include "framework/collide/CollideKinds.h"
#include "framework/collide/CollideObject.h"
#include "framework/collide/CollideShapeArray.h"
#include "framework/collide/CollideShapeFrame.h"
#include "framework/collide/CollideShapeLine.h"
#include "framework/collide/CollideShapePoint.h"
#include "framework/collide/CollideShapeRect.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "world/equip/ModifierNames.h"
#include "world/unit/Unit.h"
#include "world/unit/UnitAim.h"
#include "world/unit/UnitControl.h"
#include "world/unit/UnitData.h"

namespace {

// Runs one part of a unit from its setup to its wreck. Setup computes the part's matrix and builds
// the sprite, the collider and the aim on it; Update renews the matrix each frame and hands it to
// them in the same order. Damage weighs the defence against the hit's pierce, and ApplyDamage then
// changes the lives, starts effects and tells the owner. The life value steers it all: above zero
// the part defends itself and regenerates, at zero hits go to its wreck life and to its parent.
const Tolm::NameKey kRegen(modifier::kRegen);
const Tolm::NameKey kDefense(modifier::kDefense);
const Tolm::NameKey kReduce(modifier::kReduce);
const Tolm::NameKey kKnock(modifier::kKnock);

const Tolm::NameKey kReject("Reject");
const Tolm::NameKey kGuard("Guard");

// Collide entry keys.
const Tolm::NameKey kType("Type");
const Tolm::NameKey kRect("Rect");
const Tolm::NameKey kLength("Length");
const Tolm::NameKey kRadius("Radius");
const Tolm::NameKey kTypeSprite("Sprite");
const Tolm::NameKey kTypeRect("Rect");
const Tolm::NameKey kTypeLine("Line");
const Tolm::NameKey kTypePoint("Point");

}  // namespace

// The owner is used without a null test in Setup, Damage and elsewhere, so it has to be valid and
// outlive the part. Until Setup gets data, Update and Damage return at once.
UnitParts::UnitParts(Unit* owner) : owner_(owner) {}

UnitParts::~UnitParts() {
    effects_.EndAllAndDestroy();
    // The aim was set up with the sprite's bare pointer, so it has to go before the sprite.
    aim_.reset();
    // The collider may read the sprite's bones.
    collider_.reset();
    sprite_.reset();
}

void UnitParts::Setup(const UnitPartsData* data) {
    if (data == nullptr) {
        return;
    }
    data_ = data;
    life_ = data->life;
    wreckLife_ = data->wreckLife;
    offset_ = Tolm::Matrix::Rotation(data->rot);
    // Set after the rotation, so Pos is not turned by Rot: with Pos (10, 0) and a quarter turn the
    // part still sits at (10, 0) from its bone.
    offset_.SetTranslation(data->pos.x, data->pos.y);
    offsetIsIdentity_ = offset_ == Tolm::kIdentityMatrix;
    // Forgets the cached bone, so the next UpdateTransform looks it up by the new data's name.
    // Otherwise a second Setup under the same owner sprite would keep the old bone.
    boneSprite_ = nullptr;
    bone_ = nullptr;
    // The sprite and the collider below start from matrix_, so it has to be right before they are
    // made.
    UpdateTransform();

    const UnitData* unitData = owner_->GetData();
    const SpriteFrameFile* file =
        unitData != nullptr ? FindSpriteFrameFile(unitData->GetSprites(), data->sprite) : nullptr;
    if (file != nullptr) {
        sprite_ = std::make_unique<SpriteFrame>();
        sprite_->Init(file, matrix_);
        sprite_->Play(data->anime, 0);
    }
    if (!data->collides.empty()) {
        auto* shapes = new CollideShapeArray();
        for (const auto& entry : data->collides) {
            shapes->AddChild(CreateCollideShape(*entry));
        }
        shapes->SetTransform(&matrix_);
        collider_ = std::make_unique<CollideObject>();
        collider_->SetShape(shapes, kCollideGroupUnitPart);
        // The tag carries this exact pointer as an untyped owner, which UnitManager's functions
        // cast back to UnitParts. Passing a base class pointer instead would break those casts.
        collider_->SetTag({kCollideTagUnitPart, this});
        collider_->SetSolid(true);
        SetInterfereKey(data->interfere);
    }
    // The aim bone is one of the part's own sprite: a part without a sprite has no aim.
    if (data->aim && sprite_) {
        aim_ = std::make_unique<UnitAim>(owner_);
        aim_->Setup(sprite_.get(), data->aim.get());
    }
}

// The first match wins, by type name or by the keys present. An entry without Type but with Length
// 20 and Radius 5 becomes a line; with Radius alone it becomes a point. A "Sprite" entry needs the
// part's sprite, which is why Setup makes it first; without one the entry falls through to the
// other tests.
CollideShape* UnitParts::CreateCollideShape(const Tolm::ParamSet& params) const {
    const Tolm::NameKey type = params.GetName(kType, Tolm::NameKey());
    if (type == kTypeSprite && sprite_) {
        auto* frame = new CollideShapeFrame(sprite_.get());
        frame->Build();
        return frame;
    }
    if (type == kTypeRect || params.Has(kRect)) {
        const Tolm::Rect r = params.GetRect(kRect, Tolm::Rect());
        return new CollideShapeRect(r.x0, r.y0, r.x1, r.y1);
    }
    if (type == kTypeLine || params.Has(kLength)) {
        return new CollideShapeLine(params.GetFloat(kLength, 0.0f), params.GetFloat(kRadius, 0.0f));
    }
    if (type == kTypePoint || params.Has(kRadius)) {
        return new CollideShapePoint(params.GetFloat(kRadius, 0.0f));
    }
    return nullptr;
}

void UnitParts::UpdateTransform() {
    if (data_ == nullptr) {
        return;
    }
    const SpriteFrame* body = owner_->GetSprite();
    if (body != boneSprite_) {
        boneSprite_ = body;
        bone_ = body != nullptr ? body->GetBoneMatrix(data_->bone) : nullptr;
    }
    // Without a sprite on the owner, or without a bone of that name, the part hangs on the owner's
    // transform.
    const Tolm::Matrix& base = bone_ != nullptr ? *bone_ : owner_->GetTransform();
    // Most parts sit on their bone unmoved: the product would give the bone's matrix as it is.
    // UnitParts.TransformIsTheOffsetTimesTheBone holds this against the plain product.
    if (offsetIsIdentity_ && base.IsIdentityProductExact()) {
        matrix_ = base;
    } else {
        matrix_ = offset_ * base;
    }
}

inline void UnitParts::Regen() {
    // Without modifiers there is no "Regen": skip the look-up every part makes every frame.
    if (owner_->GetModifiers() == nullptr || life_ <= 0.0f || data_ == nullptr) {
        return;
    }
    // Starting from 0 leaves just what the modifiers add.
    const float r = owner_->ApplyModifiers(0.0f, kRegen);
    if (r != 0.0f) {
        // With life 95 of 100 and a gain of 8 the part ends at 100. The inner max keeps the upper
        // bound from falling below the lower one, which std::clamp does not allow.
        life_ = std::clamp(life_ + r, 0.0f, std::max(data_->life, 0.0f));
    }
}

void UnitParts::Update() {
    if (data_ == nullptr) {
        return;
    }
    // Comes first because the sprite, the effects and the collider all take this frame's matrix.
    UpdateTransform();
    if (sprite_) {
        sprite_->Update(&matrix_);
    }
    // Most parts carry no effect and no stain: skip the walks over empty lists.
    if (!effects_.IsEmpty()) {
        effects_.Update(&matrix_);
    }
    if (StainCount() != 0) {
        InterfereReceiver::Update();
    }
    if (collider_) {
        collider_->SetTransform(&matrix_);
    }
    Regen();
    if (aim_ && owner_->GetControl() != nullptr) {
        aim_->Update(owner_->GetControl()->aimPoint, owner_->GetFacing());
    }
}

void UnitParts::Draw() {
    if (sprite_) {
        sprite_->Draw();
    }
}

Tolm::NameKey UnitParts::Damage(float damage, float pierce, Tolm::Vec2 knock, float aimKnock, Tolm::Vec2 origin) {
    if (data_ == nullptr) {
        return {};
    }
    if (life_ <= 0.0f) {
        // A destroyed part loses wreck life and passes the damage on unreduced. The hit is
        // reported once: by the parent when there is one, else by this part.
        UnitParts* parent = data_->parent.IsZero() ? nullptr : owner_->FindPart(data_->parent);
        // A part that names itself as parent counts as having none, or one hit would be applied to
        // it twice.
        if (parent == this) {
            parent = nullptr;
        }
        ApplyDamage({}, damage, knock, aimKnock, origin, parent == nullptr);
        if (parent != nullptr) {
            // Calls ApplyDamage and not Damage, so the parent's own defence is not asked and the
            // hit climbs no further than one step. A hit of 30 on a wreck life of 50 leaves 20
            // there and also takes 30 from the parent's life.
            parent->ApplyDamage({}, damage, knock, aimKnock, origin);
        }
        return {};
    }
    const float defense = owner_->ApplyModifiers(data_->defense, kDefense);
    const float reduce = owner_->ApplyModifiers(1.0f, kReduce);
    const float knockFactor = owner_->ApplyModifiers(1.0f, kKnock);
    damage *= reduce;
    knock = knock * knockFactor;
    aimKnock *= knockFactor;
    Tolm::NameKey result;
    float scale = 1.0f;
    // With a defence of 5 and a damage of 100, pierce 3 gives "Reject" and 10 damage, pierce 5
    // gives "Guard" and 50, pierce 6 gives the zero key and the full 100. Knock and aim knock
    // shrink by the same factor.
    if (defense > pierce) {
        result = kReject;
        scale = 0.1f;
    } else if (defense == pierce) {
        result = kGuard;
        scale = 0.5f;
    }
    ApplyDamage(result, damage * scale, knock * scale, aimKnock * scale, origin);
    return result;
}

Tolm::NameKey UnitParts::Damage(const DamageHit& hit) {
    return Damage(hit.power, hit.pierce, hit.knock, hit.aimKnock, hit.origin);
}

void UnitParts::ApplyDamage(const Tolm::NameKey& result, float damage, Tolm::Vec2 knock, float aimKnock,
                            Tolm::Vec2 origin, bool report) {
    if (data_ == nullptr) {
        return;
    }
    // The hit that destroys a part takes nothing from its wreck life; only later hits do.
    if (life_ <= 0.0f) {
        wreckLife_ = std::max(wreckLife_ - damage, 0.0f);
    }
    // Both states are taken before the life changes; afterwards the hit that destroys the part or
    // kills the unit could not be told from a later one.
    const bool wasAlive = life_ > 0.0f;
    const bool unitWasAlive = owner_->IsAlive();
    life_ = std::max(life_ - damage, 0.0f);
    // True only for the hit that takes the life from above zero to zero, so these effects start
    // once per destruction.
    if (wasAlive && life_ <= 0.0f) {
        owner_->StartEffect(data_->destroyEffect, matrix_);
        // Kept in the list so that Update moves the effect along with the part and the destructor
        // ends it; the destroy effect above is not tracked.
        effects_.Add(owner_->StartEffect(data_->wreckEffect, matrix_), false);
    }
    if (aim_) {
        aim_->AddAngle(owner_->GetRand().RangeAround(0.0f, aimKnock));
    }
    if (!report) {
        return;
    }
    const bool killed = unitWasAlive && !owner_->IsAlive();
    // ReduceKnock weakens only what the unit is told. With an aim knock of 2 and a ReduceKnock of
    // 0.5, the part's own aim was kicked with 2 and the unit hears 1.
    owner_->TakeHit(result, knock * data_->reduceKnock, aimKnock * data_->reduceKnock, origin, killed);
}

const Tolm::NameKey& UnitParts::GetSideKey() const {
    return owner_->GetSideKey();
}

const Tolm::Matrix* UnitParts::GetTransform() const {
    return sprite_ ? &matrix_ : &owner_->GetTransform();
}

float UnitParts::LifeRatio() const {
    return data_ != nullptr && data_->life > 0.0f ? life_ / data_->life : 0.0f;
}
