// Config: defaults, the reading of "Config.xml", Apply and the action label texts.
#include "framework/config/Config.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/ShiftJis.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/data/ValueParsers.h"
#include "engine/input/InputManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/Texts.h"
#include "framework/config/KeyNames.h"
#include "framework/config/TextBuffer.h"
#include "framework/config/Texts.h"

namespace {

// Keeps one set of player settings that starts from built-in defaults and is then overlaid with
// what the settings file holds. Load parses the file into a node tree and hands on its sections:
// volumes and switches are read in place, while ReadInput rebuilds the controller records through
// ReadKeyboard, ReadPad and ReadConcurrent. The stored volumes and dead zones reach the sound and
// input managers only when Apply runs, so Load has to come first. ReplacePlaceholders uses record
// 0 to turn action labels into button and key names. One global instance is made by CreateConfig
// and freed by DestroyConfig.
constexpr const char* kDebugSwitchNames[kDebugSwitchCount] = {
    "DrawDummyBone",    "DrawCollideShape", "OverdriveInfinite", "ShieldInfinite",   "BladeInfinite",
    "PlayerInvincible", "PlayerNodamage",   "PlayerHyperAttack", "EnemyHyperAttack",
};

// An action label and the binding it names: group 0 a control bit, group 2 a menu key.
struct ActionLabel {
    const char* label;
    int group;
    // Indexes padButtons and keys for group 0, padMenuButtons and menuKeys for group 2.
    int index;
};
constexpr ActionLabel kActionLabelTable[] = {
    {"[[Blade]]", 0, kBitMain}, {"[[Reload]]", 0, kBitSide},    {"[[Dash]]", 0, kBitPod},
    {"[[Ok]]", 2, kMenuOk},     {"[[Cancel]]", 2, kMenuCancel}, {"[[Pause]]", 2, kMenuPause},
};

// Owns the single instance; null is also the sign that CreateConfig may build one.
Config* g_config = nullptr;

bool Is(const Tolm::Node& node, const char* name) {
    return Tolm::SjisEqualsNoCase(node.Name().c_str(), name);
}

// Bindings are bytes; a number past 255 names no button rather than another one.
uint8_t ButtonByte(int number) {
    // 254 is the highest usable number: 254 stays 254, while 300 becomes 255. A negative number
    // would wrap in the cast, so callers must drop it first.
    return static_cast<uint8_t>(number > kNoKey ? kNoKey : number);
}

// A volume the file names; absent, it reads as the empty text, that is 0 (mute). Text that
// is no number would mute it without a word: the volume stays as it is, with a line.
float ReadVolume(const Tolm::Node& system, const char* name, float current) {
    const Tolm::NodeText* text = Tolm::FindAttr(&system, name);
    if (text == nullptr || text->empty()) {
        return 0.0f;
    }
    float volume = 0.0f;
    std::string value(*text);
    // The number is parsed into a local, so a failed parse cannot disturb the setting itself.
    if (!Tolm::ParseFloat(value.c_str(), &volume)) {
        Tolm::WriteLog(configtext::BadVolume, name, value.c_str());
        return current;
    }
    return volume;
}

// A settings file counts only when it reads to its end: a cut or broken file would leave
// some settings from the file and the rest from the defaults.
bool ReadWholeFile(const char* path, Tolm::Node& root) {
    std::unique_ptr<Tolm::NodeReader> reader = Tolm::NodeReader::Create(&root, Tolm::PathExtension(path));
    if (reader == nullptr || !reader->Read(path)) {
        return false;
    }
    // A successful Read is not enough: unfinished input, a stray close or a root without children
    // rejects the file as well.
    return !reader->EndedUnfinished() && !reader->StoppedAtStrayClose() && !root.Children().empty();
}

}  // namespace

void Config::SetDefaults() {
    musicVolume_ = 0.6f;
    soundVolume_ = 0.15f;
    fullScreen_ = false;
    // One record must exist before any file is read, because GetController falls back to it. Its
    // bindings are the member initialisers of ControllerConfig.
    controllers_.assign(1, ControllerConfig());
}

