// The menu file reader: sections, layers, objects, widget records, events and actions.
#include <climits>
#include <string>

#include "engine/core/NameTable.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/graphics/DrawNames.h"
#include "framework/menu/MenuData.h"
#include "framework/menu/MenuFormat.h"

using Tolm::NameKey;
using Tolm::Node;

namespace {

// Turns a parsed menu file into the records of MenuData. Read takes the sections in a fixed order,
// ReadLayer builds one layer from its attributes and children, and small helpers read objects,
// widgets, events and actions. Sprite and sound paths met along the way go to the asset holder,
// while the records keep just the key. The name tables are tied to the enums by position, so an
// entry added or moved in one must be matched in the other and in the counts passed to the
// lookups. Unknown names fall back to a default rather than failing the load.
const char* const kActionNames[] = {"Open",   "Close", "Anime",   "Notify",  "Select",
                                    "Effect", "Sound", "PlayBGM", "StopBGM", "FadeBGM"};
// Same order as MenuKeyEventType, from Decide = 0 to Any = 4.
const NameKey kKeyEventNames[] = {"Decide", "Cancel", "Pause", "Exit", "Any"};
// The index is the button number that MenuEnvironment uses: 0 left, 1 right, 2 middle.
const NameKey kMouseButtonNames[] = {"L", "R", "M"};
const NameKey kSelectDirNames[] = {"H", "V"};
const char* const kInputTypeNames[] = {"Int", "Float", "Alphabet", "All"};
// The widget children in the order they are looked for; the index + 1 is the kind.
const char* const kWidgetNames[] = {"Check", "Selector", "Slider", "Combo", "Color", "Text", "List", "Scroll"};

// Looks an attribute's value up in a table of keys; a value that is not in the table gives
// fallback.
int ReadNameIndex(const Node& node, const char* key, const NameKey* table, int count, int fallback) {
    return Tolm::FindNameKeyIndex(Tolm::AttrKey(&node, key), table, count, fallback);
}

int ReadSelectDir(const Node& node) {
    return ReadNameIndex(node, "SelectDir", kSelectDirNames, 2, kMenuSelectH);
}

// Reads a sprite or sound value: the path goes to the assets, the record keeps its key.
NameKey ReadSound(const Node& node, const char* key, MenuAssets& assets) {
    const char* path = Tolm::AttrText(&node, key);
    if (path[0] == '\0') {
        return NameKey();
    }
    // The key is returned whether or not the asset loads. A failed load keeps nothing, so playing
    // that key later is simply silent.
    assets.AddSound(path);
    return MenuAssetKey(path);
}

// Works as ReadSound does, but for sprites: an empty path registers nothing and gives the zero
// key.
NameKey ReadSprite(const Node& node, const char* key, MenuAssets& assets) {
    const char* path = Tolm::AttrText(&node, key);
    if (path[0] == '\0') {
        return NameKey();
    }
    assets.AddSprite(path);
    return MenuAssetKey(path);
}

MenuAction ReadAction(const Node& node) {
    MenuAction action;
    // The node's own name is the action type. An unknown name still yields an action, of type
    // kMenuActionNone.
    action.type = Tolm::FindNameIndex(node.Name().c_str(), kActionNames, 10, kMenuActionNone);
    action.name = Tolm::AttrKey(&node, "Name");
    action.param = Tolm::AttrFloat(&node, "Param");
    // "Path" wins when both are present; "Text" is only its fallback.
    action.text = Tolm::AttrString(&node, "Path", Tolm::AttrText(&node, "Text"));
    return action;
}

// Accepts null, so callers can pass the result of FindChild directly; a missing list gives no
// actions. Each child becomes one action, in file order.
MenuActionList ReadActions(const Node* list) {
    MenuActionList actions;
    if (list != nullptr) {
        for (const Node* child : list->Children()) {
            actions.push_back(ReadAction(*child));
        }
    }
    return actions;
}

std::vector<MenuKeyEvent> ReadKeyEvents(const Node& node) {
    std::vector<MenuKeyEvent> events;
    // Passing the previous match to FindChild continues after it, so other children in between are
    // skipped.
    for (const Node* child = node.FindChild("KeyEvent"); child != nullptr; child = node.FindChild("KeyEvent", child)) {
        MenuKeyEvent& event = events.emplace_back();
        event.type = ReadNameIndex(*child, "Type", kKeyEventNames, 5, kMenuKeyNone);
        // The event node is its own action list: its children are the actions.
        event.actions = ReadActions(child);
    }
    return events;
}

std::vector<MenuMouseEvent> ReadMouseEvents(const Node& node) {
    std::vector<MenuMouseEvent> events;
    for (const Node* child = node.FindChild("MouseEvent"); child != nullptr;
         child = node.FindChild("MouseEvent", child)) {
        MenuMouseEvent& event = events.emplace_back();
        // An unrecognised button reads as left, whereas an unrecognised key event type reads as
        // none.
        event.button = ReadNameIndex(*child, "Type", kMouseButtonNames, 3, 0);
        event.actions = ReadActions(child);
    }
    return events;
}

std::vector<MenuTimeEvent> ReadTimeEvents(const Node* list) {
    std::vector<MenuTimeEvent> events;
    if (list != nullptr) {
        for (const Node* child : list->Children()) {
            // One child gives both parts: a child named "Open" with "Frame" 30 becomes an open
            // action at frame 30. The entries keep file order and are not sorted by frame.
            events.push_back({Tolm::AttrInt(child, "Frame"), ReadAction(*child)});
        }
    }
    return events;
}

MenuCursorData ReadCursor(const Node& node, MenuAssets& assets) {
    MenuCursorData cursor;
    cursor.bone = Tolm::AttrKey(&node, "Bone");
    // Without the attribute the cursor jumps to its target instead of gliding.
    cursor.moveSpeed = Tolm::AttrFloat(&node, "MoveSpeed", 1.0f);
    cursor.copyLayout = Tolm::AttrBool(&node, "CopyLayout");
    cursor.moveSound = ReadSound(node, "MoveSound", assets);
    cursor.soundVolume = Tolm::AttrFloat(&node, "SoundVol");
    return cursor;
}

// Fills the one record of object that belongs to kind; kind must already be set from the widget's
// name, because the node is not checked again here.
void ReadWidget(int kind, const Node& node, MenuObjectData& object, MenuAssets& assets) {
    switch (kind) {
        case kMenuKindCheck: {
            MenuCheckData& d = object.check;
            d.enable = Tolm::AttrKey(&node, "Enable");
            d.disable = Tolm::AttrKey(&node, "Disable");
            d.moveSound = ReadSound(node, "MoveSound", assets);
            d.soundVolume = Tolm::AttrFloat(&node, "SoundVol");
            break;
        }
        case kMenuKindSelector: {
            MenuSelectorData& d = object.selector;
            d.dir = ReadSelectDir(node);
            d.cursor = Tolm::AttrKey(&node, "Cursor");
            d.moveSpeed = Tolm::AttrFloat(&node, "MoveSpeed", 1.0f);
            d.changeSound = ReadSound(node, "ChangeSound", assets);
            d.soundVolume = Tolm::AttrFloat(&node, "SoundVol");
            // Each child counts as an item whatever its name is. The selector's own values are
            // attributes, so they do not get in the way.
            for (const Node* item : node.Children()) {
                d.items.push_back({Tolm::AttrKey(item, "Bone"), Tolm::AttrFloat(item, "Value")});
            }
            break;
        }
        case kMenuKindSlider: {
            MenuSliderData& d = object.slider;
            d.dir = ReadSelectDir(node);
            d.valueBone = Tolm::AttrKey(&node, "ValueBone");
            d.min = Tolm::AttrFloat(&node, "Min");
            d.max = Tolm::AttrFloat(&node, "Max");
            d.step = Tolm::AttrFloat(&node, "Step");
            // The file's text passes through the check before it is kept, so the record holds only
            // the checked format.
            d.format = CheckValueFormat(Tolm::AttrString(&node, "Format"));
            d.changeSound = ReadSound(node, "ChangeSound", assets);
            d.soundVolume = Tolm::AttrFloat(&node, "SoundVol");
            break;
        }
        case kMenuKindCombo: {
            MenuComboData& d = object.combo;
            d.dir = ReadSelectDir(node);
            d.valueBone = Tolm::AttrKey(&node, "ValueBone");
            d.changeSound = ReadSound(node, "ChangeSound", assets);
            d.soundVolume = Tolm::AttrFloat(&node, "SoundVol");
            // As in the selector, every child is an item, here a key with the text that goes with
            // it.
            for (const Node* item : node.Children()) {
                d.items.push_back({Tolm::AttrKey(item, "Name"), Tolm::AttrString(item, "String")});
            }
            break;
        }
        case kMenuKindColor: {
            MenuColorData& d = object.color;
            d.defaultColor = Tolm::AttrColor(&node, "Default", Tolm::kColorBlack);
            d.previewBone = Tolm::AttrKey(&node, "PreviewBone");
            d.alphaBone = Tolm::AttrKey(&node, "AlphaBone");
            d.changeSound = ReadSound(node, "ChangeSound", assets);
            d.alphaSound = ReadSound(node, "AlphaSound", assets);
            d.soundVolume = Tolm::AttrFloat(&node, "SoundVol");
            break;
        }
        case kMenuKindText: {
            MenuTextData& d = object.text;
            d.length = Tolm::AttrInt(&node, "Length");
            d.cursor = Tolm::AttrKey(&node, "Cursor");
            // A missing or unknown input type lets the widget accept everything.
            d.inputType = Tolm::FindNameIndex(Tolm::AttrText(&node, "InputType"), kInputTypeNames, 4, kMenuInputAll);
            d.moveSound = ReadSound(node, "MoveSound", assets);
            d.inputSound = ReadSound(node, "InputSound", assets);
            d.eraseSound = ReadSound(node, "EraseSound", assets);
            d.soundVolume = Tolm::AttrFloat(&node, "SoundVol");
            break;
        }
        case kMenuKindList: {
            MenuListData& d = object.list;
            // At least 1: a list of no columns or rows would divide by zero.
            d.numH = Tolm::AttrIntClamped(&node, "NumH", 1, INT_MAX);
            d.numV = Tolm::AttrIntClamped(&node, "NumV", 1, INT_MAX);
            d.lineNum = Tolm::AttrIntClamped(&node, "LineNum", 1, INT_MAX);
            // A list registers a sprite of its own, besides the one its layer uses.
            d.sprite = ReadSprite(node, "Sprite", assets);
            d.cursor = Tolm::AttrKey(&node, "Cursor");
            d.mouseOver = Tolm::AttrKey(&node, "MouseOver");
            d.inactiveVisible = Tolm::AttrBool(&node, "InactiveVisible");
            d.moveSpeed = Tolm::AttrFloat(&node, "MoveSpeed", 1.0f);
            d.moveSound = ReadSound(node, "MoveSound", assets);
            d.overSound = ReadSound(node, "OverSound", assets);
            d.soundVolume = Tolm::AttrFloat(&node, "SoundVol");
            break;
        }
        case kMenuKindScroll: {
            MenuScrollData& d = object.scroll;
            d.dir = ReadSelectDir(node);
            d.target = Tolm::AttrKey(&node, "Target");
            d.base = Tolm::AttrKey(&node, "Base");
            d.moveSpeed = Tolm::AttrFloat(&node, "MoveSpeed", 1.0f);
            break;
        }
        // Kind 0 has no record to fill.
        default:
            break;
    }
}

void ReadObject(const Node& node, MenuObjectData& object, MenuAssets& assets) {
    object.bone = Tolm::AttrKey(&node, "Bone");
    object.selectDummy = Tolm::AttrKey(&node, "SelectDummy");
    // Mouse use is on for an object unless the file turns it off.
    object.mouseEnable = Tolm::AttrBool(&node, "MouseEnable", true);
    object.helpText = Tolm::AttrString(&node, "HelpText");
    object.cursorColor = Tolm::AttrColor(&node, "CursorColor", Tolm::kColorWhite);
    object.left = Tolm::AttrKey(&node, "Left");
    object.up = Tolm::AttrKey(&node, "Up");
    object.right = Tolm::AttrKey(&node, "Right");
    object.down = Tolm::AttrKey(&node, "Down");
    // The search goes by table order, not file order: an object holding both a "Text" and a
    // "Check" child becomes a check. The bound 8 is the length of kWidgetNames.
    for (int i = 0; i < 8; ++i) {
        if (const Node* widget = node.FindChild(kWidgetNames[i])) {
            // "List" is at index 6, so its kind is 7, kMenuKindList.
            object.kind = i + 1;
            ReadWidget(object.kind, *widget, object, assets);
            // An object has one widget at most; further widget children are ignored.
            break;
        }
    }
    object.keyEvents = ReadKeyEvents(node);
    object.mouseEvents = ReadMouseEvents(node);
}

// Returns a new record that the caller must take over; InsertByBone does so. The same goes for
// ReadMarker and ReadLineGraph.
MenuSpinData* ReadSpin(const Node& node) {
    auto* spin = new MenuSpinData;
    spin->bone = Tolm::AttrKey(&node, "Bone");
    // AttrAngle supplies the radians that the record stores.
    spin->min = Tolm::AttrAngle(&node, "Min");
    spin->max = Tolm::AttrAngle(&node, "Max");
    return spin;
}

MenuMarkerData* ReadMarker(const Node& node) {
    auto* marker = new MenuMarkerData;
    marker->bone = Tolm::AttrKey(&node, "Bone");
    marker->min = Tolm::AttrPair(&node, "Min");
    marker->max = Tolm::AttrPair(&node, "Max");
    return marker;
}

MenuLineGraphData* ReadLineGraph(const Node& node) {
    auto* graph = new MenuLineGraphData;
    graph->bone = Tolm::AttrKey(&node, "Bone");
    graph->piece = Tolm::AttrKey(&node, "Piece");
    graph->width = Tolm::AttrFloat(&node, "Width");
    graph->divide = Tolm::AttrInt(&node, "Divide");
    graph->colorMin = Tolm::AttrColor(&node, "ColorMin", Tolm::kColorWhite);
    graph->colorMax = Tolm::AttrColor(&node, "ColorMax", Tolm::kColorWhite);
    graph->phase = Tolm::AttrInt(&node, "Phase");
    // An unknown blend name gives 1, the record's own default.
    graph->blend = Tolm::ParseBlendMode(Tolm::AttrText(&node, "Blend"), 1);
    graph->valMin = Tolm::AttrFloat(&node, "ValMin");
    graph->valMax = Tolm::AttrFloat(&node, "ValMax");
    graph->timeMax = Tolm::AttrInt(&node, "TimeMax");
    graph->valAxis = Tolm::AttrPair(&node, "ValAxis");
    graph->timeAxis = Tolm::AttrPair(&node, "TimeAxis");
    graph->separatePiece = Tolm::AttrKey(&node, "SeparatePiece");
    graph->separateColor = Tolm::AttrColor(&node, "SeparateColor", Tolm::kColorWhite);
    return graph;
}

// The first record of a bone stays.
template <class R>
void InsertByBone(Tolm::NameKeyMap<std::unique_ptr<R>>& map, R* record) {
    // Taken over before the lookup, so a record that is not inserted is freed on return.
    std::unique_ptr<R> owned(record);
    if (map.Find(owned->bone) == nullptr) {
        // The key is copied out so that emplace is not given a reference into the record it is
        // taking over.
        NameKey bone = owned->bone;
        map.emplace(bone, std::move(owned));
    }
}

// Every child with a non-empty "Path" goes to add.
template <class Add>
void ReadPaths(const Node* section, Add add) {
    // The asset sections are optional; a missing one adds nothing.
    if (section == nullptr) {
        return;
    }
    for (const Node* child : section->Children()) {
        const char* path = Tolm::AttrText(child, "Path");
        if (path[0] != '\0') {
            add(path);
        }
    }
}

}  // namespace

