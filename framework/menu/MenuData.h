// MenuData: the loaded form of a menu file (layers, objects, widgets, events, actions), shared read-only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "framework/menu/MenuAssets.h"

namespace Tolm {
// Holds plain records that mirror a menu file, with MenuData owning them all. The reader fills
// them once, and a menu's parts then point into them, as the cursor does with its data. Bones,
// layers, sprites and sounds are referred to by key rather than by pointer, and a zero key means
// that none was given. The field defaults matter where a section or node is absent, because the
// reader then leaves the record untouched.
class Node;
}
class MenuColorPicker;
class MenuEnvironment;
struct ResourceServices;

// Stored numbers: the action node's own name picks one, any letter case.
enum MenuActionType : int32_t {
    kMenuActionNone = -1,
    // From here on the values are indexes into the reader's kActionNames, so the two must keep the
    // same order. A name outside that table gives kMenuActionNone.
    kMenuActionOpen = 0,
    kMenuActionClose = 1,
    kMenuActionAnime = 2,
    kMenuActionNotify = 3,
    kMenuActionSelect = 4,
    kMenuActionEffect = 5,
    kMenuActionSound = 6,
    kMenuActionPlayBGM = 7,
    kMenuActionStopBGM = 8,
    kMenuActionFadeBGM = 9,
};

// The values from 0 on are the indexes of the reader's kKeyEventNames; an unknown type becomes
// kMenuKeyNone.
enum MenuKeyEventType : int32_t {
    kMenuKeyNone = -1,
    kMenuKeyDecide = 0,
    kMenuKeyCancel = 1,
    kMenuKeyPause = 2,
    kMenuKeyExit = 3,
    kMenuKeyAny = 4,
};

// A widget's kind is its index in the reader's kWidgetNames plus 1, which leaves 0 for an object
// with no widget.
enum MenuObjectKind : int32_t {
    kMenuKindObject = 0,
    kMenuKindCheck = 1,
    kMenuKindSelector = 2,
    kMenuKindSlider = 3,
    kMenuKindCombo = 4,
    kMenuKindColor = 5,
    kMenuKindText = 6,
    kMenuKindList = 7,
    kMenuKindScroll = 8,
};

enum MenuSelectDir : int32_t { kMenuSelectH = 0, kMenuSelectV = 1 };
// Same order as the reader's kInputTypeNames; an unrecognised name reads as kMenuInputAll.
enum MenuInputType : int32_t { kMenuInputInt = 0, kMenuInputFloat = 1, kMenuInputAlphabet = 2, kMenuInputAll = 3 };

struct MenuAction {
    int32_t type = kMenuActionNone;
    Tolm::NameKey name;
    float param = 0.0f;
    // The node's "Path" value, or its "Text" value when there is no path.
    std::string text;
};
using MenuActionList = std::vector<MenuAction>;

struct MenuKeyEvent {
    int32_t type = kMenuKeyNone;
    MenuActionList actions;
};

struct MenuMouseEvent {
    // 0 left, 1 right, 2 middle; an unrecognised name also reads as 0.
    int32_t button = 0;
    MenuActionList actions;
};

// Carries a single action, unlike the key and mouse events: the node that names the action also
// holds its frame.
struct MenuTimeEvent {
    int32_t frame = 0;
    MenuAction action;
};

struct MenuCursorData {
    Tolm::NameKey bone;
    // The share of the remaining distance covered per cursor update; 1 jumps straight to the
    // target.
    float moveSpeed = 1.0f;
    // When set, the cursor bone is also scaled to the selected object's size, at the same speed.
    bool copyLayout = false;
    Tolm::NameKey moveSound;
    float soundVolume = 0.0f;
};

struct MenuCheckData {
    Tolm::NameKey enable;
    Tolm::NameKey disable;
    Tolm::NameKey moveSound;
    float soundVolume = 0.0f;
};

struct MenuSelectorItem {
    Tolm::NameKey bone;
    float value = 0.0f;
};

struct MenuSelectorData {
    int32_t dir = kMenuSelectH;
    Tolm::NameKey cursor;
    float moveSpeed = 1.0f;
    Tolm::NameKey changeSound;
    float soundVolume = 0.0f;
    // One item for each child node, in file order.
    std::vector<MenuSelectorItem> items;
};

