// EquipResource (kind 7), EquipContainer, and the get-or-load of equipment files.
#pragma once

#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"

class EquipData;
class ResourceManager;

using EquipResource = ResourceTemplate<EquipData, ResourceType::Equip>;
// The equipped items of an owner by the key of their file's base name.
using EquipContainer = ResourceContainer<EquipResource>;

// The equipment file of path with one more reference, or null when it cannot be read.
EquipResource* GetEquipResource(ResourceManager& resources, const char* path);
