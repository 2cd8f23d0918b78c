// MenuCursor: the layer's cursor bone, gliding to the selected object and moved by the direction keys.
#pragma once

#include "engine/core/NameKey.h"
#include "engine/math/Vec2.h"
#include "framework/menu/MenuData.h"

class MenuLayer;
class MenuObject;

class MenuCursor {
public:
    explicit MenuCursor(MenuLayer* layer) : layer_(layer) {}

    void Start(const MenuCursorData* data, const Tolm::NameKey& rootBone);
    // Nothing for a bone without an object or the current one.
    void Move(const Tolm::NameKey& bone, bool withSound);
    void HandleInput();
    void Update();
    // The selected object's size over the cursor bone's; a zero side gives 0.
    Tolm::Vec2 GetLayoutRatio() const;

    MenuObject* GetObject() const;
    const Tolm::NameKey& GetCurrent() const { return current_; }
    Tolm::Vec2 GetPosition() const { return position_; }
    Tolm::Vec2 GetScale() const { return scale_; }

private:
    Tolm::NameKey TargetBone() const;

    MenuLayer* layer_;
    const MenuCursorData* data_ = nullptr;
    Tolm::Vec2 position_;
    Tolm::Vec2 scale_{1.0f, 1.0f};
    Tolm::NameKey current_;
    Tolm::NameKey target_;
};
