// MenuData: loading a menu file and looking up its layers; the asset holders.
#include "framework/menu/MenuData.h"

#include "engine/core/BaseName.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/menu/MenuEnvironment.h"
#include "framework/menu/MenuSprite.h"
#include "framework/menu/Texts.h"
#include "framework/resource/ResourceServices.h"

namespace {

// Loads a menu file into a record and gives access to its layers, assets and services. Load parses
// into a local node, accepts it if at least one known section is present, and passes it to Read.
// The asset holder defined here stores paths under their keys, and it stands in whenever no other
// holder is supplied.
bool HasMenuSection(const Tolm::Node& root) {
    static const char* const kSections[] = {"Sprite", "Effect", "Sound", "Menu", "Layer", "Tex", "Piece"};
    for (const char* name : kSections) {
        if (root.FindChild(name) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Folders do not count: two paths with the same base name share one key.
Tolm::NameKey MenuAssetKey(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return Tolm::NameKey();
    }
    return Tolm::NameKey::FromString(Tolm::BaseName(path));
}

void MenuPathAssets::AddSprite(const char* path) {
    sprites_.emplace(MenuAssetKey(path), path);
}

void MenuPathAssets::AddEffect(const char* path) {
    effects_.emplace(MenuAssetKey(path), path);
}

void MenuPathAssets::AddSound(const char* path) {
    sounds_.emplace(MenuAssetKey(path), path);
}

std::unique_ptr<MenuSprite> MenuPathAssets::CreateSprite(const Tolm::NameKey& /*key*/,
                                                         const Tolm::Matrix& /*root*/) const {
    return nullptr;
}

MenuData::MenuData() : assets_(std::make_unique<MenuPathAssets>()) {}

MenuData::MenuData(std::unique_ptr<MenuAssets> assets, const ResourceServices* services)
    : assets_(std::move(assets)), services_(services) {
    // Keeps assets_ non-null, which GetAssets and Read rely on when they dereference it.
    if (assets_ == nullptr) {
        assets_ = std::make_unique<MenuPathAssets>();
    }
}

MenuEnvironment& MenuData::GetEnvironment() const {
    if (services_ != nullptr && services_->menuEnvironment != nullptr) {
        return *services_->menuEnvironment;
    }
    return NoMenuEnvironment();
}

MenuColorPicker* MenuData::GetColorPicker() const {
    return services_ != nullptr ? services_->colorPicker : nullptr;
}

// Layers go before the assets their sprites came from.
MenuData::~MenuData() {
    // assets_ is declared after layers_, so plain member destruction would release the assets
    // first.
    layers_.clear();
    assets_.reset();
}

// False for an unreadable file and also for one without a menu section; either way the record is
// left as it was.
bool MenuData::Load(const char* path) {
    Tolm::Node root;
    if (!root.Load(path)) {
        return false;
    }
    // A readable file that holds no section of a menu is some other file.
    if (!HasMenuSection(root)) {
        Tolm::WriteLog(menutext::NoSections, path);
        return false;
    }
    Read(root);
    return true;
}

// The layer stays owned by this record, and the pointer holds until the record is destroyed.
const MenuLayerData* MenuData::FindLayer(const Tolm::NameKey& name) const {
    const std::unique_ptr<MenuLayerData>* layer = layers_.Find(name);
    return layer != nullptr ? layer->get() : nullptr;
}
