// InterfereManager: the loaded interference table and the effects and stains a contact spawns.
#pragma once

#include <memory>

#include "engine/core/NameKey.h"
#include "framework/collide/CollideHit.h"
#include "framework/interfere/InterfereResource.h"
#include "framework/resource/ResourceHolder.h"

class EffectManager;
class InterfereReceiver;
class ResourceManager;

constexpr const char* kInterfereTablePath = "Data/List/Interfere.ndx";

struct InterfereResult {
    bool hit = false;
    bool erase = false;
    Tolm::NameKey receiver;  // the struck receiver's interfere key; zero when nothing was struck
};

// The struck receiver of a collision tag's owner.
using InterfereReceiverOf = InterfereReceiver* (*)(void* owner);

class InterfereManager {
public:
    // Effects are made by that manager and placed with its generator. With a
    // resource manager the table is a shared resource; without one it is read
    // for this manager alone.
    explicit InterfereManager(EffectManager* effects, ResourceManager* resources = nullptr);
    ~InterfereManager();
    InterfereManager(const InterfereManager&) = delete;
    InterfereManager& operator=(const InterfereManager&) = delete;

    // Drops the held table and reads the file; false (logged) when it cannot
    // be read, and hits then find nothing.
    bool Load(const char* path = kInterfereTablePath);
    // Drops the held table.
    void Release();

    // A contact: spawns the table's effect and stain for (striking, the
    // struck receiver's key, detail) at the hit. Empty before a table loaded.
    InterfereResult Hit(const CollideHit& hit, const Tolm::NameKey& striking, const Tolm::NameKey& detail);

    const InterfereData* GetData() const;

    // How the owner of a tag kind (ground 1, map object 2, unit part 4) gives
    // its receiver. By default the owner is the receiver itself; the world
    // sets its own where the receiver is a part of the owner.
    void SetReceiverOf(int tagKind, InterfereReceiverOf receiverOf);

private:
    EffectManager* effects_;
    ResourceManager* resources_;
    ResourceHolder<InterfereResource> held_;
    std::unique_ptr<InterfereData> own_;
    InterfereReceiverOf receiverOf_[3];  // ground, map object, unit part
};
