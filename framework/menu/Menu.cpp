// Menu: the frame order of layers and overlays, opening and closing, and the actions at every level.
#include "framework/menu/Menu.h"

#include <algorithm>

#include "engine/input/InputMode.h"
#include "engine/math/Numbers.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "framework/menu/MenuSprite.h"

// Runs a menu from its data: a stack of layers where the top one takes input, overlays beside it,
// and actions fired by time, keys, layers and objects. Start opens the root layer, then each
// Update runs time events, the pending layer, overlays, stack, input, removal of finished layers
// and key events, in that order. Closing only marks a layer; it is deleted later in Update, once
// it reports being finished. A listener call may delete the menu, so code that can reach one holds
// a MenuAlive, which shares the flag and outlives the menu, and returns without touching members
// once it reads false.
MenuAlive::MenuAlive(const Menu* menu) : flag_(menu->alive_) {}

Menu::Menu(MenuListener* listener) : listener_(listener) {}

Menu::~Menu() {
    // The owner is on its way out: it hears nothing more.
    listener_ = nullptr;
    // The layers still exist here, so close actions can act on the top one. A layer that these
    // actions open lands in one of the lists and is deleted below with the rest.
    if (data_ != nullptr) {
        RunActions(data_->GetCloseActions());
    }
    // Text input is switched off if it was last reported on, since no later Update will do it.
    if (typing_) {
        GetEnvironment().SetTextInput(false);
    }
    for (MenuLayer* layer : stack_) {
        delete layer;
    }
    for (MenuLayer* layer : overlays_) {
        delete layer;
    }
    stack_.clear();
    overlays_.clear();
    *alive_ = false;
}

MenuEnvironment& Menu::GetEnvironment() const {
    // Without data a stand-by environment answers, so callers can use the reference unchecked.
    return data_ != nullptr ? data_->GetEnvironment() : NoMenuEnvironment();
}

MenuColorPicker* Menu::GetColorPicker() const {
    return data_ != nullptr ? data_->GetColorPicker() : nullptr;
}

void Menu::Start(const MenuData* data, const Tolm::Matrix& transform) {
    data_ = data;
    transform_ = transform;
    frame_ = 0;
    if (data_ == nullptr) {
        return;
    }
    MenuAlive alive(this);
    // The root comes before the init actions so that those without a layer name find it as their
    // target. With a zero root name, an init action that opens a layer finds the stack empty and
    // opens it at once.
    if (!data_->GetRootLayer().IsZero()) {
        PushLayer(data_->GetRootLayer());
        if (!alive) {
            return;
        }
    }
    RunActions(data_->GetInitActions());
    if (!alive) {
        return;
    }
    GetEnvironment().SetClearColor(data_->GetBackgroundColor());
}

void Menu::Update() {
    if (data_ == nullptr) {
        return;
    }
    MenuAlive alive(this);
    // Told first, from the cursor as the previous frame left it; a cursor moved later in this
    // frame is reported at the next Update.
    UpdateTextInput();
    RunTimeEvents();
    if (!alive) {
        return;
    }
    if (!pending_.IsZero()) {
        // Copied and cleared before the push, because opening a layer can lead to another
        // OpenLayer call. Clearing afterwards would lose that new request.
        Tolm::NameKey pending = pending_;
        pending_ = Tolm::NameKey();
        PushLayer(pending);
        if (!alive) {
            return;
        }
    }
    // By index: callbacks may open overlays and layers while these run.
    for (size_t i = 0; i < overlays_.size();) {
        MenuLayer* layer = overlays_[i];
        layer->Update();
        if (!alive) {
            return;
        }
        if (layer->IsFinished()) {
            // The next overlay moves into index i after the removal, so i advances only for a
            // layer that stays.
            if (!DropLayer(overlays_, layer)) {
                return;
            }
            continue;
        }
        ++i;
    }
    // Bottom to top, with the size read again each time, so a layer pushed during this loop is
    // updated in the same frame. Nothing leaves the stack here; finished layers wait for
    // RemoveFinishedLayers.
    for (size_t i = 0; i < stack_.size(); ++i) {
        stack_[i]->Update();
        if (!alive) {
            return;
        }
    }
    // Looked up after the updates, since they may have put a new layer on top. Only this layer
    // gets input.
    if (MenuLayer* top = GetTopLayer()) {
        top->HandleInput();
        if (!alive) {
            return;
        }
    }
    RemoveFinishedLayers();
    if (!alive) {
        return;
    }
    // Key events run after the removal, so their actions aim at the layer that is on top now and
    // not at one just deleted.
    const std::vector<MenuKeyEvent>& events = data_->GetKeyEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        if (TestKeyEvent(events[i].type)) {
            RunActions(events[i].actions);
            if (!alive) {
                return;
            }
        }
    }
    // Counted at the end, so the first Update runs the time events of frame 0 and an event at
    // frame 3 fires in the fourth.
    ++frame_;
}

