// Test doubles of the menu: sprites from bone tables, assets, scripted input and a recording listener.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "engine/input/InputMode.h"
#include "framework/menu/Menu.h"
#include "framework/menu/MenuAssets.h"
#include "framework/menu/MenuData.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuObject.h"
#include "framework/menu/MenuSprite.h"
#include "framework/resource/ResourceServices.h"

namespace menutest {

using Tolm::Color;
using Tolm::Matrix;
using Tolm::NameKey;
using Tolm::Rect;

// A logged number as a whole one; data may hold any float, so the fuzzer's infinities and NaNs stay defined.
inline std::string Logged(float value) {
    // Only a NaN differs from itself, and it is logged as 0. Other values are clamped before the
    // cast, because converting a float outside the range of int is undefined. The cast drops the
    // fraction, so 50.9 is logged as 50 and infinity as 1000000.
    return std::to_string(value == value ? static_cast<int>(std::clamp(value, -1e6f, 1e6f)) : 0);
}

// One bone of a spec, in plain strings so that tests can write tables of them. FakeSprite copies
// it into its own Bone, so changing a spec later does not reach sprites already made.
struct FakeBone {
    // Position may be left out and is then the root itself. Colour and text are not parameters: a
    // test sets them on the finished entry.
    FakeBone(std::string n, Rect b, float px = 0.0f, float py = 0.0f) : name(std::move(n)), bounds(b), x(px), y(py) {}
    std::string name;
    Rect bounds;  // local
    float x = 0.0f;
    float y = 0.0f;
    Color color = Tolm::kColorWhite;
    std::string text;
};

// What a FakeSprite is built from. The order of bones is also the index order seen through
// GetBoneName, and an anime missing from animes can be asked for but does not play.
struct FakeSpriteSpec {
    std::vector<FakeBone> bones;
    std::map<std::string, int> animes;  // name -> frames
    // Every name is a bone (at the origin, no size): for fuzzing.
    bool anyBone = false;
};

// A sprite whose bones sit at fixed offsets from the root; rectangles are the local bounds
// moved by the world position (no scale or rotation).
class FakeSprite : public MenuSprite {
public:
    // The live state of one bone: the setters write it and tests read it through Get. Only bounds
    // and position enter the matrices and rectangles; scale, rotation, piece, cell and visible are
    // just recorded.
    struct Bone {
        NameKey name;
        Rect bounds;
        Tolm::Vec2 position;
        Tolm::Vec2 scale{1.0f, 1.0f};
        float rotation = 0.0f;
        Color color = Tolm::kColorWhite;
        std::string text;
        bool visible = true;
        NameKey piece;
        int cell = 0;
    };

    // Keeps its own copy of the spec, since Play looks up anime lengths in it and Find asks it for
    // anyBone long after construction.
    FakeSprite(const FakeSpriteSpec& spec, const Matrix& root) : spec_(spec), root_(root) {
        for (const FakeBone& b : spec.bones) {
            Bone bone;
            bone.name = NameKey::FromString(b.name);
            bone.bounds = b.bounds;
            bone.position = {b.x, b.y};
            bone.color = b.color;
            bone.text = b.text;
            bones_.push_back(bone);
        }
    }

