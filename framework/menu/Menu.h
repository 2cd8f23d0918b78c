// Menu: plays one MenuData: a stack of layers (the top takes input), overlays, events and actions.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Matrix.h"
#include "framework/menu/MenuData.h"
#include "framework/menu/MenuListener.h"

class MenuColorPicker;
class MenuEnvironment;
class MenuLayer;
class MenuObject;

// Goes false when its menu is deleted; code that calls out to the listener holds one and
// stops as soon as it reads false.
class MenuAlive {
public:
    explicit MenuAlive(const Menu* menu);
    explicit operator bool() const { return *flag_; }

private:
    std::shared_ptr<const bool> flag_;
};

class Menu {
public:
    // The listener is not owned and may be null.
    explicit Menu(MenuListener* listener);
    // Runs the data's close actions without telling the listener, then deletes every layer.
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Once: pushes the root layer, runs the init actions, sets the clear colour. The data
    // must outlive the menu.
    void Start(const MenuData* data, const Tolm::Matrix& transform = Tolm::kIdentityMatrix);
    // Once per frame, before Draw.
    void Update();
    void Draw();

    // Null when the stack is empty; the menu is finished when this is null and nothing is pending.
    MenuLayer* GetTopLayer() const;
    bool IsFinished() const { return GetTopLayer() == nullptr && pending_.IsZero(); }
    // The open layer of that name (stack from the bottom, then overlays), or null.
    MenuLayer* FindLayer(const Tolm::NameKey& name) const;
    // An "Inactive" layer opens as an overlay at once; otherwise at once on an empty stack,
    // else at the start of the next update (replacing a layer pending before). Null when
    // not opened now.
    MenuLayer* OpenLayer(const Tolm::NameKey& name);
    MenuLayer* PushLayer(const Tolm::NameKey& name);
    MenuLayer* OpenOverlay(const Tolm::NameKey& name);
    void CloseLayer(const Tolm::NameKey& name);
    void CloseTopLayer();
    const Tolm::NameKey& GetPendingLayer() const { return pending_; }

    void PlaySound(const Tolm::NameKey& name, float volume) const;
    void PlayEffect(const Tolm::NameKey& name, const Tolm::Matrix& m) const;

    // Actions at menu level.
    void RunAction(const MenuAction& action);
    void RunActions(const MenuActionList& actions);
    void RunTimeEvents();
    // At the level the layer and object give: object when it is set, else layer when that
    // is set, else menu.
    void RunActionAt(const MenuAction& action, MenuLayer* layer, MenuObject* object);
    void RunActionsAt(const MenuActionList& actions, MenuLayer* layer, MenuObject* object);
    // Whether a key event of that type fires in this frame.
    bool TestKeyEvent(int type) const;
    // Menu key in the mode, with the keyboard keys a text widget types with left out
    // while the top layer's cursor is on one.
    bool IsMenuKey(int key, int mode) const;

    // Forwarders to the listener; nothing without one.
    void ReportValueChange(MenuObject* object);
    void ReportCursorMove(MenuObject* newObject, MenuObject* oldObject);
    void ReportMenuNotify(const Tolm::NameKey& name, float param);
    void ReportLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float param);
    void ReportObjectNotify(MenuObject* object, const Tolm::NameKey& name, float param);
    MenuListener* GetListener() const { return listener_; }

    const MenuData* GetData() const { return data_; }
    // The data's environment (input, music, key names); one where nothing happens before Start.
    MenuEnvironment& GetEnvironment() const;
    // The data's colour picker, or null.
    MenuColorPicker* GetColorPicker() const;
    const Tolm::Matrix& GetTransform() const { return transform_; }
    int GetFrame() const { return frame_; }
    const std::vector<MenuLayer*>& GetStack() const { return stack_; }
    const std::vector<MenuLayer*>& GetOverlays() const { return overlays_; }

private:
    friend class MenuAlive;
    bool IsTyping() const;
    // Tells the environment when a text widget starts and stops typing.
    void UpdateTextInput();
    // Opens the layer at the end of the stack (the top deactivated) or of the overlays.
    MenuLayer* OpenInto(std::vector<MenuLayer*>& list, const Tolm::NameKey& name);
    // Every finished stacked layer is reported and deleted; a new top is reactivated.
    void RemoveFinishedLayers();
    // Reports a finished layer and deletes it; false when the listener deleted the menu.
    bool DropLayer(std::vector<MenuLayer*>& list, MenuLayer* layer);

    const MenuData* data_ = nullptr;
    Tolm::Matrix transform_;
    std::vector<MenuLayer*> stack_;
    std::vector<MenuLayer*> overlays_;
    MenuListener* listener_ = nullptr;
    Tolm::NameKey pending_;
    int frame_ = 0;
    bool typing_ = false;  // as last told to the environment
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