struct MenuSliderData {
    int32_t dir = kMenuSelectH;
    Tolm::NameKey valueBone;
    float min = 0.0f;
    float max = 0.0f;
    float step = 0.0f;
    // Checked at load: one floating conversion at most (see MenuFormat.h).
    std::string format;
    Tolm::NameKey changeSound;
    float soundVolume = 0.0f;
};

struct MenuComboItem {
    Tolm::NameKey name;
    std::string text;
};

struct MenuComboData {
    int32_t dir = kMenuSelectH;
    Tolm::NameKey valueBone;
    Tolm::NameKey changeSound;
    float soundVolume = 0.0f;
    std::vector<MenuComboItem> items;
};

struct MenuColorData {
    Tolm::Color defaultColor = Tolm::kColorBlack;
    Tolm::NameKey previewBone;
    Tolm::NameKey alphaBone;
    Tolm::NameKey changeSound;
    Tolm::NameKey alphaSound;
    float soundVolume = 0.0f;
};

struct MenuTextData {
    int32_t length = 0;
    Tolm::NameKey cursor;
    int32_t inputType = kMenuInputAll;
    Tolm::NameKey moveSound;
    Tolm::NameKey inputSound;
    Tolm::NameKey eraseSound;
    float soundVolume = 0.0f;
};

struct MenuListData {
    // The reader keeps these three counts at 1 or more.
    int32_t numH = 1;
    int32_t numV = 1;
    int32_t lineNum = 1;
    Tolm::NameKey sprite;
    Tolm::NameKey cursor;
    Tolm::NameKey mouseOver;
    bool inactiveVisible = false;
    float moveSpeed = 1.0f;
    Tolm::NameKey moveSound;
    Tolm::NameKey overSound;
    float soundVolume = 0.0f;
};

struct MenuScrollData {
    int32_t dir = kMenuSelectH;
    Tolm::NameKey target;
    Tolm::NameKey base;
    float moveSpeed = 1.0f;
};

// Has room for every widget's record, but the reader fills only the one that kind names; the
// others keep their defaults.
struct MenuObjectData {
    Tolm::NameKey bone;
    // The bone the cursor glides to when this object is selected; a zero key makes it use the
    // object's own bone.
    Tolm::NameKey selectDummy;
    // Bones of the objects reached by the direction keys. A zero key means there is nothing to
    // move to that way.
    Tolm::NameKey left, up, right, down;
    int32_t kind = kMenuKindObject;
    bool mouseEnable = true;
    std::string helpText;
    Tolm::Color cursorColor = Tolm::kColorWhite;
    MenuCheckData check;
    MenuSelectorData selector;
    MenuSliderData slider;
    MenuComboData combo;
    MenuColorData color;
    MenuTextData text;
    MenuListData list;
    MenuScrollData scroll;
    std::vector<MenuKeyEvent> keyEvents;
    std::vector<MenuMouseEvent> mouseEvents;

    // The neighbour bone of direction 0 left, 1 up, 2 right, 3 down.
    const Tolm::NameKey& Neighbour(int direction) const;
};

struct MenuSpinData {
    Tolm::NameKey bone;
    float min = 0.0f;  // radians
    float max = 0.0f;
};

struct MenuMarkerData {
    Tolm::NameKey bone;
    Tolm::Vec2 min;
    Tolm::Vec2 max;
};

struct MenuLineGraphData {
    Tolm::NameKey bone;
    Tolm::NameKey piece;
    float width = 0.0f;
    int32_t divide = 0;
    Tolm::Color colorMin = Tolm::kColorWhite;
    Tolm::Color colorMax = Tolm::kColorWhite;
    int32_t phase = 0;
    // The same value the reader falls back to when the blend name is unknown.
    int32_t blend = 1;
    float valMin = 0.0f;
    float valMax = 0.0f;
    int32_t timeMax = 0;
    Tolm::Vec2 valAxis;
    Tolm::Vec2 timeAxis;
    Tolm::NameKey separatePiece;
    Tolm::Color separateColor = Tolm::kColorWhite;
};