    void Update(const Matrix* root) override {
        // A null root means the sprite stays where it was last put.
        if (root != nullptr) {
            root_ = *root;
        }
        // The count runs on past the anime's length, which is why IsAnimeFinished compares with >=
        // and not ==.
        if (!anime_.IsZero()) {
            ++animeFrame_;
        }
        ++updates;
    }
    void Draw() override { ++draws; }
    // Restarts the count even when the same anime is played again. A name missing from the spec is
    // still logged in plays, but leaves no current anime, so it counts as finished at once. With a
    // length of 2, IsAnimeFinished turns true after the second Update.
    void Play(const NameKey& anime, int blend) override {
        plays.push_back(anime.ToString() + ":" + std::to_string(blend));
        auto it = spec_.animes.find(anime.ToString());
        anime_ = it != spec_.animes.end() ? anime : NameKey();
        animeLength_ = it != spec_.animes.end() ? it->second : 0;
        animeFrame_ = 0;
    }
    bool HasCurrentAnime() const override { return !anime_.IsZero(); }
    NameKey GetAnimeName() const override { return anime_; }
    // No anime counts as finished, so code that waits for the end of one goes on for sprites that
    // have none.
    bool IsAnimeFinished() const override { return anime_.IsZero() || animeFrame_ >= animeLength_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    bool IsVisible() const override { return visible_; }
    void SetColor(Color color) override { color_ = color; }
    Color GetColor() const { return color_; }
    const Matrix& GetRootMatrix() const override { return root_; }

    bool HasBone(const NameKey& name) const override { return Find(name) != nullptr; }
    Matrix GetBoneMatrix(const NameKey& name) const override {
        const Bone* b = Find(name);
        // The bone's offset is carried by the root: a bone at (200, 100) under a root moved by (5,
        // 0) ends at (205, 100). An unknown bone gives the identity, not the root matrix.
        return b != nullptr ? Matrix::Translation(b->position.x, b->position.y) * root_ : Tolm::kIdentityMatrix;
    }
    Matrix GetBoneLocalMatrix(const NameKey& name) const override {
        const Bone* b = Find(name);
        // The offset from the root alone, so moving the sprite does not change it.
        return b != nullptr ? Matrix::Translation(b->position.x, b->position.y) : Tolm::kIdentityMatrix;
    }
    Rect GetBoneRect(const NameKey& name) const override {
        const Bone* b = Find(name);
        if (b == nullptr) {
            return Rect();
        }
        // Bounds 0,0 to 40,20 on a bone at (0, 50) under an unmoved root become 0,50 to 40,70. The
        // bone's recorded scale is left out.
        Tolm::Vec2 p = GetBoneMatrix(name).GetTranslation();
        return {b->bounds.x0 + p.x, b->bounds.y0 + p.y, b->bounds.x1 + p.x, b->bounds.y1 + p.y};
    }
    Rect GetBoneBounds(const NameKey& name) const override {
        const Bone* b = Find(name);
        // Neither position nor root is added here; GetBoneRect is the one in world coordinates.
        return b != nullptr ? b->bounds : Rect();
    }
    // 8 pixels a byte, 16 high around the bone's origin.
    Rect GetBoneTextBounds(const NameKey&, int n) const override {
        // Left and right are equal, so this is an upright line after n bytes: two bytes put it at
        // x 16. The text itself is not looked at, so a two-byte character takes 16 pixels.
        return {8.0f * static_cast<float>(n), -8.0f, 8.0f * static_cast<float>(n), 8.0f};
    }
    Color GetBoneColor(const NameKey& name) const override {
        const Bone* b = Find(name);
        // Black stands for a missing bone, while a bone in a spec is white unless told otherwise.
        return b != nullptr ? b->color : Tolm::kColorBlack;
    }
    std::string GetBoneText(const NameKey& name) const override {
        const Bone* b = Find(name);
        return b != nullptr ? b->text : std::string();
    }
    // Like the setters below, does nothing for a name that is not a bone. With anyBone set, the
    // lookup adds the bone first, so the write lands.
    void SetBoneVisible(const NameKey& name, bool visible) override {
        if (Bone* b = Find(name)) {
            b->visible = visible;
        }
    }
    void SetBoneColor(const NameKey& name, Color color) override {
        if (Bone* b = Find(name)) {
            b->color = color;
        }
    }
    void SetBoneText(const NameKey& name, const std::string& text) override {
        if (Bone* b = Find(name)) {
            b->text = text;
        }
    }
    void SetBonePiece(const NameKey& name, const NameKey& piece) override {
        if (Bone* b = Find(name)) {
            b->piece = piece;
        }
    }
    void SetBoneCellIndex(const NameKey& name, int index) override {
        if (Bone* b = Find(name)) {
            b->cell = index;
        }
    }
    // Sets the offset from the root, not a world position; the root is still applied when the
    // matrix is read.
    void SetBonePosition(const NameKey& name, float x, float y) override {
        if (Bone* b = Find(name)) {
            b->position = {x, y};
        }
    }
    void SetBoneRotation(const NameKey& name, float radians) override {
        if (Bone* b = Find(name)) {
            b->rotation = radians;
        }
    }
    void SetBoneScale(const NameKey& name, float x, float y) override {
        if (Bone* b = Find(name)) {
            b->scale = {x, y};
        }
    }
    int GetBoneCount() const override { return static_cast<int>(bones_.size()); }
    // The index is not checked and must lie between 0 and GetBoneCount() - 1.
    NameKey GetBoneName(int index) const override { return bones_[static_cast<size_t>(index)].name; }
    // Looks the bone up again by name, so if two bones share a name both indices give the first
    // one's rectangle.
    Rect GetBoneRectAt(int index) const override { return GetBoneRect(bones_[static_cast<size_t>(index)].name); }

    // Null when there is no such bone. The pointer goes into bones_, so it stays good only until a
    // setter on an anyBone sprite adds a bone.
    const Bone* Get(const char* name) const { return Find(NameKey(name)); }

    // One "anime:blend" entry per Play call, unknown animes included.
    std::vector<std::string> plays;
    int updates = 0;
    int draws = 0;

private:
    // The lookup of the setters. It may grow bones_, which moves the elements, so use the result
    // at once and do not keep it across another call.
    Bone* Find(const NameKey& name) {
        for (Bone& b : bones_) {
            if (b.name == name) {
                return &b;
            }
        }
        // The zero key means no name, so it never becomes a bone, even here.
        if (spec_.anyBone && !name.IsZero()) {
            Bone& b = bones_.emplace_back();
            b.name = name;
            return &b;
        }
        return nullptr;
    }
    // The lookup of the const getters; it leaves bones_ as it is, so reading a sprite does not
    // change it. The first match wins.
    const Bone* Find(const NameKey& name) const {
        for (const Bone& b : bones_) {
            if (b.name == name) {
                return &b;
            }
        }
        return nullptr;
    }

    FakeSpriteSpec spec_;
    Matrix root_;
    std::vector<Bone> bones_;
    // The zero key means that nothing is playing.
    NameKey anime_;
    int animeLength_ = 0;
    int animeFrame_ = 0;
    // A new sprite is hidden until SetVisible(true) is called on it.
    bool visible_ = false;
    Color color_ = Tolm::kColorWhite;
};

// Sprite files by key from the specs given; sounds and effects recorded as "key:volume".
class FakeAssets : public MenuPathAssets {
public:
    // The keys of specs are sprite names without an extension. played is borrowed and must outlive
    // these assets; when it is null, sounds and effects are dropped without a record.
    explicit FakeAssets(std::map<std::string, FakeSpriteSpec> specs, std::vector<std::string>* played = nullptr)
        : specs_(std::move(specs)), played_(played) {}

