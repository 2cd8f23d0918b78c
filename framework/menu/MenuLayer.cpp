// MenuLayer: opening, the per-frame steps, input of the top layer, mouse records, help text.
#include "framework/menu/MenuLayer.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "engine/core/ShiftJis.h"
#include "engine/input/InputMode.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuCursor.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuFormat.h"
#include "framework/menu/MenuObject.h"
#include "framework/menu/MenuSprite.h"
#include "framework/menu/TypedText.h"

namespace {

// Runs one menu layer from opening to finished. Open builds the sprite and its widgets; after that
// each Update fires timed actions, advances the state and refreshes sprite, cursor, widgets and
// help text in a fixed order. HandleInput turns held presses into drags and passes keys to the
// cursor, its object and the layer's own events, while RecordPress and HandleRelease share press_
// with it to tell a click from a drop. Actions and listeners may end the menu, so code that goes
// on after such a call tests a MenuAlive first.
constexpr size_t kTextBuffer = kMenuTextBuffer;
// Squared, so no root is needed: the pointer must move more than 3 units from the press. An offset
// of (3, 0) gives 9 and is still a click; (3, 1) gives 10 and starts a drag.
constexpr float kDragDistanceSquared = 9.0f;
constexpr float kFullTurn = 6.2831855f;

// text cut to 1023 bytes (never inside a two-byte character) in a 1024-byte buffer.
void CopyText(char (&buffer)[kTextBuffer], const char* text) {
    size_t length = Tolm::SjisSafeCut(text, std::strlen(text), kTextBuffer - 1);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

}  // namespace

void MenuTextCursor::Hide() {
    layer_->SetBoneVisible(bone_, false);
}

// Writes straight to the sprite, not to the layer's kept positions, so it lasts only until the
// next Update hides the bone again. The caret has to be placed anew every frame.
void MenuTextCursor::Place(float x, float y) {
    if (MenuSprite* sprite = layer_->GetSprite()) {
        sprite->SetBonePosition(bone_, x, y);
        sprite->SetBoneVisible(bone_, true);
    }
}

MenuLayer::MenuLayer(Menu* menu) : menu_(menu) {}

MenuLayer::~MenuLayer() {
    // Widgets and the cursor still reach the sprite while they go.
    cursor_.reset();
    // Members would otherwise go in reverse order of declaration, objects_ before cursor_; the
    // explicit order lets the cursor go while the objects still exist.
    objects_.clear();
    textCursors_.clear();
    sprite_.reset();
}

const Tolm::NameKey& MenuLayer::GetName() const {
    // Static because the name is returned by reference, also before Open has set data_.
    static const Tolm::NameKey kNone;
    return data_ != nullptr ? data_->name : kNone;
}

void MenuLayer::Open(const MenuLayerData& data) {
    // Only the address is kept, so the data must outlive the layer.
    data_ = &data;
    covered_ = false;
    state_ = kMenuLayerOpening;
    frame_ = 0;
    MenuAlive alive(menu_);
    const MenuData* menuData = menu_->GetData();
    if (menuData != nullptr && menuData->GetAssets().HasSprite(data.sprite)) {
        Tolm::Matrix root = Tolm::Matrix::Translation(data.pos.x, data.pos.y) * menu_->GetTransform();
        sprite_ = menuData->GetAssets().CreateSprite(data.sprite, root);
    }
    // Without a sprite there are no objects, cursor or help text, but the init actions still run
    // and the layer still goes through its states.
    if (sprite_ != nullptr) {
        if (!data.openAnime.IsZero()) {
            sprite_->Play(data.openAnime, 0);
        }
        for (const MenuObjectData& record : data.objects) {
            std::unique_ptr<MenuObject> object(CreateMenuObject(record.kind, this));
            object->Setup(&record);
            // A later object on the same bone replaces the earlier one, which goes.
            objects_[record.bone] = std::move(object);
        }
        // The cursor starts after the objects are in the map, so FindObject can already reach
        // them.
        if (!data.cursor.bone.IsZero()) {
            cursor_ = std::make_unique<MenuCursor>(this);
            cursor_->Start(&data.cursor, data.root);
            if (!alive) {
                return;
            }
        }
        for (const Tolm::NameKey& bone : data.textCursors) {
            textCursors_[bone] = std::make_unique<MenuTextCursor>(this, bone);
        }
        // Made after the cursor has started: until help_ exists UpdateHelpText returns at once, so
        // the call below sets the first text.
        help_ = std::make_unique<TypedText>();
        UpdateHelpText();
        sprite_->SetVisible(true);
    }
    menu_->RunActionsAt(data.initActions, this, nullptr);
}

// No sprite or no current anime counts as over; otherwise a layer with nothing to play would stay
// in its opening or closing state for good.
bool MenuLayer::IsAnimeOver() const {
    return sprite_ == nullptr || !sprite_->HasCurrentAnime() || sprite_->IsAnimeFinished();
}

void MenuLayer::Activate() {
    if (sprite_ != nullptr && !data_->waitAnime.IsZero()) {
        sprite_->Play(data_->waitAnime, 0);
    }
    // Active before the open actions run, so a "Close" among them is kept.
    state_ = kMenuLayerActive;
    menu_->RunActionsAt(data_->openActions, this, nullptr);
}

void MenuLayer::Update() {
    MenuAlive alive(menu_);
    // frame_ is raised at the end of Update, so an event at frame 0 fires in the first Update,
    // even while the layer is opening. Events run before the state switch, so a close among them
    // is seen in the same frame.
    for (size_t i = 0; i < data_->timeEvents.size(); ++i) {
        if (data_->timeEvents[i].frame == frame_) {
            menu_->RunActionAt(data_->timeEvents[i].action, this, nullptr);
            if (!alive) {
                return;
            }
        }
    }
    switch (state_) {
        case kMenuLayerOpening:
            if (IsAnimeOver()) {
                Activate();
                if (!alive) {
                    return;
                }
            }
            break;
        case kMenuLayerActive:
            // Unlike IsAnimeOver, this needs an anime that has really ended: a layer with no
            // current anime stays open.
            if (data_->animeWaitEnd && sprite_ != nullptr && sprite_->HasCurrentAnime() && sprite_->IsAnimeFinished()) {
                Close();
                if (!alive) {
                    return;
                }
            }
            break;
        default:
            // Closing: finished_ is set once the close anime has ended, or at once when there is
            // nothing to wait for.
            if (IsAnimeOver()) {
                finished_ = true;
            }
            break;
    }
    if (sprite_ != nullptr) {
        sprite_->Update(nullptr);
        if (cursor_ != nullptr) {
            cursor_->Update();
        }
        // Hidden before the objects take their frame step, so a caret placed during PerFrame stays
        // visible; the other way round would hide it again.
        for (auto& entry : textCursors_) {
            entry.second->Hide();
        }
        for (auto& entry : objects_) {
            entry.second->PerFrame();
        }
        StepHelpText();
        // Last, so the kept scales, positions and rotations win over what the steps above set on
        // the same bones.
        ApplyBoneValues();
    }
    ++frame_;
}

// Uses sprite_ without a test; the caller must have checked it.
void MenuLayer::ApplyBoneValues() {
    for (const auto& [bone, scale] : scales_) {
        sprite_->SetBoneScale(bone, scale.x, scale.y);
    }
    for (const auto& [bone, position] : positions_) {
        sprite_->SetBonePosition(bone, position.x, position.y);
    }
    for (const auto& [bone, angle] : rotations_) {
        sprite_->SetBoneRotation(bone, angle);
    }
}

void MenuLayer::HandleInput() {
    MenuAlive alive(menu_);
    MenuEnvironment& env = GetMenu()->GetEnvironment();
    if (state_ == kMenuLayerOpening) {
        // The press that skips the opening is used up here: the return below keeps it from also
        // reaching the cursor or key events in this call.
        if (data_->skipOpen && (menu_->IsMenuKey(0, Tolm::kInputPressed) || menu_->IsMenuKey(1, Tolm::kInputPressed) ||
                                menu_->IsMenuKey(2, Tolm::kInputPressed))) {
            Activate();
        }
        return;
    }
    if (state_ != kMenuLayerActive) {
        return;
    }
    for (auto& entry : objects_) {
        entry.second->HandleMouse();
        if (!alive) {
            return;
        }
    }
    for (int button = 0; button < 3; ++button) {
        MenuMouseInfo& record = press_[button];
        if (record.state != 1 && record.state != 2) {
            continue;
        }
        // Drops a press whose button is no longer held. The objects' mouse handling runs before
        // this, since a release handled after the reset would find state 0 and count as neither
        // click nor drop.
        if (!env.GetMouseButton(button, Tolm::kInputHeld)) {
            record.state = 0;
            continue;
        }
        float dx = env.GetMouseX() - record.x;
        float dy = env.GetMouseY() - record.y;
        if (record.state == 1 && dx * dx + dy * dy > kDragDistanceSquared) {
            // Set before the listener is called, so OnDragStart comes once per press.
            record.state = 2;
            if (MenuListener* listener = menu_->GetListener()) {
                listener->OnDragStart(this, record);
                if (!alive) {
                    return;
                }
            }
        }
    }
    if (cursor_ != nullptr) {
        cursor_->HandleInput();
        if (!alive) {
            return;
        }
    }
    if (MenuObject* object = GetCursorObject()) {
        object->HandleKeyEvents();
        if (!alive) {
            return;
        }
    }
    // No break after a match: every key event whose test passes runs its actions, in data order.
    for (size_t i = 0; i < data_->keyEvents.size(); ++i) {
        if (menu_->TestKeyEvent(data_->keyEvents[i].type)) {
            menu_->RunActionsAt(data_->keyEvents[i].actions, this, nullptr);
            if (!alive) {
                return;
            }
        }
    }
}

void MenuLayer::RecordPress(const MenuMouseInfo& info) {
    if (info.button < 0 || info.button > 2) {
        return;
    }
    press_[info.button] = info;
    // State 1 is a press that may still become a click, 2 a drag, 0 no press.
    press_[info.button].state = 1;
}

void MenuLayer::HandleRelease(const MenuMouseInfo& info) {
    if (info.button < 0 || info.button > 2) {
        return;
    }
    MenuAlive alive(menu_);
    // A copy, because the actions below may change the record; Deactivate, for one, clears it.
    const MenuMouseInfo press = press_[info.button];
    // A click needs press and release on the same object. The layer's own mouse events run first,
    // then the object's, then the listener. A press released on another object before it became a
    // drag does nothing.
    if (press.state == 1 && press.object == info.object) {
        for (size_t i = 0; i < data_->mouseEvents.size(); ++i) {
            if (data_->mouseEvents[i].button == info.button) {
                menu_->RunActionsAt(data_->mouseEvents[i].actions, this, nullptr);
                if (!alive) {
                    return;
                }
            }
        }
        if (MenuObject* object = FindObject(info.object)) {
            object->HandleMouseEvents(info);
            if (!alive) {
                return;
            }
        }
        if (MenuListener* listener = menu_->GetListener()) {
            listener->OnClick(this, info);
        }
    } else if (press.state == 2) {
        if (MenuListener* listener = menu_->GetListener()) {
            listener->OnDrop(this, press, info);
        }
    }
}

void MenuLayer::Draw() {
    if (sprite_ == nullptr || !sprite_->IsVisible()) {
        return;
    }
    sprite_->Draw();
    for (auto& entry : objects_) {
        entry.second->Draw();
    }
}

void MenuLayer::Close() {
    if (state_ == kMenuLayerClosing) {
        return;
    }
    if (sprite_ != nullptr) {
        // With a close anime, Update sets finished_ when it ends. Without one the layer is
        // finished right away, not held up by a wait anime that is still playing.
        if (!data_->closeAnime.IsZero()) {
            sprite_->Play(data_->closeAnime, data_->closeBlend);
        } else {
            finished_ = true;
        }
    }
    // Closing before the close actions run: one of them closing this layer again ends there.
    state_ = kMenuLayerClosing;
    menu_->RunActionsAt(data_->closeActions, this, nullptr);
}

void MenuLayer::Deactivate() {
    covered_ = true;
    if (sprite_ != nullptr) {
        sprite_->SetColor(data_->backColor);
    }
    // covered_ is already set, so StepHelpText skips the new text for now; typing starts after
    // Reactivate.
    UpdateHelpText();
    for (MenuMouseInfo& record : press_) {
        record.state = 0;
    }
}

void MenuLayer::Reactivate() {
    covered_ = false;
    if (sprite_ != nullptr) {
        sprite_->SetColor(Tolm::kColorWhite);
    }
}

MenuObject* MenuLayer::FindObject(const Tolm::NameKey& bone) const {
    // Find gives a pointer to the map's owning entry, or null for an unknown bone; the caller gets
    // a plain pointer and does not own the object.
    const std::unique_ptr<MenuObject>* object = objects_.Find(bone);
    return object != nullptr ? object->get() : nullptr;
}

MenuObject* MenuLayer::GetCursorObject() const {
    return cursor_ != nullptr ? cursor_->GetObject() : nullptr;
}

bool MenuLayer::IsTop() const {
    return menu_->GetTopLayer() == this;
}

void MenuLayer::SelectObject(const Tolm::NameKey& bone) {
    if (cursor_ != nullptr) {
        cursor_->Move(bone, true);
    }
}

void MenuLayer::PlayAnime(const Tolm::NameKey& anime, int blend) {
    if (sprite_ != nullptr) {
        sprite_->Play(anime, blend);
    }
}

void MenuLayer::SetBoneVisible(const Tolm::NameKey& bone, bool visible) {
    if (sprite_ != nullptr) {
        sprite_->SetBoneVisible(bone, visible);
    }
}

void MenuLayer::SetBoneColor(const Tolm::NameKey& bone, Tolm::Color color) {
    if (sprite_ != nullptr) {
        sprite_->SetBoneColor(bone, color);
    }
}

void MenuLayer::SetBoneCellIndex(const Tolm::NameKey& bone, int index) {
    if (sprite_ != nullptr) {
        sprite_->SetBoneCellIndex(bone, index);
    }
}

void MenuLayer::SetBonePiece(const Tolm::NameKey& bone, const Tolm::NameKey& piece) {
    if (sprite_ != nullptr) {
        sprite_->SetBonePiece(bone, piece);
    }
}

// Needs no sprite, as the value is only stored. It stays in force until a later call for the same
// bone overwrites it; nothing here removes an entry.
void MenuLayer::SetBonePosition(const Tolm::NameKey& bone, float x, float y) {
    positions_[bone] = {x, y};
}

void MenuLayer::SetBoneScale(const Tolm::NameKey& bone, float x, float y) {
    scales_[bone] = {x, y};
}

void MenuLayer::SetSpin(const Tolm::NameKey& bone, float value) {
    const std::unique_ptr<MenuSpinData>* spin = data_ != nullptr ? data_->spins.Find(bone) : nullptr;
    // value is not clamped. With a range of 1 to 3, 0.25 gives 1 + 0.25 * 2 = 1.5; without a
    // range, 0.5 gives half a turn, about 3.14.
    rotations_[bone] = spin != nullptr ? (*spin)->min + value * ((*spin)->max - (*spin)->min) : value * kFullTurn;
}

void MenuLayer::SetText(const Tolm::NameKey& bone, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatMenuTextV(format, args);
    va_end(args);
    SetTextString(bone, text.c_str());
}

void MenuLayer::SetTextString(const Tolm::NameKey& bone, const char* text) {
    MenuObject* object = FindObject(bone);
    // A text object gets the string as it is, placeholders included; only the direct path to the
    // bone below replaces them here.
    if (object != nullptr && object->GetKind() == kMenuKindText) {
        object->SetString(text);
        return;
    }
    if (sprite_ == nullptr) {
        return;
    }
    // The replacement writes into the buffer it is given, so it works on a copy and the caller's
    // text stays unchanged.
    char replaced[kTextBuffer];
    CopyText(replaced, text);
    GetMenu()->GetEnvironment().ReplacePlaceholders(replaced);
    sprite_->SetBoneText(bone, replaced);
}

void MenuLayer::SetHelpText(const Tolm::NameKey& bone, const char* format, ...) {
    MenuObject* object = FindObject(bone);
    if (object == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::string text = FormatMenuTextV(format, args);
    va_end(args);
    object->SetHelpText(text);
}

void MenuLayer::PlaceTextCursor(const Tolm::NameKey& bone, float x, float y) {
    const std::unique_ptr<MenuTextCursor>* cursor = textCursors_.Find(bone);
    if (cursor != nullptr) {
        (*cursor)->Place(x, y);
    }
}

Tolm::Color MenuLayer::GetLayerColor() const {
    // Reads data_ while covered, so Open must have run by then.
    return covered_ ? data_->backColor : Tolm::kColorWhite;
}

void MenuLayer::UpdateHelpText() {
    if (data_ == nullptr || data_->helpBone.IsZero() || help_ == nullptr) {
        return;
    }
    MenuObject* object = GetCursorObject();
    char text[kTextBuffer];
    // The layer's own text is used only when the cursor has no object; an object's help text is
    // taken even if empty.
    CopyText(text, object != nullptr ? object->GetHelpText() : data_->helpText.c_str());
    GetMenu()->GetEnvironment().ReplacePlaceholders(text);
    help_->Set(text, 0);
}

void MenuLayer::StepHelpText() {
    // The test for empty text also keeps the division by GetLength() below away from a text of no
    // length.
    if (covered_ || data_->helpBone.IsZero() || help_ == nullptr || help_->GetText().empty()) {
        return;
    }
    help_->Step();
    sprite_->SetBoneText(data_->helpBone, help_->GetShownText());
    // The text fades in as it is typed: 5 of 20 shown gives 0.25 * 255 = 63 after the cast, and
    // the full text gives 255.
    double ratio = static_cast<double>(help_->GetShownText().size()) / static_cast<double>(help_->GetLength());
    int alpha = static_cast<int>(ratio * 255.0);
    Tolm::Color color = Tolm::kColorWhite;
    color.SetAlpha(alpha);
    sprite_->SetBoneColor(data_->helpBone, color);
}