bool Config::Load(const char* path) {
    path_ = path != nullptr ? path : "";
    Tolm::WriteLog(configtext::LoadBegin, path_.c_str());
    Tolm::Node root;
    // The whole tree is read and checked before a volume, binding or switch is touched, so a
    // failure leaves all of them as they were.
    if (!ReadWholeFile(path_.c_str(), root)) {
        Tolm::WriteLog("%s", configtext::LoadFailed);
        return false;
    }
    // Each section is optional; a missing one keeps the current values of its settings.
    if (const Tolm::Node* system = root.FindChild("System")) {
        musicVolume_ = ReadVolume(*system, "BGMVol", musicVolume_);
        soundVolume_ = ReadVolume(*system, "SoundVol", soundVolume_);
        fullScreen_ = Tolm::AttrBool(system, "FullScreen");
    }
    if (const Tolm::Node* input = root.FindChild("Input")) {
        ReadInput(*input);
    }
    if (const Tolm::Node* debug = root.FindChild("Debug")) {
        for (int i = 0; i < kDebugSwitchCount; ++i) {
            // Index i must mean the same switch in the name table and in DebugSwitch, so a new
            // switch goes at the same place in both.
            debug_[i] = Tolm::AttrBool(debug, kDebugSwitchNames[i]);
        }
        // Separates a file whose switches are all off from one without the section, which debug_
        // alone cannot show.
        debugRead_ = true;
    }
    Tolm::WriteLog("%s", configtext::LoadDone);
    Tolm::WriteLog("%s", Tolm::text::Dash40);
    return true;
}

// Rebuilds the list from nothing. Children with a Keyboard or Pad element become records in file
// order, and since record i goes with pad i, that order decides the pad. Skipped children take no
// index.
void Config::ReadInput(const Tolm::Node& input) {
    controllers_.clear();
    for (const Tolm::Node* child : input.Children()) {
        const Tolm::Node* keyboard = child->FindChild("Keyboard");
        const Tolm::Node* pad = child->FindChild("Pad");
        if (keyboard == nullptr && pad == nullptr) {
            continue;
        }
        // Starts from the default bindings, so a record that has only a Pad element still gets A,
        // W, D and S as its direction keys.
        ControllerConfig record;
        if (keyboard != nullptr) {
            ReadKeyboard(record, *keyboard);
        }
        if (pad != nullptr) {
            ReadPad(record, *pad);
        }
        controllers_.push_back(record);
    }
    // The controllers and GetController rely on record 0: a section that binds nothing keeps the defaults.
    if (controllers_.empty()) {
        controllers_.emplace_back();
    }
}

// Overwrites only the controls the element names. When two entries name the same control the later
// one wins, whereas Concurrent entries add up.
void Config::ReadKeyboard(ControllerConfig& record, const Tolm::Node& keyboard) {
    record.keyCombinations.clear();
    for (const Tolm::Node* child : keyboard.Children()) {
        const uint8_t key = KeyNameToCode(Tolm::AttrText(child, "Key"));
        // An unknown key name leaves the control on its earlier binding instead of unbinding it.
        if (key == kNoKey) {
            continue;
        }
        const char* name = child->Name().c_str();
        const uint8_t bit = ControlBitFromName(name);
        const int menuKey = MenuKeyFromName(name);
        // kNoTarget has to be ruled out before indexing, as keys has only seven entries. Control
        // and menu names do not overlap, so the order of the two tests does not matter.
        if (bit != kNoTarget) {
            record.keys[bit] = key;
        } else if (menuKey >= 0) {
            record.menuKeys[menuKey] = key;
        } else if (Is(*child, "Concurrent")) {
            record.keyCombinations.push_back(ReadConcurrent(key, *child));
        }
    }
}

