// AttackSide: the per-tag-kind way from a collider's owner to its side.
#include "world/attack/AttackSide.h"

#include "framework/collide/CollideTag.h"

namespace {

constexpr int kKinds = 8;
SideKeyOf g_sideKeyOf[kKinds] = {};

}  // namespace

void SetSideKeyOf(int tagKind, SideKeyOf sideKeyOf) {
    if (tagKind >= 0 && tagKind < kKinds) {
        g_sideKeyOf[tagKind] = sideKeyOf;
    }
}

Tolm::NameKey FindSideKey(const CollideTag& tag) {
    if (tag.kind < 0 || tag.kind >= kKinds || g_sideKeyOf[tag.kind] == nullptr || tag.owner == nullptr) {
        return Tolm::NameKey();
    }
    return g_sideKeyOf[tag.kind](tag.owner);
}
