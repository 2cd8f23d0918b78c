// WeaponResource (kind 8), WeaponContainer, and the get-or-load of weapon files.
#pragma once

#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"

class WeaponData;
class ResourceManager;

using WeaponResource = ResourceTemplate<WeaponData, ResourceType::Weapon>;
// Weapon files by the key of their base name; loading adds the "Path" of every child that has one.
using WeaponContainer = ResourceContainer<WeaponResource>;

// The weapon file of path with one more reference, or null when it cannot be loaded.
WeaponResource* GetWeaponResource(ResourceManager& resources, const char* path);
