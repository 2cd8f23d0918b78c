// ParamSet: a node's attributes sorted into typed maps by name and value form.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace Tolm {

class Node;

class ParamSet {
public:
    // Add for every attribute of node in order; a null node adds nothing.
    void Read(const Node* node);
    // Stores value in the one map its name, else its form, chooses; the first
    // value of a key stays. Only the first 8 characters of name make the key.
    void Add(const char* name, std::string_view value);

    bool Has(const NameKey& key) const;
    float GetFloat(const NameKey& key, float fallback) const;
    bool GetBool(const NameKey& key, bool fallback) const;
    // As GetBool, then removes the key from the boolean map.
    bool TakeBool(const NameKey& key, bool fallback);
    NameKey GetName(const NameKey& key, const NameKey& fallback) const;
    // The whole text, or fallback (null reads as empty).
    std::string GetText(const NameKey& key, const char* fallback) const;
    Vec2 GetPoint(const NameKey& key, float fallbackX, float fallbackY) const;
    Rect GetRect(const NameKey& key, const Rect& fallback) const;
    Color GetColor(const NameKey& key, Color fallback) const;

    const NameKeyMap<float>& Floats() const { return floats_; }
    const NameKeyMap<bool>& Bools() const { return bools_; }
    const NameKeyMap<Vec2>& Pairs() const { return pairs_; }
    const NameKeyMap<Rect>& Rects() const { return rects_; }
    const NameKeyMap<Color>& Colors() const { return colors_; }
    const NameKeyMap<NameKey>& Names() const { return names_; }
    const NameKeyMap<std::string>& Texts() const { return texts_; }

private:
    NameKeyMap<float> floats_;
    NameKeyMap<bool> bools_;
    NameKeyMap<Vec2> pairs_;
    NameKeyMap<Rect> rects_;
    NameKeyMap<Color> colors_;
    NameKeyMap<NameKey> names_;
    NameKeyMap<std::string> texts_;
};

}  // namespace Tolm