    bool HasSprite(const NameKey& key) const override {
        // Both sides must know the sprite: the menu data has to list its file and the test has to
        // supply a spec. A spec alone is not enough.
        return Sprites().Find(key) != nullptr && specs_.count(key.ToString()) != 0;
    }
    std::unique_ptr<MenuSprite> CreateSprite(const NameKey& key, const Matrix& root) const override {
        if (!HasSprite(key)) {
            return nullptr;
        }
        // The caller owns the sprite. made keeps only a raw pointer, taken before ownership moves
        // out, so it dangles once the owner lets the sprite go.
        auto sprite = std::make_unique<FakeSprite>(specs_.at(key.ToString()), root);
        made.push_back(sprite.get());
        return sprite;
    }
    void PlayEffect(const NameKey& key, const Matrix& m) const override {
        // Logged with its whole-number position, as in "effect:Spark:200,100". Unlike a sound, an
        // effect is logged without checking that the menu data lists it.
        if (played_ != nullptr) {
            Tolm::Vec2 p = m.GetTranslation();
            played_->push_back("effect:" + key.ToString() + ":" + Logged(p.x) + "," + Logged(p.y));
        }
    }
    void PlaySound(const NameKey& key, float volume) const override {
        // A sound the menu data does not list leaves no line, so a missing entry in played also
        // shows a sound that was never declared.
        if (played_ != nullptr && Sounds().Find(key) != nullptr) {
            played_->push_back("sound:" + key.ToString() + ":" + Logged(volume * 100.0f));
        }
    }

