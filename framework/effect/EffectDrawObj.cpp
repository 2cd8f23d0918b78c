// The draw object of a kind, and the visibility every kind's Draw checks.
#include "framework/effect/EffectDrawObj.h"

#include <new>
#include <type_traits>

#include "framework/effect/EffectParticlePool.h"

#include "framework/effect/EffectData.h"
#include "framework/effect/EffectDrawObjKinds.h"
#include "framework/effect/EffectDrawObjLine.h"
#include "framework/effect/EffectDrawObjSprite.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectParticle.h"

// Read through the particle's instance at the moment of drawing, so hiding an instance needs no
// flag in its draw objects.
bool EffectDrawObj::IsShown() const {
    return owner_->GetOwner()->IsVisible();
}

namespace {

// f called with the type tag of the definition's draw class; none() when it builds none.
template <class F, class None>
decltype(auto) WithDrawType(const ParticleDef* def, F&& f, None&& none) {
    // A kind without its data (an unknown element name) shows nothing.
    if (def->data == nullptr) {
        // Tested before the kind, so the draw classes can dereference Data<T>() without a null
        // check of their own.
        return none();
    }
    // Construction and size both go through this one switch, so a kind added here is sized and
    // built as the same class. A class listed here must match the data type its kind stores.
    switch (def->kind) {
        case EFFECT_DRAW_SPRITE:
            return f(std::type_identity<EffectDrawObjSprite>{});
        case EFFECT_DRAW_SPRITE_FRAME:
            return f(std::type_identity<EffectDrawObjSpriteFrame>{});
        case EFFECT_DRAW_LINE:
            return f(std::type_identity<EffectDrawObjLine>{});
        case EFFECT_DRAW_MOVE_LINE:
            return f(std::type_identity<EffectDrawObjMoveLine>{});
        case EFFECT_DRAW_FONT:
            return f(std::type_identity<EffectDrawObjFont>{});
        case EFFECT_DRAW_SOUND:
            return f(std::type_identity<EffectDrawObjSound>{});
        case EFFECT_DRAW_EFFECT:
            return f(std::type_identity<EffectDrawObjEffect>{});
        case EFFECT_DRAW_FORCE:
            return f(std::type_identity<EffectDrawObjForce>{});
        case EFFECT_DRAW_INTERFERE:
            return f(std::type_identity<EffectDrawObjInterfere>{});
        default:
            return none();
    }
}

}  // namespace

EffectDrawObj* MakeEffectDrawObjAt(void* at, const ParticleDef* def, EffectParticle* owner) {
    return WithDrawType(
        def,
        [at, def, owner]<class T>(std::type_identity<T>) -> EffectDrawObj* {
            // Checked at compile time for each class in the switch: one that needs stricter
            // alignment than the pool gives does not build.
            static_assert(alignof(T) <= EffectParticlePool::kAlign);
            // Placement new takes no memory, so the result must not be deleted. The virtual
            // destructor lets std::destroy_at on the base pointer reach T's own.
            return new (at) T(def, owner);
        },
        []() -> EffectDrawObj* { return nullptr; });
}

// The answer is the exact size of the class MakeEffectDrawObjAt would build for the same
// definition, and 0 exactly where that returns null.
size_t EffectDrawObjSize(const ParticleDef* def) {
    return WithDrawType(
        def, []<class T>(std::type_identity<T>) -> size_t { return sizeof(T); }, []() -> size_t { return 0; });
}
