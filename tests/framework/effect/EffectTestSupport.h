// Effect test helpers: effect files from inline node text, and stepping a manager.
#pragma once

#include <memory>
#include <string_view>

#include "engine/data/Node.h"
#include "engine/data/NodeReader.h"
#include "framework/effect/EffectAssets.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/EffectInstance.h"
#include "framework/effect/EffectManager.h"
#include "framework/effect/EffectParticle.h"

namespace effecttest {

// The root of an xml text.
inline std::unique_ptr<Tolm::Node> ParseNode(std::string_view xml) {
    auto root = std::make_unique<Tolm::Node>();
    Tolm::NodeReader::Create(root.get(), "xml")->ReadBuffer(xml);
    return root;
}

inline std::unique_ptr<EffectFile> ParseEffect(std::string_view xml) {
    auto file = std::make_unique<EffectFile>();
    file->Read(*ParseNode(xml));
    return file;
}

// While it lives, effect files find `texture` under every texture key and nothing else.
class ScopedOneTextureAssets {
public:
    explicit ScopedOneTextureAssets(Tolm::TextureInterface* texture) {
        Texture() = texture;
        SetEffectAssetsMaker([]() -> std::unique_ptr<EffectAssets> { return std::make_unique<Assets>(); });
    }
    ~ScopedOneTextureAssets() {
        SetEffectAssetsMaker(nullptr);
        Texture() = nullptr;
    }
    ScopedOneTextureAssets(const ScopedOneTextureAssets&) = delete;
    ScopedOneTextureAssets& operator=(const ScopedOneTextureAssets&) = delete;

private:
    // The maker is a plain function, so the texture waits here.
    static Tolm::TextureInterface*& Texture() {
        static Tolm::TextureInterface* texture = nullptr;
        return texture;
    }
    class Assets final : public EffectAssets {
    public:
        void LoadList(EffectAssetKind, const Tolm::Node&) override {}
        Tolm::NameKey Add(EffectAssetKind, const char*) override { return Tolm::NameKey(); }
        Tolm::TextureInterface* FindTexture(const Tolm::NameKey&) const override { return Texture(); }
        const Tolm::Font* FindFont(const Tolm::NameKey&) const override { return nullptr; }
        const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey&) const override { return nullptr; }
        const Tolm::SoundFile* FindSound(const Tolm::NameKey&) const override { return nullptr; }
        const EffectFile* FindEffect(const Tolm::NameKey&) const override { return nullptr; }
    };
};

}  // namespace effecttest
