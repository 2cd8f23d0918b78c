// The small widgets: check box, selector, slider, combo, colour and scroll bar.
#pragma once

#include <vector>

#include "engine/math/Vec2.h"
#include "framework/menu/MenuObject.h"

// Wraps index + steps into 0..count-1 however far it goes; 0 for no items.
int WrapIndex(int index, int steps, int count);

// A two-state box. User input goes through Toggle, which flips and reports; SetCheck sets the
// state silently.
class MenuCheck : public MenuObject {
public:
    using MenuObject::MenuObject;
    void OnSetup() override;
    void HandleKeys() override;
    void OnMouseButton(const MenuMouseInfo& info) override;
    bool GetCheck() const override { return ticked_; }
    void SetCheck(bool check) override;

private:
    void Show();
    void Toggle();
    // Show must follow each write, as the bones do not read this by themselves.
    bool ticked_ = false;
};

// Picks one of the record's items by moving a cursor bone onto that item's bone. The index changes
// at once, while the cursor catches up in Refresh.
class MenuSelector : public MenuObject {
public:
    using MenuObject::MenuObject;
    void OnSetup() override;
    void Refresh() override;
    void UpdateActive() override;
    void HandleKeys() override;
    float GetValue() const override;
    void SetValue(float value) override;
    Tolm::NameKey GetItemName() const override;
    void SelectItemName(const Tolm::NameKey& name) override;
    int GetIndex() const override { return index_; }
    // An index of no item is ignored.
    void SetIndex(int index) override;
    void MoveIndex(int steps) override;

private:
    const MenuSelectorData& Record() const { return GetData().selector; }
    Tolm::Vec2 Target() const;
    void Place();
    void Step(int d);
    // Where the cursor is drawn now, which may lag behind the item at index_.
    Tolm::Vec2 position_;
    int index_ = 0;
};

// A number moved in fixed steps inside a range and shown as text. The step size stays the
// record's, even after SetRange.
class MenuSlider : public MenuObject {
public:
    using MenuObject::MenuObject;
    void OnSetup() override;
    void UpdateActive() override;
    void HandleKeys() override;
    float GetValue() const override { return value_; }
    void SetValue(float value) override;
    void SetRange(float min, float max) override;

private:
    const MenuSliderData& Record() const { return GetData().slider; }
    void Show();
    void Step(float d);
    float value_ = 0.0f;
    // The range starts as the record's and may be replaced by SetRange; Step is what enforces it.
    float min_ = 0.0f;
    float max_ = 0.0f;
};

// Shows one item of a list as text and steps through it in a ring. The list is the widget's own
// and can be replaced while it runs.
class MenuCombo : public MenuObject {
public:
    using MenuObject::MenuObject;
    void OnSetup() override;
    void UpdateActive() override;
    void HandleKeys() override;
    Tolm::NameKey GetItemName() const override;
    void SelectItemName(const Tolm::NameKey& name) override;
    int GetIndex() const override { return index_; }
    void SetIndex(int index) override;
    void MoveIndex(int steps) override;
    void SetItems(const std::vector<MenuComboItem>& items) override;

private:
    const MenuComboData& Record() const { return GetData().combo; }
    void Show();
    void Step(int d);
    // May be an index of no item after SetIndex, so reads of items_ check it first.
    int index_ = 0;
    std::vector<MenuComboItem> items_;
};

// Holds a colour whose alpha is turned with the wheel and whose other parts come from the menu's
// colour picker.
class MenuColor : public MenuObject {
public:
    using MenuObject::MenuObject;
    void OnSetup() override;
    void UpdateActive() override;
    void HandleKeys() override;
    void OnMouseButton(const MenuMouseInfo& info) override;
    Tolm::Color GetColor() const override { return color_; }
    void SetColor(Tolm::Color color) override;

private:
    const MenuColorData& Record() const { return GetData().color; }
    void Show();
    void Pick();
    // Keeps the true alpha, which the preview bone does not show.
    Tolm::Color color_;
};

// Sizes and places a thumb along a base bone to mirror the scrolling of a target object. It only
// displays: it takes no mouse input and never scrolls the target.
class MenuScroll : public MenuObject {
public:
    using MenuObject::MenuObject;
    void OnSetup() override;
    void Refresh() override;
    bool IsMouseEnabled() const override { return false; }

    Tolm::Vec2 GetPosition() const { return position_; }
    Tolm::Vec2 GetScale() const { return scale_; }

private:
    const MenuScrollData& Record() const { return GetData().scroll; }
    void UpdateGoal();
    void Store();
    Tolm::Vec2 position_;
    // The goals are set by UpdateGoal; the drawn position and scale ease towards them in Refresh.
    Tolm::Vec2 goalPosition_;
    Tolm::Vec2 scale_{1.0f, 1.0f};
    Tolm::Vec2 goalScale_{1.0f, 1.0f};
};
