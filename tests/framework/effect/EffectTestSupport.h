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

// An effect file read from xml text; its lists go into the assets given (null: its own).
inline std::unique_ptr<EffectFile> ParseEffect(std::string_view xml, std::unique_ptr<EffectAssets> assets = nullptr) {
    auto file = std::make_unique<EffectFile>();
    file->SetAssets(std::move(assets));
    file->Read(*ParseNode(xml));
    return file;
}

// Finds `texture` under every texture key and nothing else.
class OneTextureAssets final : public EffectAssets {
public:
    explicit OneTextureAssets(Tolm::TextureInterface* texture) : texture_(texture) {}
    void LoadList(EffectAssetKind, const Tolm::Node&) override {}
    Tolm::NameKey Add(EffectAssetKind, const char*) override { return Tolm::NameKey(); }
    Tolm::TextureInterface* FindTexture(const Tolm::NameKey&) const override { return texture_; }
    const Tolm::Font* FindFont(const Tolm::NameKey&) const override { return nullptr; }
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey&) const override { return nullptr; }
    const Tolm::SoundFile* FindSound(const Tolm::NameKey&) const override { return nullptr; }
    const EffectFile* FindEffect(const Tolm::NameKey&) const override { return nullptr; }
    std::unique_ptr<EffectAssets> MakeForChild() const override { return std::make_unique<OneTextureAssets>(texture_); }

private:
    Tolm::TextureInterface* texture_;
};

}  // namespace effecttest
