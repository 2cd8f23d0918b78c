// MenuObject: setup, the per-frame tint, mouse hit tests, key and mouse events of one object.
#include "framework/menu/MenuObject.h"

#include <cstdarg>

#include "engine/core/NameTable.h"
#include "engine/input/InputMode.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuCursor.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuFormat.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuSprite.h"

namespace {
// Runs the parts shared by all widgets and leaves the rest to virtual hooks. PerFrame calls
// Refresh and then blends the hover tint; HandleMouse finds the pointer, tells the layer and the
// listener, and ends in UpdateActive; HandleKeyEvents and HandleMouseEvents run the record's
// actions before the widget's own handling. Actions and listener calls may delete the menu
// together with this object, so these methods test a MenuAlive guard after such calls and return
// without touching a member.
constexpr float kTintRate = 0.2f;
}  // namespace

bool MenuObject::IsMouseEnabled() const {
    return data_->mouseEnable && layer_->GetData()->mouseEnable;
}

// Formatting ends in the virtual string setter, so a widget overrides only SetItemTextString to
// support both.
void MenuObject::SetItemText(int item, const Tolm::NameKey& bone, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatMenuTextV(format, args);
    va_end(args);
    SetItemTextString(item, bone, text);
}

void MenuObject::SetItemHelpText(int item, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatMenuTextV(format, args);
    va_end(args);
    SetItemHelpTextString(item, text);
}

// itemIndex stays -1 here; MenuList calls this first and then fills in the item.
MenuMouseInfo MenuObject::MakeMouseInfo(float x, float y) const {
    MenuMouseInfo info;
    info.x = x;
    info.y = y;
    info.object = data_->bone;
    return info;
}

void MenuObject::Setup(const MenuObjectData* data) {
    // Only the pointer is kept, so the record must outlive the object. It is set before OnSetup,
    // which already reads it through GetData.
    data_ = data;
    frame_ = 0;
    helpText_ = data->helpText;
    OnSetup();
}

Menu* MenuObject::GetMenu() const {
    return layer_->GetMenu();
}

MenuSprite& MenuObject::Sprite() const {
    return *layer_->GetSprite();
}

bool MenuObject::IsPointerInside() const {
    const MenuEnvironment& env = GetMenu()->GetEnvironment();
    Tolm::Rect rect = Sprite().GetBoneRect(data_->bone);
    return Tolm::PointInRect(rect.x0, rect.y0, rect.x1, rect.y1, env.GetMouseX(), env.GetMouseY());
}

void MenuObject::PerFrame() {
    Refresh();
    // A white cursorColor means no hover tint, and the bone's colour is then left alone.
    if (!(data_->cursorColor == Tolm::kColorWhite)) {
        Tolm::Color target = IsPointerInside() ? data_->cursorColor : Tolm::kColorWhite;
        // Covers a fifth of the remaining difference each frame, about two thirds after 5 frames
        // (1 - 0.8^5 = 0.67), both when the pointer enters and when it leaves.
        tint_ = Tolm::LerpColor(tint_, target, kTintRate);
        Sprite().SetBoneColor(data_->bone, tint_);
    }
    ++frame_;
}

void MenuObject::HandleMouse() {
    if (IsMouseEnabled()) {
        MenuAlive alive(GetMenu());
        MenuEnvironment& env = GetMenu()->GetEnvironment();
        bool inside = IsPointerInside();
        // True only in the frame the pointer comes in, so staying inside does not select the
        // object again and the keys can move the cursor away.
        bool entered = inside && !mouseOver_;
        mouseOver_ = inside;
        if (inside) {
            MenuMouseInfo info = MakeMouseInfo(env.GetMouseX(), env.GetMouseY());
            if (entered) {
                layer_->SelectObject(data_->bone);
                if (!alive) {
                    return;
                }
            }
            OnMouseOver(info);
            if (!alive) {
                return;
            }
            if (MenuListener* listener = GetMenu()->GetListener()) {
                listener->OnMouseOver(layer_, info);
                if (!alive) {
                    return;
                }
            }
            // The same record is used for each button in turn, so it carries the pointer position
            // and item found above.
            for (int button = 0; button < 3; ++button) {
                info.button = button;
                if (env.GetMouseButton(button, Tolm::kInputPressed)) {
                    layer_->RecordPress(info);
                } else if (env.GetMouseButton(button, Tolm::kInputReleased)) {
                    layer_->HandleRelease(info);
                    if (!alive) {
                        return;
                    }
                }
            }
        }
    }
    // Runs even with the mouse off or the pointer elsewhere, so overrides test for themselves, as
    // MenuList does.
    UpdateActive();
}

void MenuObject::HandleKeyEvents() {
    MenuAlive alive(GetMenu());
    Menu* menu = GetMenu();
    for (size_t i = 0; i < data_->keyEvents.size(); ++i) {
        // Each matching event runs, not just the first, in the record's order.
        if (menu->TestKeyEvent(data_->keyEvents[i].type)) {
            menu->RunActionsAt(data_->keyEvents[i].actions, layer_, this);
            if (!alive) {
                return;
            }
        }
    }
    HandleKeys();
}

void MenuObject::HandleMouseEvents(const MenuMouseInfo& info) {
    MenuAlive alive(GetMenu());
    Menu* menu = GetMenu();
    for (size_t i = 0; i < data_->mouseEvents.size(); ++i) {
        if (data_->mouseEvents[i].button == info.button) {
            menu->RunActionsAt(data_->mouseEvents[i].actions, layer_, this);
            if (!alive) {
                return;
            }
        }
    }
    // Comes after the actions, so a MenuList changes its selection only once they have been run.
    // It is last because it may report a change, after which the menu may be gone.
    OnMouseButton(info);
}

void MenuObject::SetHelpText(const std::string& text) {
    helpText_ = text;
    layer_->UpdateHelpText();
}

bool MenuObject::IsCursorObject() const {
    return layer_->GetCursorObject() == this;
}

// Up counts as +1 and down as -1, the reverse of MenuList's rows, where down adds. Any dir other
// than kMenuSelectV reads left and right.
int MenuObject::DirectionStep(int dir) const {
    const MenuEnvironment& env = GetMenu()->GetEnvironment();
    // Bits 3 left, 4 up, 5 right, 6 down; the first of a pair wins.
    if (dir == kMenuSelectV) {
        if (env.IsDirection(6, Tolm::kInputRepeat)) {
            return -1;
        }
        return env.IsDirection(4, Tolm::kInputRepeat) ? 1 : 0;
    }
    if (env.IsDirection(3, Tolm::kInputRepeat)) {
        return -1;
    }
    return env.IsDirection(5, Tolm::kInputRepeat) ? 1 : 0;
}

void MenuObject::PlaySound(const Tolm::NameKey& sound, float volume) const {
    GetMenu()->PlaySound(sound, volume);
}

void MenuObject::Changed(const Tolm::NameKey& sound, float volume) {
    PlaySound(sound, volume);
    GetMenu()->ReportValueChange(this);
}