struct MenuLayerData {
    Tolm::NameKey name;
    Tolm::NameKey sprite;
    Tolm::NameKey openAnime;
    Tolm::NameKey waitAnime;
    Tolm::NameKey closeAnime;
    Tolm::NameKey root;
    Tolm::NameKey helpBone;
    Tolm::Vec2 pos;
    Tolm::Color backColor = Tolm::kColorWhite;
    bool skipOpen = false;
    bool animeWaitEnd = false;
    bool inactive = false;
    bool mouseEnable = false;
    int32_t closeBlend = 0;
    std::string helpText;
    // A single record: if the layer has several cursor nodes, the last one read stays.
    MenuCursorData cursor;
    // Bones of all the layer's text cursor nodes, in file order.
    std::vector<Tolm::NameKey> textCursors;
    std::vector<MenuObjectData> objects;
    MenuActionList initActions;
    MenuActionList openActions;
    MenuActionList closeActions;
    std::vector<MenuKeyEvent> keyEvents;
    std::vector<MenuMouseEvent> mouseEvents;
    std::vector<MenuTimeEvent> timeEvents;
    // Keyed by each record's bone in all three maps; a later record for a bone already present is
    // dropped.
    Tolm::NameKeyMap<std::unique_ptr<MenuMarkerData>> markers;
    Tolm::NameKeyMap<std::unique_ptr<MenuSpinData>> spins;
    Tolm::NameKeyMap<std::unique_ptr<MenuLineGraphData>> lineGraphs;
};

class MenuData {
public:
    // Paths only, no services.
    MenuData();
    // The assets given (null: paths only); menus playing the data reach the services
    // given (the loading manager's), which must outlive the data.
    explicit MenuData(std::unique_ptr<MenuAssets> assets, const ResourceServices* services = nullptr);
    // Releases the layers and then the assets, the reverse of what the member order would do.
    ~MenuData();
    // The record owns its layers and assets through unique pointers, and menus keep pointers into
    // it, so it stays one object.
    MenuData(const MenuData&) = delete;
    MenuData& operator=(const MenuData&) = delete;

    // Reads the node file into this empty record; false only when the file cannot be read.
    bool Load(const char* path);
    // The same from a node already read (the file's nameless root).
    void Read(const Tolm::Node& root);

    const Tolm::NameKey& GetRootLayer() const { return root_; }
    Tolm::Color GetBackgroundColor() const { return bgColor_; }
    const MenuActionList& GetInitActions() const { return initActions_; }
    const MenuActionList& GetCloseActions() const { return closeActions_; }
    const std::vector<MenuKeyEvent>& GetKeyEvents() const { return keyEvents_; }
    const std::vector<MenuTimeEvent>& GetTimeEvents() const { return timeEvents_; }
    const Tolm::NameKeyMap<std::unique_ptr<MenuLayerData>>& GetLayers() const { return layers_; }
    // Null when the menu holds no layer of that name.
    const MenuLayerData* FindLayer(const Tolm::NameKey& name) const;

    // Hands out a modifiable holder even from a const record; the constructors make sure there is
    // one.
    MenuAssets& GetAssets() const { return *assets_; }
    // The services' menu environment, else one where nothing is pressed or played.
    MenuEnvironment& GetEnvironment() const;
    // The services' colour picker; null without one.
    MenuColorPicker* GetColorPicker() const;

private:
    void ReadMenuSection(const Tolm::Node& node);
    void ReadLayer(const Tolm::Node& node);

    // Stays zero when the file has no "Menu" section.
    Tolm::NameKey root_;
    Tolm::Color bgColor_ = Tolm::kColorBlack;
    MenuActionList initActions_;
    MenuActionList closeActions_;
    std::vector<MenuKeyEvent> keyEvents_;
    std::vector<MenuTimeEvent> timeEvents_;
    // Each layer is allocated on its own, so its address does not depend on how the map stores its
    // entries.
    Tolm::NameKeyMap<std::unique_ptr<MenuLayerData>> layers_;
    std::unique_ptr<MenuAssets> assets_;
    // Not owned; null means no colour picker and the environment where nothing is pressed.
    const ResourceServices* services_ = nullptr;
};