bool Menu::DropLayer(std::vector<MenuLayer*>& list, MenuLayer* layer) {
    MenuAlive alive(this);
    if (listener_ != nullptr) {
        // The listener is called while the layer is still whole and in its list, so it can read
        // from it. The pointer is dead after this function returns.
        listener_->OnLayerClose(layer);
        if (!alive) {
            return false;
        }
    }
    // Searched only after the callback, because the listener may open layers, and a push can move
    // the vector's storage and invalidate an earlier iterator.
    auto it = std::find(list.begin(), list.end(), layer);
    if (it != list.end()) {
        list.erase(it);
        delete layer;
    }
    return true;
}

void Menu::RemoveFinishedLayers() {
    // Any finished layer goes, not only the top: a closed layer below would never leave and
    // would keep its name from opening again.
    for (size_t i = stack_.size(); i-- > 0;) {
        // Walking down from the top means a removal shifts only entries already visited. The size
        // is checked again because callbacks run between the steps.
        if (i >= stack_.size() || !stack_[i]->IsFinished()) {
            continue;
        }
        MenuLayer* layer = stack_[i];
        // Noted before the drop, as the layer cannot be compared once it is gone.
        bool wasTop = layer == stack_.back();
        if (!DropLayer(stack_, layer)) {
            return;
        }
        // Only losing the top uncovers a layer. With A, B and C stacked and only B finished, B
        // goes, C stays on top and nothing is reactivated; if only C is finished, B becomes the
        // top and is reactivated if it was covered.
        if (wasTop && !stack_.empty() && stack_.back()->IsCovered()) {
            stack_.back()->Reactivate();
        }
    }
}

void Menu::Draw() {
    // Overlays draw before the stack, and each list draws from its oldest layer to its newest.
    for (MenuLayer* layer : overlays_) {
        layer->Draw();
    }
    for (MenuLayer* layer : stack_) {
        layer->Draw();
    }
}

MenuLayer* Menu::GetTopLayer() const {
    return stack_.empty() ? nullptr : stack_.back();
}

MenuLayer* Menu::FindLayer(const Tolm::NameKey& name) const {
    for (MenuLayer* layer : stack_) {
        if (layer->GetName() == name) {
            return layer;
        }
    }
    for (MenuLayer* layer : overlays_) {
        if (layer->GetName() == name) {
            return layer;
        }
    }
    return nullptr;
}

MenuLayer* Menu::OpenLayer(const Tolm::NameKey& name) {
    // An unknown name changes nothing, not even a layer already pending.
    const MenuLayerData* data = data_ != nullptr ? data_->FindLayer(name) : nullptr;
    if (data == nullptr) {
        return nullptr;
    }
    if (data->inactive) {
        return OpenOverlay(name);
    }
    // A pending layer also blocks opening at once. If the stack empties while one waits,
    // IsFinished stays false and the next Update pushes it; a second request before then replaces
    // the first.
    if (GetTopLayer() == nullptr && pending_.IsZero()) {
        return PushLayer(name);
    }
    pending_ = name;
    return nullptr;
}

MenuLayer* Menu::PushLayer(const Tolm::NameKey& name) {
    return OpenInto(stack_, name);
}

MenuLayer* Menu::OpenOverlay(const Tolm::NameKey& name) {
    return OpenInto(overlays_, name);
}

