// DamageReceiver: the per-tag-kind way from a collider's owner to what takes its damage.
#include "world/core/DamageReceiver.h"

#include "framework/collide/CollideTag.h"

namespace {

// Tag kinds are small numbers (CollideKinds.h).
constexpr int kKinds = 8;
DamageReceiverOf g_receiverOf[kKinds] = {};

}  // namespace

void SetDamageReceiverOf(int tagKind, DamageReceiverOf receiverOf) {
    if (tagKind >= 0 && tagKind < kKinds) {
        g_receiverOf[tagKind] = receiverOf;
    }
}

DamageReceiver* FindDamageReceiver(const CollideTag& tag) {
    if (tag.kind < 0 || tag.kind >= kKinds || g_receiverOf[tag.kind] == nullptr || tag.owner == nullptr) {
        return nullptr;
    }
    return g_receiverOf[tag.kind](tag.owner);
}