    // Mutable because CreateSprite is const in the interface but has to record what it made.
    mutable std::vector<FakeSprite*> made;  // in creation order; valid while their layer lives

private:
    std::map<std::string, FakeSpriteSpec> specs_;
    std::vector<std::string>* played_;
};

// One frame of input at a time: set what is pressed, Update the menu, then Next().
class ScriptedEnvironment : public MenuEnvironment {
public:
    bool IsMenuKey(int key, int mode, bool typing) const override {
        // Ok, Cancel and Pause are the only menu keys, as with the real controllers.
        auto it = menuKeys.find(key);
        // A scripted key answers to pressed and held alike, and to released never. Numbers past 2
        // are refused even if a test puts them in the map.
        if (key < 0 || key > 2 || it == menuKeys.end() || mode == Tolm::kInputReleased) {
            return false;
        }
        // The value says the key came from the keyboard; typing leaves those out.
        return !(typing && it->second);
    }
    bool IsDirection(int bit, int mode) const override {
        // bit is the position in directions, where Left to Down take bits 3 to 6, as Press sets
        // them.
        return mode != Tolm::kInputReleased && (directions & (1 << bit)) != 0;
    }
    float GetMouseX() const override { return mouseX; }
    float GetMouseY() const override { return mouseY; }
    bool GetMouseButton(int button, int mode) const override {
        // Judged from this frame's and last frame's state. Next copies one to the other, so a
        // button left down is new for one frame only. button must be 0, 1 or 2.
        return Tolm::CheckInputMode(buttons[button], before[button], 0, mode);
    }
    int GetWheel() const override { return wheel; }
    bool GetKey(int key, int mode) const override {
        // A key pressed this frame also counts as held, but a key in heldKeys alone never counts
        // as pressed. So a held Shift changes what a letter types without being typed itself.
        if (mode == Tolm::kInputHeld) {
            return keys.count(key) != 0 || heldKeys.count(key) != 0;
        }
        return keys.count(key) != 0;
    }
    int FindKey(int mode, int from, int to) const override {
        // Both ends belong to the range and the lowest code wins: with 'A' and 'C' both pressed,
        // 'A' is found. 0 means none.
        for (int key = from; key <= to; ++key) {
            if (GetKey(key, mode)) {
                return key;
            }
        }
        return 0;
    }
    void PlayBgm(const char* path, float volume) override {
        // Volume is logged as a percentage, so 0.5 reads as 50.
        log.push_back(std::string("bgm:") + path + ":" + Logged(volume * 100.0f));
    }
    void StopBgm() override { log.push_back("stopbgm"); }
    void FadeBgm(int frames) override { log.push_back("fadebgm:" + std::to_string(frames)); }
    void ReplacePlaceholders(char* text) const override {
        // Works on a copy and writes back over the caller's buffer. Six characters become one, so
        // the result always fits: "a[[Ok]]" becomes "aZ". Only the first mark is replaced, and
        // text without one is left untouched.
        std::string s = text;
        size_t at = s.find("[[Ok]]");
        if (at != std::string::npos) {
            s.replace(at, 6, "Z");
            s.copy(text, s.size());
            // std::string::copy writes no terminator, and the old tail would otherwise still
            // follow the shorter text.
            text[s.size()] = '\0';
        }
    }
    void SetClearColor(Color color) override { clearColor = color; }
    // Counted rather than stored as a flag: a second start without a stop shows as 2, and a stop
    // too many as -1.
    void SetTextInput(bool typing) override { textInput += typing ? 1 : -1; }

    // Directions by number: 0 left, 1 up, 2 right, 3 down.
    void Press(int direction) { directions |= 1 << (3 + direction); }
    // Call it after Update, or the menu sees no input at all. Menu keys, directions, the wheel and
    // pressed keys last one frame; the mouse position, its buttons and heldKeys stay until the
    // test changes them, so a test must release a button itself.
    void Next() {
        for (int b = 0; b < 3; ++b) {
            before[b] = buttons[b];
        }
        menuKeys.clear();
        directions = 0;
        wheel = 0;
        keys.clear();
    }