MenuLayer* Menu::OpenInto(std::vector<MenuLayer*>& list, const Tolm::NameKey& name) {
    // A name is open at most once across both lists: asking again gives the layer already there,
    // with no new Open and no listener call.
    if (MenuLayer* open = FindLayer(name)) {
        return open;
    }
    const MenuLayerData* data = data_ != nullptr ? data_->FindLayer(name) : nullptr;
    if (data == nullptr) {
        return nullptr;
    }
    MenuLayer* top = GetTopLayer();
    // Only a push onto the stack takes input away from the current top; an overlay leaves it
    // active.
    if (&list == &stack_ && top != nullptr) {
        top->Deactivate();
    }
    MenuAlive alive(this);
    auto* layer = new MenuLayer(this);
    // Listed before Open, so code that runs during Open already sees it as the top, and a menu
    // deleted meanwhile deletes this layer with its others. The null returned below then keeps the
    // caller off a dead pointer.
    list.push_back(layer);
    layer->Open(*data);
    if (!alive) {
        return nullptr;
    }
    if (listener_ != nullptr) {
        listener_->OnLayerOpen(layer);
        if (!alive) {
            return nullptr;
        }
    }
    return layer;
}

void Menu::CloseLayer(const Tolm::NameKey& name) {
    if (MenuLayer* layer = FindLayer(name)) {
        // The layer may stay listed for some frames after this; Update removes it once it is
        // finished.
        layer->Close();
    }
}

void Menu::CloseTopLayer() {
    if (MenuLayer* top = GetTopLayer()) {
        top->Close();
    }
}

void Menu::PlaySound(const Tolm::NameKey& name, float volume) const {
    // A zero name means no sound, so data can leave it blank.
    if (data_ != nullptr && !name.IsZero()) {
        data_->GetAssets().PlaySound(name, volume);
    }
}

void Menu::PlayEffect(const Tolm::NameKey& name, const Tolm::Matrix& m) const {
    if (data_ != nullptr && !name.IsZero()) {
        data_->GetAssets().PlayEffect(name, m);
    }
}

void Menu::RunAction(const MenuAction& action) {
    RunActionAt(action, nullptr, nullptr);
}

void Menu::RunActions(const MenuActionList& actions) {
    RunActionsAt(actions, nullptr, nullptr);
}

void Menu::RunTimeEvents() {
    if (data_ == nullptr) {
        return;
    }
    MenuAlive alive(this);
    const std::vector<MenuTimeEvent>& events = data_->GetTimeEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        // Matched by equality, so an event fires in one frame only and is not caught up later.
        // Events of the same frame run in list order.
        if (events[i].frame == frame_) {
            RunAction(events[i].action);
            if (!alive) {
                return;
            }
        }
    }
}

void Menu::RunActionsAt(const MenuActionList& actions, MenuLayer* layer, MenuObject* object) {
    MenuAlive alive(this);
    for (size_t i = 0; i < actions.size(); ++i) {
        RunActionAt(actions[i], layer, object);
        // When the menu is gone, so are the layer, the object and the remaining work, so the list
        // stops here.
        if (!alive) {
            return;
        }
    }
}

