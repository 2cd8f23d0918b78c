// The small widgets' steps, shows and owner setters, and the object maker of every kind.
#include "framework/menu/MenuWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputMode.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuFormat.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuList.h"
#include "framework/menu/MenuSprite.h"
#include "framework/menu/MenuText.h"

namespace {

// Turns keys, clicks and the wheel into changes of each widget's value, and draws that value on
// the layer's bones. Input handlers pass a step to Step, Toggle or Pick, which update the state
// and then report the change; the owner's setters update the same state without a sound or a
// report. Most widgets redraw at once through Show, while the selector's cursor and the scroll
// bar's thumb ease towards a goal in Refresh. Reports come last in a handler, since the owner's
// reaction may end the menu.
int ClampStep(int d) {
    return d < -1 ? -1 : (d > 1 ? 1 : d);
}

bool OkPressed(const MenuObject& object) {
    return object.GetMenu()->IsMenuKey(0, Tolm::kInputPressed);
}

// The wheel of this frame while the pointer is over a mouse-enabled widget, else 0.
int WheelOver(const MenuObject& object) {
    if (!object.IsMouseEnabled() || !object.IsMouseOver()) {
        return 0;
    }
    return object.GetMenu()->GetEnvironment().GetWheel();
}

}  // namespace

int WrapIndex(int index, int steps, int count) {
    if (count <= 0) {
        return 0;
    }
    // The sum is made in long long so that it cannot overflow. The remainder of a negative sum is
    // negative, so count is added: index 0, step -1 and count 5 give -1, then 4.
    long long i = (static_cast<long long>(index) + steps) % count;
    return static_cast<int>(i < 0 ? i + count : i);
}

MenuObject* CreateMenuObject(int kind, MenuLayer* layer) {
    switch (kind) {
        case kMenuKindCheck:
            return new MenuCheck(layer);
        case kMenuKindSelector:
            return new MenuSelector(layer);
        case kMenuKindSlider:
            return new MenuSlider(layer);
        case kMenuKindCombo:
            return new MenuCombo(layer);
        case kMenuKindColor:
            return new MenuColor(layer);
        case kMenuKindText:
            return new MenuText(layer);
        case kMenuKindList:
            return new MenuList(layer);
        case kMenuKindScroll:
            return new MenuScroll(layer);
        default:
            // An unknown kind still gives a plain object, so the result is never null. The raw
            // pointer is not kept here; freeing it is up to the caller's side.
            return new MenuObject(layer);
    }
}

// Check box.

void MenuCheck::OnSetup() {
    ticked_ = false;
    Show();
}

void MenuCheck::Show() {
    const MenuCheckData& record = GetData().check;
    // The two bones are shown in turn, one for each state, so both must be set every time.
    Sprite().SetBoneVisible(record.enable, ticked_);
    Sprite().SetBoneVisible(record.disable, !ticked_);
}

void MenuCheck::Toggle() {
    ticked_ = !ticked_;
    Show();
    Changed(GetData().check.moveSound, GetData().check.soundVolume);
}

void MenuCheck::HandleKeys() {
    if (OkPressed(*this)) {
        Toggle();
    }
}

void MenuCheck::OnMouseButton(const MenuMouseInfo& info) {
    if (info.button == 0) {
        Toggle();
    }
}

void MenuCheck::SetCheck(bool check) {
    ticked_ = check;
    Show();
}

// Selector.

void MenuSelector::OnSetup() {
    index_ = 0;
    Place();
}

Tolm::Vec2 MenuSelector::Target() const {
    const std::vector<MenuSelectorItem>& items = Record().items;
    // With no item to point at, the cursor's target is where it already is, so it stays put.
    if (index_ < 0 || index_ >= static_cast<int>(items.size())) {
        return position_;
    }
    return Sprite().GetBoneLocalMatrix(items[index_].bone).GetTranslation();
}

// Jumps to the target with no easing, for the first frame and for SetIndex.
void MenuSelector::Place() {
    position_ = Target();
    Sprite().SetBonePosition(Record().cursor, position_.x, position_.y);
}

