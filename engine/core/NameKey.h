// NameKey: an 8-character name packed into two words, and the map keyed by it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Tolm {

struct NameKey {
    uint32_t word0 = 0;  // characters 0..3, character 0 in the lowest byte
    uint32_t word1 = 0;  // characters 4..7

    constexpr NameKey() = default;
    constexpr NameKey(uint32_t w0, uint32_t w1) : word0(w0), word1(w1) {}
    // Implicit on purpose: keys are compared against literal names everywhere.
    NameKey(const char* name);  // NOLINT(google-explicit-constructor)

    static NameKey FromString(std::string_view name);
    std::string ToString() const;

    bool Equals(const NameKey& other) const { return word0 == other.word0 && word1 == other.word1; }
    bool EqualsString(const char* name) const { return Equals(NameKey(name)); }
    bool IsZero() const { return word0 == 0 && word1 == 0; }

    // Not alphabetical: the second word decides first, each word unsigned.
    static bool Less(const NameKey& a, const NameKey& b) {
        return a.word1 < b.word1 || (a.word1 == b.word1 && a.word0 < b.word0);
    }

    friend bool operator==(const NameKey& a, const NameKey& b) { return a.Equals(b); }
    friend bool operator<(const NameKey& a, const NameKey& b) { return Less(a, b); }
};

struct NameKeyLess {
    bool operator()(const NameKey& a, const NameKey& b) const { return NameKey::Less(a, b); }
};

// Ordered by NameKey::Less; iteration order is key order, never file order.
template <class V>
class NameKeyMap : public std::map<NameKey, V, NameKeyLess> {
public:
    using Base = std::map<NameKey, V, NameKeyLess>;
    using typename Base::const_iterator;
    using typename Base::iterator;

    iterator LowerBound(const NameKey& key) { return Base::lower_bound(key); }
    const_iterator LowerBound(const NameKey& key) const { return Base::lower_bound(key); }

    // The value of the key, or nullptr when absent.
    V* Find(const NameKey& key) {
        auto it = LowerBound(key);
        return it != this->end() && it->first.Equals(key) ? &it->second : nullptr;
    }
    const V* Find(const NameKey& key) const {
        auto it = LowerBound(key);
        return it != this->end() && it->first.Equals(key) ? &it->second : nullptr;
    }
};

}  // namespace Tolm
