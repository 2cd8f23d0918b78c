// MenuData: loading a menu file and looking up its layers; the asset holders.
#include "framework/menu/MenuData.h"

#include "engine/core/BaseName.h"
#include "engine/data/Node.h"
#include "framework/menu/MenuSprite.h"

namespace {
MenuAssetsFactory g_assetsFactory = nullptr;
}  // namespace

Tolm::NameKey MenuAssetKey(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return Tolm::NameKey();
    }
    return Tolm::NameKey::FromString(Tolm::BaseName(path));
}

void SetMenuAssetsFactory(MenuAssetsFactory factory) {
    g_assetsFactory = factory;
}

std::unique_ptr<MenuAssets> MakeMenuAssets() {
    if (g_assetsFactory != nullptr) {
        if (std::unique_ptr<MenuAssets> assets = g_assetsFactory()) {
            return assets;
        }
    }
    return std::make_unique<MenuPathAssets>();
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

MenuData::MenuData() : assets_(MakeMenuAssets()) {}

MenuData::MenuData(std::unique_ptr<MenuAssets> assets) : assets_(std::move(assets)) {
    if (assets_ == nullptr) {
        assets_ = std::make_unique<MenuPathAssets>();
    }
}

// Layers go before the assets their sprites came from.
MenuData::~MenuData() {
    layers_.clear();
    assets_.reset();
}

bool MenuData::Load(const char* path) {
    Tolm::Node root;
    if (!root.Load(path)) {
        return false;
    }
    Read(root);
    return true;
}

const MenuLayerData* MenuData::FindLayer(const Tolm::NameKey& name) const {
    const std::unique_ptr<MenuLayerData>* layer = layers_.Find(name);
    return layer != nullptr ? layer->get() : nullptr;
}
