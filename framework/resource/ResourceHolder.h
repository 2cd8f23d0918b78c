// ResourceHolder: one resource reference owned by an object, released with it.
#pragma once

#include "framework/resource/Resource.h"

template <class R>
class ResourceHolder {
public:
    ResourceHolder() = default;
    explicit ResourceHolder(R* resource) : resource_(resource) {}
    ResourceHolder(const ResourceHolder&) = delete;
    ResourceHolder& operator=(const ResourceHolder&) = delete;
    ~ResourceHolder() { Release(); }

    // Takes over a reference the caller got; the old one is released (the
    // new one keeps the resource alive when both are the same).
    void Reset(R* resource) {
        Release();
        resource_ = resource;
    }
    void Release() {
        if (resource_ != nullptr) {
            resource_->Release();
            resource_ = nullptr;
        }
    }

    R* Get() const { return resource_; }
    R* operator->() const { return resource_; }
    explicit operator bool() const { return resource_ != nullptr; }

private:
    R* resource_ = nullptr;
};
