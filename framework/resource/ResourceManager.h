// ResourceManager: every loaded resource, one map per kind, got or loaded by path.
#pragma once

#include <array>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/graphics/DeviceResetListener.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceServices.h"
#include "framework/resource/ResourceType.h"

class FontResource;
class SoundResource;
class TextureResource;

// Registered with the graphics, so device-bound resources drop and re-make
// their device objects around a reset.
class ResourceManager : public Tolm::DeviceResetListener {
public:
    ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
    // Deletes every resource still loaded, whatever its count.
    ~ResourceManager() override;

    // The key of a path: the first 8 characters of its base name.
    static Tolm::NameKey KeyOfPath(const char* path);

    // The services every payload loaded here reaches; the same object for the manager's
    // lifetime, so payloads may keep a pointer to it.
    const ResourceServices& GetServices() const { return services_; }
    void SetServices(const ResourceServices& services) { services_ = services; }

    // Get-or-load of R's kind: the resource of the path's key with one more
    // reference, or null when its load failed (nothing is kept then).
    template <class R>
    R* GetResource(const char* path) {
        return static_cast<R*>(GetOrLoad(R::kKind, path, [] { return static_cast<Resource*>(new R); }));
    }

    // Get-or-load of the engine-data kinds.
    SoundResource* GetSoundResource(const char* path);
    FontResource* GetFontResource(const char* path);
    TextureResource* GetTextureResource(const char* path);

    // The resource of a key, without a new reference; null when not loaded.
    Resource* Find(ResourceType kind, const Tolm::NameKey& key) const;
    size_t Count(ResourceType kind) const { return maps_[ToIndex(kind)].size(); }

    // One holder more of a resource this manager holds, as a GetResource by its path counts, without
    // the look-up; nothing for a resource it does not hold, or while the manager itself is going.
    void Retain(Resource* resource);

    // Erases the resource from its kind's map and deletes it; nothing when
    // the map does not hold it, or while the manager itself is going.
    void Remove(Resource* resource);

    // Every resource's per-frame step, kinds 0 to 15, each in key order.
    void Update();
    void OnDeviceLost() override;
    void OnDeviceReset() override;

private:
    using MakeFn = Resource* (*)();
    Resource* GetOrLoad(ResourceType kind, const char* path, MakeFn make);

    std::array<Tolm::NameKeyMap<Resource*>, kResourceTypeCount> maps_;
    struct Loading {
        ResourceType kind;
        Tolm::NameKey key;
    };
    std::vector<Loading> loading_;  // the loads running now, outermost first
    bool tearingDown_ = false;
    ResourceServices services_;
};