    std::map<int, bool> menuKeys;  // menu key -> bound on the keyboard
    int directions = 0;
    // Starts off to the upper left, so no widget is under the mouse until a test moves it there.
    float mouseX = -100.0f;
    float mouseY = -100.0f;
    bool buttons[3] = {};
    bool before[3] = {};
    int wheel = 0;
    int textInput = 0;       // text widgets typing, as the menus told
    std::set<int> keys;      // pressed (or repeating) this frame
    std::set<int> heldKeys;  // held, e.g. Shift
    std::vector<std::string> log;
    Color clearColor;
};

// Answers at once with a fixed colour. The colour offered is recorded even when the pick is
// refused, and *chosen is written only when it is confirmed.
class FakePicker : public MenuColorPicker {
public:
    bool Pick(Color initial, Color* chosen) override {
        offered.push_back(initial);
        if (confirm) {
            *chosen = answer;
        }
        return confirm;
    }
    bool confirm = true;
    Color answer;
    std::vector<Color> offered;
};

// The services of menus that read this environment and open this picker (null: none).
inline ResourceServices MenuServices(MenuEnvironment& env, MenuColorPicker* picker = nullptr) {
    // Only borrows both pointers, so the environment and the picker must outlive every menu that
    // uses these services.
    ResourceServices services;
    services.menuEnvironment = &env;
    services.colorPicker = picker;
    return services;
}

inline std::string Name(const NameKey& key) {
    return key.ToString();
}

// Every report as one line.
class RecordingListener : public MenuListener {
public:
    void OnLayerOpen(MenuLayer* layer) override { Add("open " + Name(layer->GetName())); }
    void OnLayerClose(MenuLayer* layer) override { Add("close " + Name(layer->GetName())); }
    void OnMenuNotify(Menu*, const NameKey& name, float param) override {
        Add("menu notify " + Name(name) + " " + Logged(param));
    }
    void OnLayerNotify(MenuLayer* layer, const NameKey& name, float param) override {
        Add("layer notify " + Name(layer->GetName()) + " " + Name(name) + " " + Logged(param));
    }
    void OnObjectNotify(MenuObject* object, const NameKey& name, float param) override {
        Add("object notify " + Name(object->GetBone()) + " " + Name(name) + " " + Logged(param));
    }
    void OnValueChange(MenuObject* object) override { Add("value " + Name(object->GetBone())); }
    void OnCursorMove(MenuObject* to, MenuObject* from) override {
        // Either side may be null, when the cursor comes from or goes to no object; that side is
        // written as "-".
        Add("cursor " + (to != nullptr ? Name(to->GetBone()) : std::string("-")) + " from " +
            (from != nullptr ? Name(from->GetBone()) : std::string("-")));
    }
    void OnClick(MenuLayer*, const MenuMouseInfo& info) override {
        Add("click " + Name(info.object) + " " + std::to_string(info.button));
    }
    void OnDragStart(MenuLayer*, const MenuMouseInfo& info) override { Add("drag " + Name(info.object)); }
    void OnDrop(MenuLayer*, const MenuMouseInfo& press, const MenuMouseInfo& release) override {
        Add("drop " + Name(press.object) + " on " + Name(release.object));
    }
    // Only counted, so that hovering does not mix into the lines that tests compare as a whole.
    void OnMouseOver(MenuLayer*, const MenuMouseInfo&) override { ++mouseOvers; }

    // The lines since the last call.
    std::vector<std::string> Take() {
        // The swap hands the lines out and leaves the listener empty, so the next Take holds only
        // what came in between.
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
    void Add(const std::string& line) { lines.push_back(line); }

    std::vector<std::string> lines;
    int mouseOvers = 0;
};

// A menu file held in text: read as XML.
inline void ReadMenuText(MenuData& data, const std::string& xml) {
    // The tree is local and ends with this function. The reader fills it through the pointer
    // first, and only then does the data read it. No file is involved, so relative paths in the
    // text are not resolved here.
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, "xml")->ReadBuffer(xml);
    data.Read(root);
}

}  // namespace menutest
