// AttackSide: the side ("Player", "Enemy") a collider's owner fights for, by tag kind, so attacks pass their own side.
#pragma once

#include "engine/core/NameKey.h"

struct CollideTag;

// The class that owns a tag kind (unit parts) tells the side of one of its owners.
using SideKeyOf = Tolm::NameKey (*)(const void* owner);
void SetSideKeyOf(int tagKind, SideKeyOf sideKeyOf);
// The side behind a tag; zero for kinds that have none and for a null owner.
Tolm::NameKey FindSideKey(const CollideTag& tag);
