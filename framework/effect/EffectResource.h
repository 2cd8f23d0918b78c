// EffectResource (kind 11), EffectContainer, and the resource-backed assets of effect files.
#pragma once

#include "framework/effect/EffectFile.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceContainer.h"

class ResourceManager;

// A loaded effect file. It keeps its file's references: every running effect
// of the file (or of one of its inline children) holds one.
class EffectResource : public ResourceTemplate<EffectFile, ResourceType::Effect>, public EffectFileKeeper {
public:
    bool Load(const char* path, ResourceManager& resources) override;
    void RetainFile() override;
    void ReleaseFile() override;

private:
    ResourceManager* resources_ = nullptr;  // the manager that loaded it
};

using EffectContainer = ResourceContainer<EffectResource>;

// The effect file of a key in a data object's effect list, or null.
const EffectFile* FindEffectFile(const EffectContainer& container, const Tolm::NameKey& key);

// Assets that share their textures, fonts, sounds, sprite-frame and effect files
// through the manager (effect files loaded through it, the interference table).
std::unique_ptr<EffectAssets> MakeResourceEffectAssets(ResourceManager& resources);
