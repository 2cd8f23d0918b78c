// ResourceContainer: the resources a data file lists, one reference per key.
#pragma once

#include "engine/core/NameKey.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/system/Log.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/Texts.h"

template <class R>
class ResourceContainer {
public:
    ResourceContainer() = default;
    ResourceContainer(const ResourceContainer&) = delete;
    ResourceContainer& operator=(const ResourceContainer&) = delete;
    virtual ~ResourceContainer() { ReleaseAll(); }

    // The key under which the path's resource is held; the zero key for an
    // empty path or a failed load (logged), so callers never keep a key that
    // finds nothing. A key held already is not loaded again.
    Tolm::NameKey Add(const char* path, ResourceManager* manager) {
        if (path == nullptr || path[0] == '\0' || manager == nullptr) {
            return Tolm::NameKey();
        }
        Tolm::NameKey key = ResourceManager::KeyOfPath(path);
        if (map_.Find(key) != nullptr) {
            return key;
        }
        R* resource = manager->template GetResource<R>(path);
        if (resource == nullptr) {
            Tolm::WriteLog(resourcetext::LoadFailed, path);
            return Tolm::NameKey();
        }
        map_.emplace(key, resource);
        return key;
    }

    // Adds the "Path" of every child that has a non-empty one, in order. A
    // null node adds nothing.
    virtual void Load(const Tolm::Node* node, ResourceManager* manager) {
        if (node == nullptr) {
            return;
        }
        for (const Tolm::Node* child : node->Children()) {
            Add(Tolm::AttrText(child, "Path"), manager);  // an empty one adds nothing
        }
    }

    // Releases every held resource once and empties the container.
    void ReleaseAll() {
        for (auto& entry : map_) {
            entry.second->Release();
        }
        map_.clear();
    }

    // The held resource of a key, or null.
    R* Find(const Tolm::NameKey& key) const {
        R* const* found = map_.Find(key);
        return found != nullptr ? *found : nullptr;
    }
    // The payload of a key, or null.
    typename R::Payload* FindPayload(const Tolm::NameKey& key) const {
        R* resource = Find(key);
        return resource != nullptr ? resource->Get() : nullptr;
    }

    const Tolm::NameKeyMap<R*>& Entries() const { return map_; }

private:
    Tolm::NameKeyMap<R*> map_;
};
