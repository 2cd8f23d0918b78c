// InterfereResource (kind 0): the loaded interference table.
#pragma once

#include "framework/interfere/InterfereData.h"
#include "framework/resource/Resource.h"

using InterfereResource = ResourceTemplate<InterfereData, ResourceType::Interfere>;
