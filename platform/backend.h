// Backend choice: every service lists its backends in a small table (real, headless, null) and is chosen,
// or lent a test's own object, the same way.
#pragma once

#include <future>
#include <memory>
#include <span>

namespace platform {

// real: the player's machine. headless: the same code on drivers that need no display, sound card or
// devices (CI). null: a stand-in that reaches no device and ignores or records what it is asked.
enum class BackendKind { Real, Headless, Null };

// Names the kind every service starts with ("real", "headless" or "null"); real when unset or unknown.
inline constexpr char kBackendVariable[] = "VESKARO_BACKEND";
BackendKind StartBackendKind();
// The start kind of a service with a variable of its own: that variable when it names a kind,
// else the common one (null: the common one alone).
BackendKind StartBackendKind(const char* serviceVariable);
const char* BackendKindName(BackendKind kind);

// One row of a service's table: the kind, what it runs on, and what the service makes it from.
template <class Entry>
struct BackendRow {
    BackendKind kind;
    const char* name;
    Entry entry;
};

// The choice of one service: the row of the chosen kind (the start kind until Choose).
template <class Entry>
class BackendChoice {
public:
    // A service variable, when given, overrides the common one for this service alone.
    constexpr explicit BackendChoice(std::span<const BackendRow<Entry>> rows, const char* variable = nullptr)
        : rows_(rows), variable_(variable) {}

    void Choose(BackendKind kind) {
        kind_ = kind;
        chosen_ = true;
    }
    // Back to the start kind.
    void Reset() { chosen_ = false; }
    BackendKind GetKind() const { return chosen_ ? kind_ : StartBackendKind(variable_); }
    // Each table holds one row of every kind; the first stands in for a missing one.
    const BackendRow<Entry>& GetRow() const {
        for (const BackendRow<Entry>& row : rows_) {
            if (row.kind == GetKind()) {
                return row;
            }
        }
        return rows_.front();
    }

private:
    std::span<const BackendRow<Entry>> rows_;
    const char* variable_;
    BackendKind kind_ = BackendKind::Real;
    bool chosen_ = false;
};

// A backend in use: one made for its user (owned) or one a test lent (borrowed).
template <class Service>
class BackendRef {
public:
    BackendRef() = default;
    explicit BackendRef(std::unique_ptr<Service> made) : made_(std::move(made)), service_(made_.get()) {}
    explicit BackendRef(Service* lent) : service_(lent) {}

    Service* get() const { return service_; }
    Service* operator->() const { return service_; }
    Service& operator*() const { return *service_; }
    explicit operator bool() const { return service_ != nullptr; }
    void reset() {
        service_ = nullptr;
        made_.reset();
    }

private:
    std::unique_ptr<Service> made_;
    Service* service_ = nullptr;
};

template <class Service>
using BackendMaker = std::unique_ptr<Service> (*)();

// A service whose rows make a new backend for each user; a test may lend its own object instead.
template <class Service>
class ServiceChoice : public BackendChoice<BackendMaker<Service>> {
public:
    using BackendChoice<BackendMaker<Service>>::BackendChoice;

    // The caller keeps it alive while it is in use; null ends the loan.
    void Lend(Service* service) { lent_ = service; }
    Service* GetLent() const { return lent_; }
    // Back to the start kind, nothing lent.
    void Reset() {
        BackendChoice<BackendMaker<Service>>::Reset();
        lent_ = nullptr;
    }
    // The lent object, else a new one of the chosen row (empty when the row makes none); one made ahead
    // by that row is taken instead of a new one.
    BackendRef<Service> Make() {
        std::unique_ptr<Service> ahead = TakeAhead();
        if (lent_ != nullptr) {
            return BackendRef<Service>(lent_);
        }
        BackendMaker<Service> make = this->GetRow().entry;
        if (ahead != nullptr && make == aheadMaker_) {
            return BackendRef<Service>(std::move(ahead));
        }
        return BackendRef<Service>(make != nullptr ? make() : nullptr);
    }
    // Starts making the chosen row's backend on a thread of its own, for a device slow to open (a sound
    // server asked) while the caller starts others; the next Make takes it if that row is still the chosen
    // one and nothing is lent by then.
    void MakeAhead() {
        DropAhead();
        aheadMaker_ = this->GetRow().entry;
        if (lent_ == nullptr && aheadMaker_ != nullptr) {
            ahead_ = std::async(std::launch::async, aheadMaker_);
        }
    }
    // Waits for a backend made ahead and never taken, and destroys it.
    void DropAhead() { TakeAhead(); }

private:
    std::unique_ptr<Service> TakeAhead() { return ahead_.valid() ? ahead_.get() : nullptr; }

    Service* lent_ = nullptr;
    std::future<std::unique_ptr<Service>> ahead_;
    BackendMaker<Service> aheadMaker_ = nullptr;
};

}  // namespace platform