// Directions 0 to 2 have their own cases, and any other value gives down. The cursor passes 0 to
// 3.
const NameKey& MenuObjectData::Neighbour(int direction) const {
    switch (direction) {
        case 0:
            return left;
        case 1:
            return up;
        case 2:
            return right;
        default:
            return down;
    }
}

// Each section is optional and the order here is fixed, whatever the order in the file. Meant for
// an empty record: on a filled one the "Menu" values would be replaced, while layers with known
// names would stay as they were.
void MenuData::Read(const Node& root) {
    MenuAssets& assets = *assets_;
    // These sections register assets without making a record for them, so that actions and other
    // records can refer to them by key.
    ReadPaths(root.FindChild("Sprite"), [&](const char* path) { assets.AddSprite(path); });
    ReadPaths(root.FindChild("Effect"), [&](const char* path) { assets.AddEffect(path); });
    ReadPaths(root.FindChild("Sound"), [&](const char* path) { assets.AddSound(path); });
    if (const Node* menu = root.FindChild("Menu")) {
        ReadMenuSection(*menu);
    }
    if (const Node* layers = root.FindChild("Layer")) {
        // Every child is read as a layer whatever its own name; the "Name" attribute is what
        // identifies it.
        for (const Node* layer : layers->Children()) {
            ReadLayer(*layer);
        }
    }
    if (const Node* tex = root.FindChild("Tex")) {
        assets.LoadTextures(*tex);
    }
    if (const Node* piece = root.FindChild("Piece")) {
        assets.LoadPieces(*piece);
    }
}

