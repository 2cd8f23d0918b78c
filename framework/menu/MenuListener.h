// MenuListener: what a menu tells its owner, and the mouse record it passes along.
#pragma once

#include <cstdint>

#include "engine/core/NameKey.h"

class Menu;
class MenuLayer;
class MenuObject;

struct MenuMouseInfo {
    int32_t button = 0;  // 0 left, 1 right, 2 middle
    int32_t state = 0;   // 0 none, 1 pressed, 2 dragging (press records only)
    float x = 0.0f;      // logical client pixels
    float y = 0.0f;
    Tolm::NameKey object;    // the object's bone
    int32_t itemIndex = -1;  // the list item under the pointer
    Tolm::NameKey itemBone;  // the bone of that item's cell under the pointer
};

// Every operation does nothing unless overridden. A callback may open and close layers;
// one that deletes the menu makes it stop its frame at once.
class MenuListener {
public:
    virtual ~MenuListener() = default;
    virtual void OnLayerOpen(MenuLayer* /*layer*/) {}
    // The layer has finished closing; it is deleted right after.
    virtual void OnLayerClose(MenuLayer* /*layer*/) {}
    virtual void OnMenuNotify(Menu* /*menu*/, const Tolm::NameKey& /*name*/, float /*param*/) {}
    virtual void OnLayerNotify(MenuLayer* /*layer*/, const Tolm::NameKey& /*name*/, float /*param*/) {}
    virtual void OnObjectNotify(MenuObject* /*object*/, const Tolm::NameKey& /*name*/, float /*param*/) {}
    virtual void OnValueChange(MenuObject* /*object*/) {}
    // oldObject is null at the cursor's start.
    virtual void OnCursorMove(MenuObject* /*newObject*/, MenuObject* /*oldObject*/) {}
    virtual void OnClick(MenuLayer* /*layer*/, const MenuMouseInfo& /*release*/) {}
    virtual void OnDragStart(MenuLayer* /*layer*/, const MenuMouseInfo& /*press*/) {}
    virtual void OnDrop(MenuLayer* /*layer*/, const MenuMouseInfo& /*press*/, const MenuMouseInfo& /*release*/) {}
    virtual void OnMouseOver(MenuLayer* /*layer*/, const MenuMouseInfo& /*info*/) {}
};
