// The menu file reader: sections, layers, objects, widget records, events and actions.
#include <string>

#include "engine/core/NameTable.h"
#include "engine/data/Node.h"
#include "engine/data/ValueParsers.h"
#include "engine/graphics/DrawNames.h"
#include "framework/menu/MenuData.h"
#include "framework/menu/MenuFormat.h"

using Tolm::NameKey;
using Tolm::Node;

namespace {

const char* const kActionNames[] = {"Open",   "Close", "Anime",   "Notify",  "Select",
                                    "Effect", "Sound", "PlayBGM", "StopBGM", "FadeBGM"};
const NameKey kKeyEventNames[] = {"Decide", "Cancel", "Pause", "Exit", "Any"};
const NameKey kMouseButtonNames[] = {"L", "R", "M"};
const NameKey kSelectDirNames[] = {"H", "V"};
const char* const kInputTypeNames[] = {"Int", "Float", "Alphabet", "All"};
// The widget children in the order they are looked for; the index + 1 is the kind.
const char* const kWidgetNames[] = {"Check", "Selector", "Slider", "Combo", "Color", "Text", "List", "Scroll"};
constexpr float kDegreesToRadians = 0.017453292f;

const char* Text(const Node& node, const char* key) {
    const Tolm::NodeText* value = node.FindAttribute(key);
    return value != nullptr ? value->c_str() : nullptr;
}

std::string ReadString(const Node& node, const char* key) {
    const char* text = Text(node, key);
    return text != nullptr ? text : "";
}

NameKey ReadName(const Node& node, const char* key) {
    const char* text = Text(node, key);
    return text != nullptr ? NameKey::FromString(text) : NameKey();
}

bool ReadBool(const Node& node, const char* key, bool fallback) {
    const char* text = Text(node, key);
    return text != nullptr ? Tolm::StringToBool(text) : fallback;
}

float ReadFloat(const Node& node, const char* key, float fallback) {
    const char* text = Text(node, key);
    return text != nullptr ? Tolm::StringToFloat(text) : fallback;
}

int ReadInt(const Node& node, const char* key, int fallback) {
    const char* text = Text(node, key);
    return text != nullptr ? Tolm::StringToInt(text) : fallback;
}

Tolm::Color ReadColor(const Node& node, const char* key, const char* fallback) {
    const char* text = Text(node, key);
    return Tolm::Color(Tolm::ParseColor(text != nullptr ? text : fallback));
}

Tolm::Vec2 ReadPair(const Node& node, const char* key) {
    Tolm::Vec2 pair;
    if (const char* text = Text(node, key)) {
        Tolm::ParseFloatPair(text, &pair.x, &pair.y);
    }
    return pair;
}

int ReadNameIndex(const Node& node, const char* key, const NameKey* table, int count, int fallback) {
    return Tolm::FindNameKeyIndex(ReadName(node, key), table, count, fallback);
}

int ReadSelectDir(const Node& node) {
    return ReadNameIndex(node, "SelectDir", kSelectDirNames, 2, kMenuSelectH);
}

// At least 1: a list of no columns or rows would divide by zero.
int ReadCount(const Node& node, const char* key) {
    int n = ReadInt(node, key, 1);
    return n < 1 ? 1 : n;
}

// Reads a sprite or sound value: the path goes to the assets, the record keeps its key.
NameKey ReadSound(const Node& node, const char* key, MenuAssets& assets) {
    const char* path = Text(node, key);
    if (path == nullptr || path[0] == '\0') {
        return NameKey();
    }
    assets.AddSound(path);
    return MenuAssetKey(path);
}

NameKey ReadSprite(const Node& node, const char* key, MenuAssets& assets) {
    const char* path = Text(node, key);
    if (path == nullptr || path[0] == '\0') {
        return NameKey();
    }
    assets.AddSprite(path);
    return MenuAssetKey(path);
}

MenuAction ReadAction(const Node& node) {
    MenuAction action;
    action.type = Tolm::FindNameIndex(node.Name().c_str(), kActionNames, 10, kMenuActionNone);
    action.name = ReadName(node, "Name");
    action.param = ReadFloat(node, "Param", 0.0f);
    if (const char* path = Text(node, "Path")) {
        action.text = path;
    } else {
        action.text = ReadString(node, "Text");
    }
    return action;
}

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
    for (const Node* child = node.FindChild("KeyEvent"); child != nullptr; child = node.FindChild("KeyEvent", child)) {
        MenuKeyEvent& event = events.emplace_back();
        event.type = ReadNameIndex(*child, "Type", kKeyEventNames, 5, kMenuKeyNone);
        event.actions = ReadActions(child);
    }
    return events;
}