void Menu::RunActionAt(const MenuAction& action, MenuLayer* layer, MenuObject* object) {
    // An object decides its own layer, whatever the caller passed, so the cases below can rely on
    // layer whenever object is set.
    if (object != nullptr) {
        layer = object->GetLayer();
    }
    // The layer the level points at: the top of the stack at menu level.
    MenuLayer* target = layer != nullptr ? layer : GetTopLayer();
    switch (action.type) {
        case kMenuActionOpen:
            OpenLayer(action.name);
            break;
        case kMenuActionClose:
            // A name closes that layer wherever it is open; without one the action closes the
            // layer it runs on, or the top of the stack at menu level.
            if (!action.name.IsZero()) {
                CloseLayer(action.name);
            } else if (target != nullptr) {
                target->Close();
            }
            break;
        case kMenuActionAnime:
            if (target != nullptr) {
                // The parameter is cut to a whole number: 2.9 becomes 2.
                target->PlayAnime(action.name, Tolm::TruncToInt(action.param));
            }
            break;
        case kMenuActionNotify:
            // This tests layer and not target: a menu-level notify goes to OnMenuNotify even when
            // a layer is on top.
            if (object != nullptr) {
                ReportObjectNotify(object, action.name, action.param);
            } else if (layer != nullptr) {
                ReportLayerNotify(layer, action.name, action.param);
            } else {
                ReportMenuNotify(action.name, action.param);
            }
            break;
        case kMenuActionSelect:
            if (target != nullptr) {
                target->SelectObject(action.name);
            }
            break;
        case kMenuActionEffect:
            // The level picks the place: the object's bone, the layer sprite's root, or the menu's
            // own transform. If the sprite or the bone is missing, no effect plays, rather than
            // one at a wrong spot.
            if (object != nullptr) {
                MenuSprite* sprite = layer->GetSprite();
                if (sprite != nullptr && sprite->HasBone(object->GetBone())) {
                    PlayEffect(action.name, sprite->GetBoneMatrix(object->GetBone()));
                }
            } else if (layer != nullptr) {
                if (MenuSprite* sprite = layer->GetSprite()) {
                    PlayEffect(action.name, sprite->GetRootMatrix());
                }
            } else {
                PlayEffect(action.name, transform_);
            }
            break;
        case kMenuActionSound:
            PlaySound(action.name, action.param);
            break;
        case kMenuActionPlayBGM:
            GetEnvironment().PlayBgm(action.text.c_str(), action.param);
            break;
        case kMenuActionStopBGM:
            GetEnvironment().StopBgm();
            break;
        case kMenuActionFadeBGM:
            // Here the parameter is a length in frames, cut to a whole number, while PlayBGM takes
            // it as the volume.
            GetEnvironment().FadeBgm(Tolm::TruncToInt(action.param));
            break;
        default:
            break;
    }
}

bool Menu::IsTyping() const {
    MenuLayer* top = GetTopLayer();
    // A layer that is not in its active state cannot type, even with its cursor on a text widget.
    if (top == nullptr || top->GetState() != kMenuLayerActive) {
        return false;
    }
    MenuObject* object = top->GetCursorObject();
    return object != nullptr && object->GetKind() == kMenuKindText;
}

void Menu::UpdateTextInput() {
    bool typing = IsTyping();
    // The environment hears only changes, so typing_ must match what it was last told; the
    // destructor relies on that.
    if (typing != typing_) {
        typing_ = typing;
        GetEnvironment().SetTextInput(typing);
    }
}

bool Menu::IsMenuKey(int key, int mode) const {
    // Asks IsTyping directly and not typing_, so a cursor that reaches a text widget in mid-frame
    // holds back typing keys at once.
    return GetEnvironment().IsMenuKey(key, mode, IsTyping());
}

bool Menu::TestKeyEvent(int type) const {
    switch (type) {
        case kMenuKeyDecide:
        case kMenuKeyCancel:
        case kMenuKeyPause:
        case kMenuKeyExit:  // menu key 3 does not exist: never fires
            // The event type is passed on as the menu key index, so these constants must keep the
            // same values as the menu keys.
            return IsMenuKey(type, Tolm::kInputPressed);
        case kMenuKeyAny:
            return IsMenuKey(0, Tolm::kInputPressed) || IsMenuKey(1, Tolm::kInputPressed) ||
                   IsMenuKey(2, Tolm::kInputPressed);
        default:
            return false;
    }
}

void Menu::ReportValueChange(MenuObject* object) {
    // The destructor clears listener_, so reports raised by the close actions end here and in the
    // functions below. In normal running the listener may delete the menu, so a caller that goes
    // on afterwards needs a MenuAlive.
    if (listener_ != nullptr) {
        listener_->OnValueChange(object);
    }
}

void Menu::ReportCursorMove(MenuObject* newObject, MenuObject* oldObject) {
    if (listener_ != nullptr) {
        listener_->OnCursorMove(newObject, oldObject);
    }
}

void Menu::ReportMenuNotify(const Tolm::NameKey& name, float param) {
    if (listener_ != nullptr) {
        listener_->OnMenuNotify(this, name, param);
    }
}

void Menu::ReportLayerNotify(MenuLayer* layer, const Tolm::NameKey& name, float param) {
    if (listener_ != nullptr) {
        listener_->OnLayerNotify(layer, name, param);
    }
}

void Menu::ReportObjectNotify(MenuObject* object, const Tolm::NameKey& name, float param) {
    if (listener_ != nullptr) {
        listener_->OnObjectNotify(object, name, param);
    }
}
