// AttackResource (kind 9), AttackContainer, and the get-or-load of attack files.
#pragma once

#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"

class AttackData;
class ResourceManager;

using AttackResource = ResourceTemplate<AttackData, ResourceType::Attack>;
// Sub-attacks by the key of their file's base name.
using AttackContainer = ResourceContainer<AttackResource>;

// The attack file of path with one more reference, or null when it cannot be loaded.
// A file that names itself while loading (directly or through other attack files) is
// refused by the manager with its line, so the file that closes the loop holds nothing there.
AttackResource* GetAttackResource(ResourceManager& resources, const char* path);