std::vector<MenuMouseEvent> ReadMouseEvents(const Node& node) {
    std::vector<MenuMouseEvent> events;
    for (const Node* child = node.FindChild("MouseEvent"); child != nullptr;
         child = node.FindChild("MouseEvent", child)) {
        MenuMouseEvent& event = events.emplace_back();
        event.button = ReadNameIndex(*child, "Type", kMouseButtonNames, 3, 0);
        event.actions = ReadActions(child);
    }
    return events;
}

std::vector<MenuTimeEvent> ReadTimeEvents(const Node* list) {
    std::vector<MenuTimeEvent> events;
    if (list != nullptr) {
        for (const Node* child : list->Children()) {
            events.push_back({ReadInt(*child, "Frame", 0), ReadAction(*child)});
        }
    }
    return events;
}

MenuCursorData ReadCursor(const Node& node, MenuAssets& assets) {
    MenuCursorData cursor;
    cursor.bone = ReadName(node, "Bone");
    cursor.moveSpeed = ReadFloat(node, "MoveSpeed", 1.0f);
    cursor.copyLayout = ReadBool(node, "CopyLayout", false);
    cursor.moveSound = ReadSound(node, "MoveSound", assets);
    cursor.soundVolume = ReadFloat(node, "SoundVol", 0.0f);
    return cursor;
}

void ReadWidget(int kind, const Node& node, MenuObjectData& object, MenuAssets& assets) {
    switch (kind) {
        case kMenuKindCheck: {
            MenuCheckData& d = object.check;
            d.enable = ReadName(node, "Enable");
            d.disable = ReadName(node, "Disable");
            d.moveSound = ReadSound(node, "MoveSound", assets);
            d.soundVolume = ReadFloat(node, "SoundVol", 0.0f);
            break;
        }
        case kMenuKindSelector: {
            MenuSelectorData& d = object.selector;
            d.dir = ReadSelectDir(node);
            d.cursor = ReadName(node, "Cursor");
            d.moveSpeed = ReadFloat(node, "MoveSpeed", 1.0f);
            d.changeSound = ReadSound(node, "ChangeSound", assets);
            d.soundVolume = ReadFloat(node, "SoundVol", 0.0f);
            for (const Node* item : node.Children()) {
                d.items.push_back({ReadName(*item, "Bone"), ReadFloat(*item, "Value", 0.0f)});
            }
            break;
        }
        case kMenuKindSlider: {
            MenuSliderData& d = object.slider;
            d.dir = ReadSelectDir(node);
            d.valueBone = ReadName(node, "ValueBone");
            d.min = ReadFloat(node, "Min", 0.0f);
            d.max = ReadFloat(node, "Max", 0.0f);
            d.step = ReadFloat(node, "Step", 0.0f);
            d.format = CheckValueFormat(ReadString(node, "Format"));
            d.changeSound = ReadSound(node, "ChangeSound", assets);
            d.soundVolume = ReadFloat(node, "SoundVol", 0.0f);
            break;
        }
        case kMenuKindCombo: {
            MenuComboData& d = object.combo;
            d.dir = ReadSelectDir(node);
            d.valueBone = ReadName(node, "ValueBone");
            d.changeSound = ReadSound(node, "ChangeSound", assets);
            d.soundVolume = ReadFloat(node, "SoundVol", 0.0f);
            for (const Node* item : node.Children()) {
                d.items.push_back({ReadName(*item, "Name"), ReadString(*item, "String")});
            }
            break;
        }
        case kMenuKindColor: {
            MenuColorData& d = object.color;
            d.defaultColor = ReadColor(node, "Default", "");
            d.previewBone = ReadName(node, "PreviewBone");
            d.alphaBone = ReadName(node, "AlphaBone");
            d.changeSound = ReadSound(node, "ChangeSound", assets);
            d.alphaSound = ReadSound(node, "AlphaSound", assets);
            d.soundVolume = ReadFloat(node, "SoundVol", 0.0f);
            break;
        }
        case kMenuKindText: {
            MenuTextData& d = object.text;
            d.length = ReadInt(node, "Length", 0);
            d.cursor = ReadName(node, "Cursor");
            const char* type = Text(node, "InputType");
            d.inputType = Tolm::FindNameIndex(type != nullptr ? type : "", kInputTypeNames, 4, kMenuInputAll);
            d.moveSound = ReadSound(node, "MoveSound", assets);
            d.inputSound = ReadSound(node, "InputSound", assets);
            d.eraseSound = ReadSound(node, "EraseSound", assets);
            d.soundVolume = ReadFloat(node, "SoundVol", 0.0f);
            break;
        }
        case kMenuKindList: {
            MenuListData& d = object.list;
            d.numH = ReadCount(node, "NumH");
            d.numV = ReadCount(node, "NumV");
            d.lineNum = ReadCount(node, "LineNum");
            d.sprite = ReadSprite(node, "Sprite", assets);
            d.cursor = ReadName(node, "Cursor");
            d.mouseOver = ReadName(node, "MouseOver");
            d.inactiveVisible = ReadBool(node, "InactiveVisible", false);
            d.moveSpeed = ReadFloat(node, "MoveSpeed", 1.0f);
            d.moveSound = ReadSound(node, "MoveSound", assets);
            d.overSound = ReadSound(node, "OverSound", assets);
            d.soundVolume = ReadFloat(node, "SoundVol", 0.0f);
            break;
        }
        case kMenuKindScroll: {
            MenuScrollData& d = object.scroll;
            d.dir = ReadSelectDir(node);
            d.target = ReadName(node, "Target");
            d.base = ReadName(node, "Base");
            d.moveSpeed = ReadFloat(node, "MoveSpeed", 1.0f);
            break;
        }
        default:
            break;
    }
}

