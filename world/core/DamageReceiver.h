// DamageReceiver: what attacks strike (unit parts, map objects), so attacks need neither units nor the map.
#pragma once

#include "engine/core/NameKey.h"
#include "engine/math/Vec2.h"

struct CollideTag;

// One hit as the attack delivers it; each receiver takes what it uses.
struct DamageHit {
    float power = 0.0f;
    float pierce = 0.0f;
    Tolm::Vec2 knock;       // the attack's velocity times its knockback
    float aimKnock = 0.0f;  // radians
    Tolm::Vec2 origin;      // where the attack started
};

class DamageReceiver {
public:
    virtual ~DamageReceiver() = default;
    // The reaction the attack picks its interference by: zero, "Reject" or "Guard".
    virtual Tolm::NameKey Damage(const DamageHit& hit) = 0;
};

// A collision tag's owner is its own class (a map object, a unit part); the class that
// owns a tag kind tells how to reach the receiver from it.
using DamageReceiverOf = DamageReceiver* (*)(void* owner);
void SetDamageReceiverOf(int tagKind, DamageReceiverOf receiverOf);
// The receiver behind a hit's tag; null for kinds that take no damage.
DamageReceiver* FindDamageReceiver(const CollideTag& tag);
