// WeakHandle and HandleTarget: links to objects that may be destroyed first.
#pragma once

#include <cstddef>
#include <vector>

namespace Tolm {

class WeakHandleBase;

// Base of every object that handles may point at. Destroying it nulls them all.
class HandleTarget {
public:
    HandleTarget() = default;
    HandleTarget(const HandleTarget&) = delete;
    HandleTarget& operator=(const HandleTarget&) = delete;
    ~HandleTarget() { Clear(); }

    // Nulls every linked handle and empties the list.
    void Clear();
    size_t HandleCount() const { return handles_.size(); }

private:
    friend class WeakHandleBase;
    std::vector<WeakHandleBase*> handles_;  // in link order
};

// Targets keep the addresses of their handles, so a handle never moves or
// copies: keep it in a stable place (a member, a node container, the heap).
class WeakHandleBase {
public:
    WeakHandleBase() = default;
    WeakHandleBase(const WeakHandleBase&) = delete;
    WeakHandleBase& operator=(const WeakHandleBase&) = delete;
    ~WeakHandleBase() { Unlink(); }

    void Unlink();
    bool IsNull() const { return target_ == nullptr; }

protected:
    void LinkTarget(HandleTarget* target);
    HandleTarget* target_ = nullptr;

private:
    friend class HandleTarget;
};

template <class T>
class WeakHandle : public WeakHandleBase {
public:
    WeakHandle() = default;
    explicit WeakHandle(T* target) { Link(target); }

    // Relinking to the same target moves the handle to the end of its list.
    void Link(T* target) { LinkTarget(target); }
    T* Get() const { return static_cast<T*>(target_); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return target_ != nullptr; }
};

}  // namespace Tolm