void Config::ReadPad(ControllerConfig& record, const Tolm::Node& pad) {
    record.padCombinations.clear();
    for (const Tolm::Node* child : pad.Children()) {
        const char* name = child->Name().c_str();
        if (Is(*child, "AxisX")) {
            // An unknown axis name selects index 0 here and index 1 for AxisY, the same as the
            // defaults.
            record.axisX = AxisNameToIndex(Tolm::AttrText(child, "Axis"), 0);
            record.reverseX = Tolm::AttrBool(child, "Reverse");
            continue;
        }
        if (Is(*child, "AxisY")) {
            record.axisY = AxisNameToIndex(Tolm::AttrText(child, "Axis"), 1);
            record.reverseY = Tolm::AttrBool(child, "Reverse");
            continue;
        }
        if (Is(*child, "Lever")) {
            const int deadZone = Tolm::AttrInt(child, "Deadzone", -1);
            // -1 marks an absent attribute; only a value above 0 replaces the default of 2000.
            if (deadZone > 0) {
                record.deadZone = deadZone;
            }
            continue;
        }
        const uint8_t bit = ControlBitFromName(name);
        const int menuKey = MenuKeyFromName(name);
        const bool concurrent = Is(*child, "Concurrent");
        // padButtons has three entries, so only Main, Side and Pod pass the first test; kNoTarget,
        // being 255, fails it too.
        if (!(bit < kButtonBitCount || menuKey >= 0 || concurrent)) {
            continue;  // the directions come from the axes
        }
        const int number = Tolm::AttrInt(child, "Key", -1);
        // Without a number the control keeps its earlier button. This also keeps negative values
        // away from the cast in ButtonByte.
        if (number < 0) {
            continue;
        }
        if (bit < kButtonBitCount) {
            record.padButtons[bit] = ButtonByte(number);
        } else if (menuKey >= 0) {
            record.padMenuButtons[menuKey] = ButtonByte(number);
        } else {
            record.padCombinations.push_back(ReadConcurrent(ButtonByte(number), *child));
        }
    }
}

// Walks the attribute list because Target may occur several times on one element. Targets Main and
// Side give {0, 1, 255, 255}. A name that matches no control still takes a slot as 255, which
// TargetBits skips.
ConcurrentKey Config::ReadConcurrent(uint8_t key, const Tolm::Node& node) {
    ConcurrentKey combination;
    combination.key = key;
    int count = 0;
    for (const Tolm::NodeAttribute& attribute : node.Attributes()) {
        // A fifth Target is ignored; without this stop it would be written past the end of the
        // array.
        if (count == kConcurrentTargets) {
            break;
        }
        if (Tolm::SjisEqualsNoCase(attribute.name.c_str(), "Target")) {
            combination.targets[count++] = ControlBitFromName(attribute.value.c_str());
        }
    }
    return combination;
}

void Config::Apply() const {
    Apply(Tolm::System::GetSoundManager(), Tolm::System::GetInputManager());
}

void Config::Apply(Tolm::SoundManager* sound, Tolm::InputManager* input) const {
    if (sound != nullptr) {
        sound->SetCategoryVolume(0, musicVolume_);
        sound->SetCategoryVolume(1, soundVolume_);
    }
    if (input != nullptr) {
        for (int i = 0; i < GetControllerCount(); ++i) {
            // The null test lets the list hold more records than there are pads.
            if (Tolm::Pad* pad = input->GetPad(i)) {
                pad->SetDeadZone(controllers_[i].deadZone);
            }
        }
    }
}

const ControllerConfig& Config::GetController(int i) const {
    // Relies on SetDefaults and ReadInput leaving at least one record; a negative i lands on
    // record 0 too.
    return i >= 0 && i < GetControllerCount() ? controllers_[i] : controllers_[0];
}

void Config::ReplacePlaceholders(char* text) const {
    if (text == nullptr) {
        return;
    }
    const ControllerConfig& record = GetController(0);
    for (const ActionLabel& action : kActionLabelTable) {
        if (strstr(text, action.label) == nullptr) {
            continue;
        }
        const bool bit = action.group == 0;
        const int button = bit ? record.padButtons[action.index] : record.padMenuButtons[action.index];
        const int key = bit ? record.keys[action.index] : record.menuKeys[action.index];
        char replacement[64];
        // Buttons are stored from 0 and shown from 1. With the default bindings the Pause label
        // reads button 8 and key 27, so the text names button 9 and ESC.
        snprintf(replacement, sizeof(replacement), configtext::ButtonAndKey, button + 1, KeyCodeToName(key));
        ReplaceText(text, action.label, replacement);
    }
}

void CreateConfig() {
    if (g_config != nullptr) {
        return;
    }
    g_config = new Config();
    // The result is not needed: when the file cannot be read, the defaults set by the constructor
    // stay in force.
    g_config->Load(kConfigFile);
}

Config* GetConfig() {
    return g_config;
}

void DestroyConfig() {
    delete g_config;
    // Lets CreateConfig build a new instance later, and makes a second call do nothing, since
    // deleting null has no effect.
    g_config = nullptr;
}
