// The draw object of a kind, and the visibility every kind's Draw checks.
#include "framework/effect/EffectDrawObj.h"

#include "framework/effect/EffectData.h"
#include "framework/effect/EffectDrawObjKinds.h"
#include "framework/effect/EffectDrawObjLine.h"
#include "framework/effect/EffectDrawObjSprite.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectParticle.h"

bool EffectDrawObj::IsShown() const {
    return owner_->GetOwner()->IsVisible();
}

std::unique_ptr<EffectDrawObj> MakeEffectDrawObj(const ParticleDef* def, EffectParticle* owner) {
    // A kind without its data (an unknown element name) shows nothing.
    if (def->data == nullptr) {
        return nullptr;
    }
    switch (def->kind) {
        case EFFECT_DRAW_SPRITE:
            return std::make_unique<EffectDrawObjSprite>(def, owner);
        case EFFECT_DRAW_SPRITE_FRAME:
            return std::make_unique<EffectDrawObjSpriteFrame>(def, owner);
        case EFFECT_DRAW_LINE:
            return std::make_unique<EffectDrawObjLine>(def, owner);
        case EFFECT_DRAW_MOVE_LINE:
            return std::make_unique<EffectDrawObjMoveLine>(def, owner);
        case EFFECT_DRAW_FONT:
            return std::make_unique<EffectDrawObjFont>(def, owner);
        case EFFECT_DRAW_SOUND:
            return std::make_unique<EffectDrawObjSound>(def, owner);
        case EFFECT_DRAW_EFFECT:
            return std::make_unique<EffectDrawObjEffect>(def, owner);
        case EFFECT_DRAW_FORCE:
            return std::make_unique<EffectDrawObjForce>(def, owner);
        case EFFECT_DRAW_INTERFERE:
            return std::make_unique<EffectDrawObjInterfere>(def, owner);
        default:
            return nullptr;
    }
}