// The lists are optional: ReadActions and ReadTimeEvents turn a missing child into an empty list.
void MenuData::ReadMenuSection(const Node& node) {
    root_ = Tolm::AttrKey(&node, "Root");
    bgColor_ = Tolm::AttrColor(&node, "BGColor", Tolm::kColorBlack);
    initActions_ = ReadActions(node.FindChild("InitAction"));
    closeActions_ = ReadActions(node.FindChild("CloseAction"));
    keyEvents_ = ReadKeyEvents(node);
    timeEvents_ = ReadTimeEvents(node.FindChild("TimeEvent"));
}

void MenuData::ReadLayer(const Node& node) {
    NameKey name = Tolm::AttrKey(&node, "Name");
    // A layer without a name could not be looked up. It is dropped here, before any of its sprites
    // or sounds are registered.
    if (name.IsZero()) {
        return;
    }
    MenuAssets& assets = *assets_;
    auto layer = std::make_unique<MenuLayerData>();
    layer->name = name;
    layer->sprite = ReadSprite(node, "Sprite", assets);
    layer->openAnime = Tolm::AttrKey(&node, "OpenAnime");
    layer->waitAnime = Tolm::AttrKey(&node, "WaitAnime");
    layer->closeAnime = Tolm::AttrKey(&node, "CloseAnime");
    layer->root = Tolm::AttrKey(&node, "Root");
    layer->helpBone = Tolm::AttrKey(&node, "HelpBone");
    layer->pos = Tolm::AttrPair(&node, "Pos");
    layer->backColor = Tolm::AttrColor(&node, "BackColor", Tolm::kColorWhite);
    layer->skipOpen = Tolm::AttrBool(&node, "SkipOpen");
    layer->animeWaitEnd = Tolm::AttrBool(&node, "AnimeWaitEnd");
    layer->inactive = Tolm::AttrBool(&node, "Inactive");
    layer->mouseEnable = Tolm::AttrBool(&node, "MouseEnable");
    layer->closeBlend = Tolm::AttrInt(&node, "CloseIntp");
    layer->helpText = Tolm::AttrString(&node, "HelpText");

    // One pass handles the child nodes that may repeat. The action lists and events match no entry
    // in kChildNames, fall to the default case and are read after the loop.
    for (const Node* child : node.Children()) {
        const char* kind = child->Name().c_str();
        static const char* const kChildNames[] = {"Cursor", "TextCursor", "Object", "Marker", "Spin", "LineGraph"};
        // The case numbers below are indexes into kChildNames, so a new name needs its own case
        // and a larger count.
        switch (Tolm::FindNameIndex(kind, kChildNames, 6, -1)) {
            case 0:
                // Assigned as a whole, so a second "Cursor" replaces the first, while for markers,
                // spins and line graphs the first record of a bone stays.
                layer->cursor = ReadCursor(*child, assets);
                break;
            case 1:
                layer->textCursors.push_back(Tolm::AttrKey(child, "Bone"));
                break;
            case 2:
                // Filled in place inside the vector. The reference stays good because ReadObject
                // adds no objects to the layer.
                ReadObject(*child, layer->objects.emplace_back(), assets);
                break;
            case 3:
                InsertByBone(layer->markers, ReadMarker(*child));
                break;
            case 4:
                InsertByBone(layer->spins, ReadSpin(*child));
                break;
            case 5:
                InsertByBone(layer->lineGraphs, ReadLineGraph(*child));
                break;
            default:
                break;
        }
    }

    layer->initActions = ReadActions(node.FindChild("InitAction"));
    layer->openActions = ReadActions(node.FindChild("OpenAction"));
    layer->closeActions = ReadActions(node.FindChild("CloseAction"));
    layer->keyEvents = ReadKeyEvents(node);
    layer->mouseEvents = ReadMouseEvents(node);
    layer->timeEvents = ReadTimeEvents(node.FindChild("TimeEvent"));
    // The first layer of a name wins. A later one has been read in full by now, so its sprites and
    // sounds remain in the assets even though its record is freed here.
    if (layers_.Find(name) == nullptr) {
        layers_.emplace(name, std::move(layer));
    }
}
