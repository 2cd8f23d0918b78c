// UnitResource (kind 6) and the get-or-load of unit files.
#pragma once

#include "framework/resource/Resource.h"

class UnitData;
class ResourceManager;

using UnitResource = ResourceTemplate<UnitData, ResourceType::Unit>;

// The unit file of path with one more reference, or null when it cannot be loaded.
UnitResource* GetUnitResource(ResourceManager& resources, const char* path);
