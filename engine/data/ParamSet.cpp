// ParamSet typing: the name decides first, then the form of the value.
#include "engine/data/ParamSet.h"

#include <algorithm>
#include <string>

#include "engine/core/ShiftJis.h"
#include "engine/data/Node.h"
#include "engine/data/ValueParsers.h"
#include "engine/math/Angle.h"

namespace Tolm {

namespace {

// Attribute names are at most 31 bytes; a longer one is cut there (never
// inside a two-byte character) before its type is chosen.
constexpr size_t kMaxParamName = 31;

// An empty value passes, so an attribute with an empty value that no name rule claims ends up in
// floats_ as 0.
bool OnlyChars(std::string_view value, std::string_view allowed) {
    return value.find_first_not_of(allowed) == std::string_view::npos;
}

// V is deduced from the map and the value together, so both must agree exactly; that is why the
// packed colour is wrapped in Color before the call.
template <class V>
void InsertFirst(NameKeyMap<V>& map, const NameKey& key, V value) {
    map.emplace(key, std::move(value));  // keeps an existing entry
}

}  // namespace

// The maps are not cleared first. Reading a second node adds to what is there, and values already
// stored win.
void ParamSet::Read(const Node* node) {
    if (node == nullptr) {
        return;
    }
    for (const NodeAttribute& a : node->Attributes()) {
        // The name is passed as a bare pointer and read up to its zero byte, so its storage must
        // be terminated; the value keeps its length.
        Add(a.name.data(), a.value);
    }
}

void ParamSet::Add(const char* name, std::string_view value) {
    std::string_view full(name ? name : "");
    // The type comes from the cut name but the key from the full one. A type word must lie wholly
    // within the cut: "Rect" starting at byte offset 28 is reduced to "Rec" and no longer counts.
    std::string_view cut = full.substr(0, SjisSafeCut(full.data(), full.size(), kMaxParamName));
    NameKey key = NameKey::FromString(full);
    auto has = [cut](const char* word) { return cut.find(word) != std::string_view::npos; };
    // The parsers need a terminated string, which a string_view does not promise.
    std::string text(value);

    // The order of the tests is the rule: a name holding both "Rect" and "Color" is a rectangle,
    // and "true" under a "Text" name stays text. The words match anywhere in the name, in exact
    // case.
    if (has("Rect")) {
        Rect r;
        ParseRect(text.c_str(), &r.x0, &r.y0, &r.x1, &r.y1);
        InsertFirst(rects_, key, r);
    } else if (has("Color")) {
        InsertFirst(colors_, key, Color(ParseColor(text.c_str())));
    } else if (has("Angle") || has("Rot")) {
        // Only names with these words are converted from degrees; "180" is stored here as about
        // 3.14159, but under a plain name as 180.
        InsertFirst(floats_, key, StringToFloat(text.c_str()) * kDegreeToRadian);
    } else if (has("Text") || has("Path")) {
        InsertFirst(texts_, key, std::move(text));
    } else if (value == "true" || value == "false") {
        InsertFirst(bools_, key, value == "true");
    } else if (OnlyChars(value, "0123456789-.,") && std::count(value.begin(), value.end(), ',') == 1) {
        // Exactly one comma makes a pair. "1,2,3" and "1, 2" (the space is not allowed) both fall
        // through to names_.
        Vec2 p;
        ParseFloatPair(text.c_str(), &p.x, &p.y);
        InsertFirst(pairs_, key, p);
    } else if (OnlyChars(value, "0123456789-.")) {
        // Only the characters are checked, not their order: "1-2" is stored as 1. A plus sign or
        // an exponent, as in "1e5", makes the value a name instead.
        InsertFirst(floats_, key, StringToFloat(text.c_str()));
    } else {
        InsertFirst(names_, key, NameKey::FromString(value));
    }
}

// True says nothing about the type: the getter for another type still returns its fallback for
// this key.
bool ParamSet::Has(const NameKey& key) const {
    return floats_.Find(key) || bools_.Find(key) || pairs_.Find(key) || rects_.Find(key) || colors_.Find(key) ||
           names_.Find(key) || texts_.Find(key);
}

// The getters look in their own map and do not convert, so a value written as "1" is found here
// but not by GetBool.
float ParamSet::GetFloat(const NameKey& key, float fallback) const {
    const float* v = floats_.Find(key);
    return v ? *v : fallback;
}

bool ParamSet::GetBool(const NameKey& key, bool fallback) const {
    const bool* v = bools_.Find(key);
    return v ? *v : fallback;
}

// The value is copied out before the key is erased; a second call returns the fallback unless the
// key was added again.
bool ParamSet::TakeBool(const NameKey& key, bool fallback) {
    bool result = GetBool(key, fallback);
    bools_.erase(key);
    return result;
}

NameKey ParamSet::GetName(const NameKey& key, const NameKey& fallback) const {
    const NameKey* v = names_.Find(key);
    return v ? *v : fallback;
}

std::string ParamSet::GetText(const NameKey& key, const char* fallback) const {
    const std::string* v = texts_.Find(key);
    return v ? *v : std::string(fallback ? fallback : "");
}

Vec2 ParamSet::GetPoint(const NameKey& key, float fallbackX, float fallbackY) const {
    const Vec2* v = pairs_.Find(key);
    return v ? *v : Vec2{fallbackX, fallbackY};
}

Rect ParamSet::GetRect(const NameKey& key, const Rect& fallback) const {
    const Rect* v = rects_.Find(key);
    return v ? *v : fallback;
}

Color ParamSet::GetColor(const NameKey& key, Color fallback) const {
    const Color* v = colors_.Find(key);
    return v ? *v : fallback;
}

}  // namespace Tolm
