// MenuLayer: one open layer of a menu: its sprite, objects, cursor, help text and life cycle.
#pragma once

#include <memory>
#include <string>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "framework/menu/MenuData.h"
#include "framework/menu/MenuListener.h"

class Menu;
class MenuCursor;
class MenuObject;
class MenuSprite;
class TypedText;

enum MenuLayerState : int32_t { kMenuLayerOpening = 0, kMenuLayerActive = 1, kMenuLayerClosing = 2 };

// Hides its bone every frame; shown where the text widget puts the caret.
class MenuTextCursor {
public:
    MenuTextCursor(MenuLayer* layer, const Tolm::NameKey& bone) : layer_(layer), bone_(bone) {}
    void Hide();
    void Place(float x, float y);

private:
    MenuLayer* layer_;
    Tolm::NameKey bone_;
};

class MenuLayer {
public:
    explicit MenuLayer(Menu* menu);
    virtual ~MenuLayer();
    MenuLayer(const MenuLayer&) = delete;
    MenuLayer& operator=(const MenuLayer&) = delete;

    // Run by the menu: builds the sprite, objects, cursor and help text, then the init actions.
    void Open(const MenuLayerData& data);
    // Every open layer, every frame.
    void Update();
    // The top of the stack only, after every update of the frame.
    void HandleInput();
    void Draw();
    // Nothing when already closing; otherwise the close anime, the close actions, closing.
    void Close();
    // Another layer was pushed above: tinted by the back colour, press records dropped.
    void Deactivate();
    // The layer above has gone.
    void Reactivate();

    // Mouse records of the objects under the pointer.
    void RecordPress(const MenuMouseInfo& info);
    void HandleRelease(const MenuMouseInfo& info);

    MenuObject* FindObject(const Tolm::NameKey& bone) const;
    MenuObject* GetCursorObject() const;
    MenuCursor* GetCursor() const { return cursor_.get(); }
    bool IsTop() const;
    // Moves the cursor there with its move sound; nothing without a cursor.
    void SelectObject(const Tolm::NameKey& bone);

    // Pass-throughs to the sprite; nothing without one.
    void PlayAnime(const Tolm::NameKey& anime, int blend);
    void SetBoneVisible(const Tolm::NameKey& bone, bool visible);
    void SetBoneColor(const Tolm::NameKey& bone, Tolm::Color color);
    void SetBoneCellIndex(const Tolm::NameKey& bone, int index);
    void SetBonePiece(const Tolm::NameKey& bone, const Tolm::NameKey& piece);
    // Kept and applied to the sprite every frame.
    void SetBonePosition(const Tolm::NameKey& bone, float x, float y);
    void SetBoneScale(const Tolm::NameKey& bone, float x, float y);
    // value 0..1 over the bone's spin range, else a full turn.
    void SetSpin(const Tolm::NameKey& bone, float value);
    // Formats up to 1023 bytes: a text widget's string, else the bone's text with key names.
    void SetText(const Tolm::NameKey& bone, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // Formats up to 1023 bytes into the help text of the object on that bone.
    void SetHelpText(const Tolm::NameKey& bone, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void PlaceTextCursor(const Tolm::NameKey& bone, float x, float y);
    // The back colour while covered, else opaque white.
    Tolm::Color GetLayerColor() const;
    // The help bone starts typing the cursor object's help text (or the layer's).
    void UpdateHelpText();

    Menu* GetMenu() const { return menu_; }
    const MenuLayerData* GetData() const { return data_; }
    const Tolm::NameKey& GetName() const;
    MenuSprite* GetSprite() const { return sprite_.get(); }
    const Tolm::NameKeyMap<std::unique_ptr<MenuObject>>& GetObjects() const { return objects_; }
    const TypedText* GetHelp() const { return help_.get(); }
    int GetState() const { return state_; }
    bool IsFinished() const { return finished_; }
    bool IsCovered() const { return covered_; }
    int GetFrame() const { return frame_; }
    const MenuMouseInfo& GetPressRecord(int button) const { return press_[button]; }

private:
    bool IsAnimeOver() const;
    // Opening to active: wait anime, then the open actions.
    void Activate();
    void StepHelpText();
    void ApplyBoneValues();
    void SetTextString(const Tolm::NameKey& bone, const char* text);

    Menu* menu_;
    const MenuLayerData* data_ = nullptr;
    std::unique_ptr<MenuSprite> sprite_;
    std::unique_ptr<MenuCursor> cursor_;
    Tolm::NameKeyMap<std::unique_ptr<MenuTextCursor>> textCursors_;
    Tolm::NameKeyMap<std::unique_ptr<MenuObject>> objects_;
    bool finished_ = false;
    int32_t state_ = kMenuLayerOpening;
    int32_t frame_ = 0;
    Tolm::NameKeyMap<Tolm::Vec2> positions_;
    Tolm::NameKeyMap<Tolm::Vec2> scales_;
    Tolm::NameKeyMap<float> rotations_;
    std::unique_ptr<TypedText> help_;
    bool covered_ = false;
    MenuMouseInfo press_[3];
};
