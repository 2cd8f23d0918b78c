// Get-or-load, counting, removal and the device fan-out of all resources.
#include "framework/resource/ResourceManager.h"

#include "engine/core/BaseName.h"
#include "engine/core/Ownership.h"
#include "engine/system/Log.h"
#include "framework/resource/Texts.h"

// Resources are shared by path key: GetOrLoad finds or loads one in its kind's map and adds a
// reference, while Release gives one back, and the last holder's Release reaches Remove, which
// erases and deletes the object. Loads can nest, because a payload may request other resources
// while it loads, and loading_ tracks those in progress. The destructor sets tearingDown_ first,
// which turns GetOrLoad, Retain and Remove into no-ops, so the maps stay unchanged while payloads
// are freed. Frame updates and device events walk the same maps in kind order.
void Resource::Release() {
    --refCount_;
    if (refCount_ <= 0 && manager_ != nullptr) {
        manager_->Remove(this);
    }
}

ResourceManager::~ResourceManager() {
    // Payloads may release other resources (a sprite frame its textures, an
    // effect its sprite frames, in either kind order). Free every payload while
    // all resource objects still exist; releases meanwhile only count down.
    tearingDown_ = true;
    for (auto& map : maps_) {
        for (auto& entry : map) {
            entry.second->Unload();
        }
    }
    for (auto& map : maps_) {
        Tolm::DeleteMapValues(map);
    }
}

Tolm::NameKey ResourceManager::KeyOfPath(const char* path) {
    return Tolm::NameKey::FromString(Tolm::BaseName(path != nullptr ? path : ""));
}

Resource* ResourceManager::GetOrLoad(ResourceType kind, const char* path, MakeFn make) {
    if (path == nullptr || tearingDown_) {
        return nullptr;
    }
    Tolm::NameKey key = KeyOfPath(path);
    auto& map = maps_[ToIndex(kind)];
    Resource* resource = nullptr;
    if (Resource** found = map.Find(key)) {
        resource = *found;
    } else {
        // A file that names itself, directly or through others, would load
        // forever: the inner request fails instead.
        for (const Loading& outer : loading_) {
            // Both parts must match, since resources of different kinds may share a base name and
            // live in separate maps.
            if (outer.kind == kind && outer.key == key) {
                Tolm::WriteLog(resourcetext::LoadCycle, path);
                return nullptr;
            }
        }
        resource = make();
        loading_.push_back({kind, key});
        bool loaded = resource->Load(path, *this);
        loading_.pop_back();
        if (!loaded) {
            // The resource was never registered, so no map entry needs undoing; its destructor
            // frees what was loaded.
            delete resource;
            return nullptr;
        }
        resource->key_ = key;
        resource->path_ = path;
        resource->kind_ = ToIndex(kind);
        resource->manager_ = this;
        // Registered only after a successful load. Nested loads may have added to this same map
        // meanwhile, but the reference stays valid because maps_ is a fixed array.
        map.emplace(key, resource);
    }
    // A new resource starts at 0 and leaves with 1; a second request for it returns the same
    // object with 2.
    ++resource->refCount_;
    return resource;
}

void ResourceManager::Retain(Resource* resource) {
    if (resource == nullptr || tearingDown_ || resource->manager_ != this) {
        return;
    }
    ++resource->refCount_;
}

Resource* ResourceManager::Find(ResourceType kind, const Tolm::NameKey& key) const {
    Resource* const* found = maps_[ToIndex(kind)].Find(key);
    return found != nullptr ? *found : nullptr;
}

void ResourceManager::Remove(Resource* resource) {
    if (resource == nullptr || tearingDown_ || resource->kind_ < 0 || resource->kind_ >= kResourceTypeCount) {
        return;
    }
    auto& map = maps_[resource->kind_];
    auto it = map.find(resource->key_);
    if (it == map.end() || it->second != resource) {
        return;
    }
    map.erase(it);
    delete resource;
}

void ResourceManager::Update() {
    for (auto& map : maps_) {
        for (auto& entry : map) {
            entry.second->Update();
        }
    }
}

void ResourceManager::OnDeviceLost() {
    for (auto& map : maps_) {
        for (auto& entry : map) {
            entry.second->OnDeviceLost();
        }
    }
}

void ResourceManager::OnDeviceReset() {
    for (auto& map : maps_) {
        for (auto& entry : map) {
            entry.second->OnDeviceReset();
        }
    }
}