void MenuSelector::Refresh() {
    // Covers a fixed share of the remaining distance on each call: with a speed of 0.25, a gap of
    // 100 shrinks to 75, then 56.25. A speed of 1 arrives at once.
    position_ = position_ + (Target() - position_) * Record().moveSpeed;
    Sprite().SetBonePosition(Record().cursor, position_.x, position_.y);
    Sprite().SetBoneVisible(Record().cursor, GetLayer()->IsTop());
}

void MenuSelector::Step(int d) {
    if (d == 0) {
        return;
    }
    int count = static_cast<int>(Record().items.size());
    // An empty selector still answers with its sound, but has no change to report.
    if (count == 0) {
        PlaySound(Record().changeSound, Record().soundVolume);
        return;
    }
    // A fast wheel moves one item only, as the step is clamped to -1..1. With a single item the
    // index wraps onto itself and is still reported as a change.
    index_ = WrapIndex(index_, ClampStep(d), count);
    Changed(Record().changeSound, Record().soundVolume);
}

void MenuSelector::HandleKeys() {
    Step(DirectionStep(Record().dir));
}

void MenuSelector::UpdateActive() {
    Step(WheelOver(*this));
}

float MenuSelector::GetValue() const {
    const std::vector<MenuSelectorItem>& items = Record().items;
    return index_ >= 0 && index_ < static_cast<int>(items.size()) ? items[index_].value : 0.0f;
}

void MenuSelector::SetValue(float value) {
    const std::vector<MenuSelectorItem>& items = Record().items;
    for (size_t i = 0; i < items.size(); ++i) {
        // The match is exact, so the value should be one taken from the items. The first match
        // wins, and no match leaves the selection alone. The cursor is not placed here; Refresh
        // glides it over.
        if (items[i].value == value) {
            index_ = static_cast<int>(i);
            return;
        }
    }
}

Tolm::NameKey MenuSelector::GetItemName() const {
    const std::vector<MenuSelectorItem>& items = Record().items;
    return index_ >= 0 && index_ < static_cast<int>(items.size()) ? items[index_].bone : Tolm::NameKey();
}

void MenuSelector::SelectItemName(const Tolm::NameKey& name) {
    const std::vector<MenuSelectorItem>& items = Record().items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].bone == name) {
            index_ = static_cast<int>(i);
            return;
        }
    }
}

void MenuSelector::SetIndex(int index) {
    if (index >= 0 && index < static_cast<int>(Record().items.size())) {
        index_ = index;
        // Unlike SetValue, SelectItemName and MoveIndex, this puts the cursor on the item at once.
        Place();
    }
}

void MenuSelector::MoveIndex(int steps) {
    index_ = WrapIndex(index_, steps, static_cast<int>(Record().items.size()));
}

// Slider.

void MenuSlider::OnSetup() {
    // The slider starts at its lowest value.
    value_ = min_ = Record().min;
    max_ = Record().max;
    Show();
}

void MenuSlider::Show() {
    // The value goes through "%s" so that a percent sign in the formatted text is not read as a
    // format.
    GetLayer()->SetText(Record().valueBone, "%s", FormatMenuValue(Record().format, value_).c_str());
}

void MenuSlider::Step(float d) {
    if (d == 0.0f) {
        return;
    }
    float v = value_ + d;
    if (v < min_) {
        v = min_;
    } else if (v > max_) {
        v = max_;
    }
    // Only a real move is reported. At 95 with a step of 10 and a max of 100, the first step gives
    // 100 and a report; the next stays at 100 and is silent.
    bool changed = v != value_;
    value_ = v;
    Show();
    if (changed) {
        Changed(Record().changeSound, Record().soundVolume);
    }
}

void MenuSlider::HandleKeys() {
    Step(static_cast<float>(DirectionStep(Record().dir)) * Record().step);
}

