// PageKit: a menu from XML text on bone-table sprites that take any bone, for the front-end pages' tests;
// and a save data read from a save text in a temporary folder.
//
// Every sprite key the menu names ("Top.xml" is key "Top") becomes a FakeSprite on which every bone
// exists; texts, colours, pieces, cells and visibility set on it are read back with the helpers below.
// Sounds the menu lists are recorded as "sound:<key>:<volume x 100>" in `played`.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/menu/Menu.h"
#include "framework/menu/MenuLayer.h"
#include "framework/menu/MenuList.h"
#include "frontend/savedata/SaveData.h"
#include "frontend/support/GameHarness.h"
#include "support/TempDir.h"
#include "tests/framework/menu/MenuTestKit.h"

namespace fronttest {

class PageKit {
public:
    // sprites: the keys of the menu's sprite files.
    PageKit(const std::string& menuXml, const std::vector<std::string>& sprites)
        : PageKit(menuXml, AnyBone(sprites), true) {}
    // Sprites with bones of their own (placed, sized, coloured) beside any other bone.
    PageKit(const std::string& menuXml, std::map<std::string, menutest::FakeSpriteSpec> specs, bool /*ownBones*/) {
        for (auto& [key, spec] : specs) {
            spec.anyBone = true;
        }
        services_ = menutest::MenuServices(env);
        data_ = std::make_unique<MenuData>(std::make_unique<menutest::FakeAssets>(specs, &played), &services_);
        menutest::ReadMenuText(*data_, menuXml);
        menu = std::make_unique<Menu>(&listener);
        menu->Start(data_.get());
        Frame();
    }
    ~PageKit() { menu.reset(); }

    static std::map<std::string, menutest::FakeSpriteSpec> AnyBone(const std::vector<std::string>& keys) {
        std::map<std::string, menutest::FakeSpriteSpec> specs;
        for (const std::string& key : keys) {
            specs[key] = menutest::FakeSpriteSpec();
        }
        return specs;
    }

    void Frame() {
        menu->Update();
        menu->Draw();
        env.Next();
    }
    // Pushes the layer now, as a pending open does at the next update.
    MenuLayer* Open(const char* name) {
        MenuLayer* layer = menu->PushLayer(name);
        Frame();
        return layer;
    }
    MenuLayer* Layer(const char* name) const { return menu->FindLayer(name); }

    static const menutest::FakeSprite::Bone* Bone(MenuLayer* layer, const char* bone) {
        return static_cast<menutest::FakeSprite*>(layer->GetSprite())->Get(bone);
    }
    static std::string Text(MenuLayer* layer, const char* bone) {
        const auto* b = Bone(layer, bone);
        return b != nullptr ? b->text : "<none>";
    }
    static std::string Piece(MenuLayer* layer, const char* bone) {
        const auto* b = Bone(layer, bone);
        return b != nullptr ? b->piece.ToString() : "<none>";
    }
    static uint32_t Color(MenuLayer* layer, const char* bone) {
        const auto* b = Bone(layer, bone);
        return b != nullptr ? b->color.argb : 0u;
    }
    static MenuList* List(MenuLayer* layer, const char* bone = "List") {
        return static_cast<MenuList*>(layer->FindObject(bone));
    }
    static std::string ItemText(MenuLayer* layer, int item, const char* bone, const char* list = "List") {
        const MenuListItem* i = List(layer, list)->GetItem(item);
        const std::string* text = i != nullptr ? i->texts.Find(bone) : nullptr;
        return text != nullptr ? *text : "<none>";
    }
    static uint32_t ItemColor(MenuLayer* layer, int item, const char* bone, const char* list = "List") {
        const MenuListItem* i = List(layer, list)->GetItem(item);
        const Tolm::Color* color = i != nullptr ? i->colors.Find(bone) : nullptr;
        return color != nullptr ? color->argb : 0u;
    }
    static std::string ItemPiece(MenuLayer* layer, int item, const char* bone, const char* list = "List") {
        const MenuListItem* i = List(layer, list)->GetItem(item);
        const Tolm::NameKey* piece = i != nullptr ? i->pieces.Find(bone) : nullptr;
        return piece != nullptr ? piece->ToString() : "<none>";
    }
    static std::string ItemHelp(MenuLayer* layer, int item, const char* list = "List") {
        const MenuListItem* i = List(layer, list)->GetItem(item);
        return i != nullptr ? i->helpText : "<none>";
    }
    static std::string Help(MenuLayer* layer, const char* object) {
        MenuObject* o = layer->FindObject(object);
        return o != nullptr ? o->GetHelpText() : "<none>";
    }

    menutest::ScriptedEnvironment env;
    menutest::RecordingListener listener;
    std::vector<std::string> played;
    std::unique_ptr<Menu> menu;

private:
    ResourceServices services_;
    std::unique_ptr<MenuData> data_;
};

// A save data read from the state's save text, kept in a folder of its own (saves go there too).
class SaveFixture {
public:
    explicit SaveFixture(const SaveState& state = SaveState()) { Reset(state); }
    void Reset(const SaveState& state) {
        testsupport::WriteFileBytes(dir_ / "SaveData.ndx", SaveText(state));
        save = SaveData();
        save.SetFolder(dir_.Path());
        save.Load();
    }
    // The save file as written since.
    SaveData Reread() const {
        SaveData other;
        other.SetFolder(dir_.Path());
        other.Load();
        return other;
    }

    SaveData save;

private:
    testsupport::TempDir dir_;
};

}  // namespace fronttest
