// Resource: loaded data shared by reference count, and the generic payload holder.
#pragma once

#include <string>

#include "engine/core/NameKey.h"
#include "framework/resource/ResourceType.h"

class ResourceManager;

class Resource {
public:
    Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;
    virtual ~Resource() = default;

    // Makes the payload from the file; false leaves nothing usable. What the
    // file names is loaded through resources, which also hands out the services.
    virtual bool Load(const char* path, ResourceManager& resources) = 0;
    // Once per game frame; no kind needs it yet.
    virtual void Update() {}
    // The graphics device dropped and re-made its objects.
    virtual void OnDeviceLost() {}
    virtual void OnDeviceReset() {}
    // Frees the payload (the destructor does too). The manager's teardown frees
    // every payload first, so payloads that release others never meet a freed one.
    virtual void Unload() {}

    // One holder fewer; the last one makes the manager delete the resource.
    void Release();

    int GetRefCount() const { return refCount_; }
    const Tolm::NameKey& GetKey() const { return key_; }
    const std::string& GetPath() const { return path_; }
    // -1 until the manager registers it.
    int GetKind() const { return kind_; }

private:
    friend class ResourceManager;

    int refCount_ = 0;
    Tolm::NameKey key_;
    std::string path_;
    int kind_ = -1;
    ResourceManager* manager_ = nullptr;
};

// A resource whose payload T loads itself with bool T::Load(const char* path,
// ResourceManager& resources), or bool T::Load(const char* path) when it names no other file.
template <class T, ResourceType K>
class ResourceTemplate : public Resource {
public:
    using Payload = T;
    static constexpr ResourceType kKind = K;

    ~ResourceTemplate() override { ResourceTemplate::Unload(); }

    bool Load(const char* path, ResourceManager& resources) override {
        ResourceTemplate::Unload();
        payload_ = new T;
        if constexpr (requires(T & t) { t.Load(path, resources); }) {
            return payload_->Load(path, resources);
        } else {
            return payload_->Load(path);
        }
    }
    void Unload() override {
        delete payload_;
        payload_ = nullptr;
    }

    T* Get() const { return payload_; }

private:
    T* payload_ = nullptr;
};