void MenuSlider::UpdateActive() {
    // Turned up raises the value, as Up and Right do.
    int wheel = WheelOver(*this);
    if (wheel != 0) {
        // Only the wheel's sign counts, so a turn of 3 is still one step.
        Step(wheel > 0 ? Record().step : -Record().step);
    }
}

void MenuSlider::SetValue(float value) {
    // The value is not clamped here; the next Step brings it into the range.
    value_ = value;
    Show();
}

void MenuSlider::SetRange(float min, float max) {
    // The current value and its text stay as they are, even outside the new range, until the next
    // Step or SetValue.
    min_ = min;
    max_ = max;
}

// Combo.

void MenuCombo::OnSetup() {
    // The items are copied so that SetItems can replace them without touching the record.
    items_ = Record().items;
    index_ = 0;
    Show();
}

void MenuCombo::Show() {
    // An index of no item leaves the old text on the bone, which is also what an empty list does.
    if (index_ >= 0 && index_ < static_cast<int>(items_.size())) {
        GetLayer()->SetText(Record().valueBone, "%s", items_[index_].text.c_str());
    }
}

void MenuCombo::Step(int d) {
    if (d == 0) {
        return;
    }
    if (items_.empty()) {
        PlaySound(Record().changeSound, Record().soundVolume);
        return;
    }
    index_ = WrapIndex(index_, ClampStep(d), static_cast<int>(items_.size()));
    Show();
    Changed(Record().changeSound, Record().soundVolume);
}

void MenuCombo::HandleKeys() {
    Step(DirectionStep(Record().dir));
}

void MenuCombo::UpdateActive() {
    // A click moves on by one item and ends the step, so the wheel of the same frame is not added
    // to it.
    if (IsMouseEnabled() && IsMouseOver() && GetMenu()->GetEnvironment().GetMouseButton(0, Tolm::kInputPressed)) {
        Step(1);
        return;
    }
    Step(WheelOver(*this));
}

Tolm::NameKey MenuCombo::GetItemName() const {
    return index_ >= 0 && index_ < static_cast<int>(items_.size()) ? items_[index_].name : Tolm::NameKey();
}

void MenuCombo::SelectItemName(const Tolm::NameKey& name) {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].name == name) {
            SetIndex(static_cast<int>(i));
            return;
        }
    }
}

void MenuCombo::SetIndex(int index) {
    // Any index is taken as it is. One of no item keeps the old text and gives a zero item name.
    index_ = index;
    Show();
}

void MenuCombo::MoveIndex(int steps) {
    index_ = WrapIndex(index_, steps, static_cast<int>(items_.size()));
    Show();
}

void MenuCombo::SetItems(const std::vector<MenuComboItem>& items) {
    items_ = items;
    index_ = 0;
    Show();
}

// Colour.

void MenuColor::OnSetup() {
    color_ = Record().defaultColor;
    Show();
}

void MenuColor::Show() {
    // Without a preview bone of its own, the widget colours its main bone.
    Tolm::NameKey preview = Record().previewBone.IsZero() ? GetBone() : Record().previewBone;
    Tolm::Color opaque = color_;
    // Only this copy is made opaque, so the preview stays visible at alpha 0; the real alpha is
    // shown as a number.
    opaque.SetAlpha(255);
    Sprite().SetBoneColor(preview, opaque);
    GetLayer()->SetText(Record().alphaBone, "%d", color_.Alpha());
}

void MenuColor::UpdateActive() {
    int wheel = WheelOver(*this);
    if (wheel == 0) {
        return;
    }
    // Each notch moves alpha by 8 and rounds it to a multiple of 8: 100 goes up to 112, and 255
    // goes down to 248. From 248 up gives 256, which the clamp below makes 255.
    double alpha = 8.0 * std::floor((color_.Alpha() + 8.0 * wheel) / 8.0 + 0.5);
    color_.SetAlpha(static_cast<int>(std::clamp(alpha, 0.0, 255.0)));
    Show();
    Changed(Record().alphaSound, Record().soundVolume);
}