void ReadObject(const Node& node, MenuObjectData& object, MenuAssets& assets) {
    object.bone = ReadName(node, "Bone");
    object.selectDummy = ReadName(node, "SelectDummy");
    object.mouseEnable = ReadBool(node, "MouseEnable", true);
    object.helpText = ReadString(node, "HelpText");
    object.cursorColor = ReadColor(node, "CursorColor", "255,255,255,255");
    object.left = ReadName(node, "Left");
    object.up = ReadName(node, "Up");
    object.right = ReadName(node, "Right");
    object.down = ReadName(node, "Down");
    for (int i = 0; i < 8; ++i) {
        if (const Node* widget = node.FindChild(kWidgetNames[i])) {
            object.kind = i + 1;
            ReadWidget(object.kind, *widget, object, assets);
            break;
        }
    }
    object.keyEvents = ReadKeyEvents(node);
    object.mouseEvents = ReadMouseEvents(node);
}

MenuSpinData* ReadSpin(const Node& node) {
    auto* spin = new MenuSpinData;
    spin->bone = ReadName(node, "Bone");
    spin->min = ReadFloat(node, "Min", 0.0f) * kDegreesToRadians;
    spin->max = ReadFloat(node, "Max", 0.0f) * kDegreesToRadians;
    return spin;
}

MenuMarkerData* ReadMarker(const Node& node) {
    auto* marker = new MenuMarkerData;
    marker->bone = ReadName(node, "Bone");
    marker->min = ReadPair(node, "Min");
    marker->max = ReadPair(node, "Max");
    return marker;
}

