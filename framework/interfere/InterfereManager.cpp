// InterfereManager: loading the table and turning a contact into effects, a stain and a result.
#include "framework/interfere/InterfereManager.h"

#include "engine/math/Angle.h"
#include "engine/system/Log.h"
#include "framework/collide/CollideKinds.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/interfere/InterfereData.h"
#include "framework/interfere/InterfereReceiver.h"
#include "framework/interfere/Texts.h"
#include "framework/resource/ResourceManager.h"

namespace {

// Turns a collision contact into an effect, a stain on the struck object and a small result. Load
// fills one of two holders: a shared resource when there is a resource manager, a private copy
// otherwise, and GetData hides which one is in use. Hit maps the tag kind to a slot, asks that
// slot's function for the receiver, and looks up the entry by striking key, receiver key and
// detail. This default function only casts, so an owner pointer must have been stored as an
// InterfereReceiver* before it became void*; a pointer to another base or to the derived object
// may have a different address.
InterfereReceiver* OwnerIsReceiver(void* owner) {
    return static_cast<InterfereReceiver*>(owner);
}

// Ground, map object, unit part; other tag kinds strike nothing that keeps stains.
int SlotOf(int tagKind) {
    // The result indexes receiverOf_, so a new case here needs that array to grow with it. -1
    // makes SetReceiverOf do nothing and Hit return an empty result.
    switch (tagKind) {
        case kCollideTagGround:
            return 0;
        case kCollideTagMapObject:
            return 1;
        case kCollideTagUnitPart:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void InterfereManager::SetReceiverOf(int tagKind, InterfereReceiverOf receiverOf) {
    int slot = SlotOf(tagKind);
    if (slot >= 0) {
        // Null restores the default cast, so a slot holds a callable function at all times and Hit
        // can call it unchecked.
        receiverOf_[slot] = receiverOf != nullptr ? receiverOf : OwnerIsReceiver;
    }
}

InterfereManager::InterfereManager(EffectManager* effects, ResourceManager* resources)
    : effects_(effects), resources_(resources) {
    // The slots have no initializers of their own, so they are filled here before Hit can read
    // them.
    for (InterfereReceiverOf& receiverOf : receiverOf_) {
        receiverOf = OwnerIsReceiver;
    }
}

// Defined here, where InterfereData is included, because unique_ptr needs the complete type to
// delete it.
InterfereManager::~InterfereManager() = default;

bool InterfereManager::Load(const char* path) {
    // The old table goes first, so a failed load leaves none rather than the previous one.
    Release();
    if (resources_ != nullptr) {
        held_.Reset(resources_->GetResource<InterfereResource>(path));
    } else {
        auto data = std::make_unique<InterfereData>();
        // own_ takes the table only after a successful read, so a partly read one never shows
        // through GetData.
        if (data->Load(path)) {
            own_ = std::move(data);
        }
    }
    // One test serves both paths, since GetData is null when neither holder got a table.
    if (GetData() == nullptr) {
        Tolm::WriteLog(interferetext::LoadFailed, path != nullptr ? path : "");
        return false;
    }
    return true;
}

void InterfereManager::Release() {
    held_.Release();
    own_.reset();
}

const InterfereData* InterfereManager::GetData() const {
    return held_ ? held_->Get() : own_.get();
}

InterfereResult InterfereManager::Hit(const CollideHit& hit, const Tolm::NameKey& striking,
                                      const Tolm::NameKey& detail) {
    InterfereResult result;
    int slot = SlotOf(hit.tag.kind);
    if (slot < 0 || hit.tag.owner == nullptr) {
        // Still the default result: no hit, no erase and a zero receiver key.
        return result;
    }
    InterfereReceiver* receiver = receiverOf_[slot](hit.tag.owner);
    if (receiver == nullptr) {
        return result;
    }
    // Set before the lookup, so the caller learns what was struck even when the table has no entry
    // and hit stays false.
    result.receiver = receiver->GetInterfereKey();
    const InterfereData* data = GetData();
    const InterfereEntry* entry = data != nullptr ? data->Find(striking, result.receiver, detail) : nullptr;
    if (entry == nullptr || effects_ == nullptr) {
        return result;
    }
    Tolm::Rand& rand = effects_->GetRand();
    // The draws come in the order y, x, rotation. They share the effect manager's generator, so
    // reordering them changes the placement that a given random sequence produces.
    const float ry = rand.Range(-entry->posRange.y, entry->posRange.y);
    const float rx = rand.Range(-entry->posRange.x, entry->posRange.x);
    const float rr = rand.Range(-entry->rotRange, entry->rotRange);
    // The normal is turned half a circle: with its angle at 0 and a rotRange of 0.1, the result
    // lies between pi - 0.1 and pi + 0.1. The other case takes the hit's second vector as it is,
    // without the half turn.
    const float angle =
        entry->normal ? Tolm::AngleOfVector(hit.normal) + rr + Tolm::kPi : Tolm::AngleOfVector(hit.second) + rr;
    Tolm::Matrix m = Tolm::Matrix::Rotation(angle);
    m.SetTranslation(hit.contact.x + rx, hit.contact.y + ry);
    // Effect and stain are independent: either may be missing from the table, and the contact
    // still counts as a hit. Both use the same matrix, so they share one random offset and angle.
    if (const EffectFile* effect = data->FindEffect(entry->effect)) {
        effects_->Create(effect, m);
    }
    if (const EffectFile* stain = data->FindEffect(entry->stain)) {
        receiver->Attach(effects_->Create(stain, m), m);
    }
    result.hit = true;
    result.erase = entry->erase;
    return result;
}