void MenuColor::Pick() {
    PlaySound(Record().changeSound, Record().soundVolume);
    MenuColorPicker* picker = GetMenu()->GetColorPicker();
    Tolm::Color chosen;
    // The picker starts on the widget's own colour.
    if (picker == nullptr || !picker->Pick(color_, &chosen)) {
        return;
    }
    // The picker sets red, green and blue only; the widget's own alpha is kept.
    color_.Set(chosen.Red(), chosen.Green(), chosen.Blue(), color_.Alpha());
    Show();
    // Reported directly rather than through Changed, because the sound was already played before
    // the picker opened.
    GetMenu()->ReportValueChange(this);
}

void MenuColor::HandleKeys() {
    if (OkPressed(*this)) {
        Pick();
    }
}

void MenuColor::OnMouseButton(const MenuMouseInfo& info) {
    if (info.button == 0) {
        Pick();
    }
}

void MenuColor::SetColor(Tolm::Color color) {
    color_ = color;
    Show();
}

// Scroll bar.

void MenuScroll::UpdateGoal() {
    // Full size is the goal whenever the bar cannot be worked out; the position goal then keeps
    // its last value.
    goalScale_ = {1.0f, 1.0f};
    const MenuScrollData& record = Record();
    Tolm::Rect thumb = Sprite().GetBoneBounds(GetBone());
    Tolm::Rect base = Sprite().GetBoneBounds(record.base);
    MenuObject* target = GetLayer()->FindObject(record.target);
    bool thumbEmpty = thumb.Width() == 0.0f && thumb.Height() == 0.0f;
    bool baseEmpty = base.Width() == 0.0f && base.Height() == 0.0f;
    if (thumbEmpty || baseEmpty || target == nullptr) {
        return;
    }
    bool vertical = record.dir == kMenuSelectV;
    // Float divisions: whole-number ones would give 0 for every part of the bar.
    float v = static_cast<float>(target->GetVisibleCount(vertical));
    float t = static_cast<float>(target->GetGridSize(vertical));
    float p = static_cast<float>(target->GetScroll(vertical));
    float thumbSize = vertical ? thumb.Height() : thumb.Width();
    // The thumb shrinks to the visible share: 5 visible of 20 gives 0.25. When everything fits it
    // keeps its full size.
    float s = (v < t && thumbSize != 0.0f) ? v / t : 1.0f;
    float along = p < t ? p / t : 0.0f;
    Tolm::Vec2 goal;
    if (vertical) {
        // Half the scaled thumb is added because the goal is the thumb's centre. With thumb and
        // base both 100 high, the base's top at -50, a scale of 0.25 and scroll 10 of 20, y is
        // 12.5 - 50 + 50 = 12.5.
        goalScale_.y = s;
        goal = {(base.x0 + base.x1) * 0.5f, s * thumbSize * 0.5f + base.y0 + base.Height() * along};
    } else {
        goalScale_.x = s;
        goal = {s * thumbSize * 0.5f + base.x0 + base.Width() * along, (base.y0 + base.y1) * 0.5f};
    }
    // The goal was measured in the base bone's own space; its local matrix moves it into the space
    // bone positions are set in.
    goalPosition_ = Sprite().GetBoneLocalMatrix(record.base).TransformPoint(goal);
}

void MenuScroll::Store() {
    GetLayer()->SetBonePosition(GetBone(), position_.x, position_.y);
    GetLayer()->SetBoneScale(GetBone(), scale_.x, scale_.y);
}

void MenuScroll::OnSetup() {
    UpdateGoal();
    // Starts at the goal, so the thumb does not slide in when the menu opens.
    position_ = goalPosition_;
    scale_ = goalScale_;
    Store();
}

void MenuScroll::Refresh() {
    // The goal is worked out anew each time, so the thumb follows the target's scrolling and
    // changes in its size.
    UpdateGoal();
    float speed = Record().moveSpeed;
    position_ = position_ + (goalPosition_ - position_) * speed;
    scale_ = scale_ + (goalScale_ - scale_) * speed;
    Store();
}