MenuLineGraphData* ReadLineGraph(const Node& node) {
    auto* graph = new MenuLineGraphData;
    graph->bone = ReadName(node, "Bone");
    graph->piece = ReadName(node, "Piece");
    graph->width = ReadFloat(node, "Width", 0.0f);
    graph->divide = ReadInt(node, "Divide", 0);
    graph->colorMin = ReadColor(node, "ColorMin", "255,255,255,255");
    graph->colorMax = ReadColor(node, "ColorMax", "255,255,255,255");
    graph->phase = ReadInt(node, "Phase", 0);
    const char* blend = Text(node, "Blend");
    graph->blend = blend != nullptr ? Tolm::ParseBlendMode(blend, 1) : 1;
    graph->valMin = ReadFloat(node, "ValMin", 0.0f);
    graph->valMax = ReadFloat(node, "ValMax", 0.0f);
    graph->timeMax = ReadInt(node, "TimeMax", 0);
    graph->valAxis = ReadPair(node, "ValAxis");
    graph->timeAxis = ReadPair(node, "TimeAxis");
    graph->separatePiece = ReadName(node, "SeparatePiece");
    graph->separateColor = ReadColor(node, "SeparateColor", "255,255,255,255");
    return graph;
}

// The first record of a bone stays.
template <class R>
void InsertByBone(Tolm::NameKeyMap<std::unique_ptr<R>>& map, R* record) {
    std::unique_ptr<R> owned(record);
    if (map.Find(owned->bone) == nullptr) {
        NameKey bone = owned->bone;
        map.emplace(bone, std::move(owned));
    }
}

// Every child with a non-empty "Path" goes to add.
template <class Add>
void ReadPaths(const Node* section, Add add) {
    if (section == nullptr) {
        return;
    }
    for (const Node* child : section->Children()) {
        const Tolm::NodeText* path = child->FindAttribute("Path");
        if (path != nullptr && !path->empty()) {
            add(path->c_str());
        }
    }
}

}  // namespace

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

void MenuData::Read(const Node& root) {
    MenuAssets& assets = *assets_;
    ReadPaths(root.FindChild("Sprite"), [&](const char* path) { assets.AddSprite(path); });
    ReadPaths(root.FindChild("Effect"), [&](const char* path) { assets.AddEffect(path); });
    ReadPaths(root.FindChild("Sound"), [&](const char* path) { assets.AddSound(path); });
    if (const Node* menu = root.FindChild("Menu")) {
        ReadMenuSection(*menu);
    }
    if (const Node* layers = root.FindChild("Layer")) {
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

void MenuData::ReadMenuSection(const Node& node) {
    root_ = ReadName(node, "Root");
    bgColor_ = ReadColor(node, "BGColor", "");
    initActions_ = ReadActions(node.FindChild("InitAction"));
    closeActions_ = ReadActions(node.FindChild("CloseAction"));
    keyEvents_ = ReadKeyEvents(node);
    timeEvents_ = ReadTimeEvents(node.FindChild("TimeEvent"));
}

void MenuData::ReadLayer(const Node& node) {
    NameKey name = ReadName(node, "Name");
    if (name.IsZero()) {
        return;
    }
    MenuAssets& assets = *assets_;
    auto layer = std::make_unique<MenuLayerData>();
    layer->name = name;
    layer->sprite = ReadSprite(node, "Sprite", assets);
    layer->openAnime = ReadName(node, "OpenAnime");
    layer->waitAnime = ReadName(node, "WaitAnime");
    layer->closeAnime = ReadName(node, "CloseAnime");
    layer->root = ReadName(node, "Root");
    layer->helpBone = ReadName(node, "HelpBone");
    layer->pos = ReadPair(node, "Pos");
    layer->backColor = ReadColor(node, "BackColor", "255,255,255,255");
    layer->skipOpen = ReadBool(node, "SkipOpen", false);
    layer->animeWaitEnd = ReadBool(node, "AnimeWaitEnd", false);
    layer->inactive = ReadBool(node, "Inactive", false);
    layer->mouseEnable = ReadBool(node, "MouseEnable", false);
    layer->closeBlend = ReadInt(node, "CloseIntp", 0);
    layer->helpText = ReadString(node, "HelpText");

    for (const Node* child : node.Children()) {
        const char* kind = child->Name().c_str();
        static const char* const kChildNames[] = {"Cursor", "TextCursor", "Object", "Marker", "Spin", "LineGraph"};
        switch (Tolm::FindNameIndex(kind, kChildNames, 6, -1)) {
            case 0:
                layer->cursor = ReadCursor(*child, assets);
                break;
            case 1:
                layer->textCursors.push_back(ReadName(*child, "Bone"));
                break;
            case 2:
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
    if (layers_.Find(name) == nullptr) {
        layers_.emplace(name, std::move(layer));
    }
}
