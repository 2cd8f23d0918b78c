// MenuObject: a selectable thing bound to one bone of a layer; the base of every widget.
#pragma once

#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "framework/menu/MenuData.h"
#include "framework/menu/MenuListener.h"

class Menu;
class MenuLayer;
class MenuSprite;

class MenuObject {
public:
    explicit MenuObject(MenuLayer* layer) : layer_(layer) {}
    virtual ~MenuObject() = default;
    MenuObject(const MenuObject&) = delete;
    MenuObject& operator=(const MenuObject&) = delete;

    virtual void OnSetup() {}
    // Every layer, every frame.
    virtual void Refresh() {}
    // The top layer while active, every frame.
    virtual void UpdateActive() {}
    // While the cursor is on the object.
    virtual void HandleKeys() {}
    virtual void Draw() {}
    // The cursor came in moving in direction 0 left, 1 up, 2 right, 3 down.
    virtual void OnEnter(int /*direction*/) {}
    virtual void OnMouseOver(const MenuMouseInfo& /*info*/) {}
    // A click on the object.
    virtual void OnMouseButton(const MenuMouseInfo& /*info*/) {}
    // The object's and the layer's "MouseEnable".
    virtual bool IsMouseEnabled() const;
    // False keeps that direction key for the object itself.
    virtual bool MayLeave(int /*direction*/) const { return true; }
    virtual bool ShowsCursor() const { return true; }

    // The owner's view of widgets; changes through these are silent and not reported.
    virtual bool GetCheck() const { return false; }
    virtual void SetCheck(bool /*check*/) {}
    virtual float GetValue() const { return 0.0f; }
    virtual void SetValue(float /*value*/) {}
    virtual void SetRange(float /*min*/, float /*max*/) {}
    virtual Tolm::NameKey GetItemName() const { return Tolm::NameKey(); }
    virtual void SelectItemName(const Tolm::NameKey& /*name*/) {}
    virtual int GetIndex() const { return 0; }
    virtual void SetIndex(int /*index*/) {}
    virtual void MoveIndex(int /*steps*/) {}
    virtual const char* GetString() const { return ""; }
    virtual void SetString(const char* /*text*/) {}
    virtual Tolm::Color GetColor() const { return Tolm::kColorBlack; }
    virtual void SetColor(Tolm::Color /*color*/) {}
    virtual int GetGridSize(bool /*vertical*/) const { return 0; }
    virtual int GetItemCount() const { return 0; }
    virtual void SetItemCount(int /*count*/) {}
    virtual int GetScroll(bool /*vertical*/) const { return 0; }
    virtual int GetVisibleCount(bool /*vertical*/) const { return 0; }
    // Formats up to 1023 bytes into the item's text of that cell bone.
    void SetItemText(int item, const Tolm::NameKey& bone, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    virtual void SetItemTextString(int /*item*/, const Tolm::NameKey& /*bone*/, const std::string& /*text*/) {}
    virtual void SetItemColor(int /*item*/, const Tolm::NameKey& /*bone*/, Tolm::Color /*color*/) {}
    virtual void SetItemPiece(int /*item*/, const Tolm::NameKey& /*bone*/, const Tolm::NameKey& /*piece*/) {}
    // Formats up to 1023 bytes into the item's help text.
    void SetItemHelpText(int item, const char* format, ...) __attribute__((format(printf, 3, 4)));
    virtual void SetItemHelpTextString(int /*item*/, const std::string& /*text*/) {}
    virtual void SetItems(const std::vector<MenuComboItem>& /*items*/) {}
    virtual const char* GetHelpText() const { return helpText_.c_str(); }
    virtual MenuMouseInfo MakeMouseInfo(float x, float y) const;

    // Once, right after construction.
    void Setup(const MenuObjectData* data);
    void PerFrame();
    void HandleMouse();
    void HandleKeyEvents();
    void HandleMouseEvents(const MenuMouseInfo& info);
    void SetHelpText(const std::string& text);
    bool IsCursorObject() const;

    Menu* GetMenu() const;
    MenuLayer* GetLayer() const { return layer_; }
    const MenuObjectData& GetData() const { return *data_; }
    const Tolm::NameKey& GetBone() const { return data_->bone; }
    int GetKind() const { return data_->kind; }
    bool IsMouseOver() const { return mouseOver_; }
    int GetFrame() const { return frame_; }
    Tolm::Color GetTint() const { return tint_; }

protected:
    // The layer's sprite; objects exist only on layers that have one.
    MenuSprite& Sprite() const;
    bool IsPointerInside() const;
    // -1, 0 or +1 from the direction keys (repeat) along a "SelectDir".
    int DirectionStep(int dir) const;
    // The widget's sound, then the report: the report comes last, as the listener may
    // delete the menu.
    void Changed(const Tolm::NameKey& sound, float volume);
    void PlaySound(const Tolm::NameKey& sound, float volume) const;

private:
    MenuLayer* layer_;
    const MenuObjectData* data_ = nullptr;
    bool mouseOver_ = false;
    int32_t frame_ = 0;
    std::string helpText_;
    Tolm::Color tint_ = Tolm::kColorWhite;
};

// A new object of the record's kind (a plain object for an unknown kind).
MenuObject* CreateMenuObject(int kind, MenuLayer* layer);
