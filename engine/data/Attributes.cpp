// Typed attribute reads over the value parsers.
#include "engine/data/Attributes.h"

#include <algorithm>

#include "engine/data/Node.h"
#include "engine/data/ValueParsers.h"

namespace Tolm {

namespace {

// The value parsers, one per type; each reads a present value.
void Parse(const NodeText& v, int* out) {
    *out = StringToInt(v.c_str());
}
void Parse(const NodeText& v, float* out) {
    *out = StringToFloat(v.c_str());
}
void Parse(const NodeText& v, bool* out) {
    *out = StringToBool(v.c_str());
}
void Parse(const NodeText& v, std::string* out) {
    *out = v;
}
void Parse(const NodeText& v, NameKey* out) {
    *out = NameKey::FromString(v);
}
void Parse(const NodeText& v, Vec2* out) {
    // Both members are written whatever the text holds, so nothing of a fallback survives: with
    // fallback (5, 5), "1" gives (1, 0).
    ParseFloatPair(v.c_str(), &out->x, &out->y);
}
void Parse(const NodeText& v, Rect* out) {
    ParseRect(v.c_str(), &out->x0, &out->y0, &out->x1, &out->y1);
}
void Parse(const NodeText& v, Color* out) {
    *out = Color(ParseColor(v.c_str()));
}

// The type of out picks the Parse overload at compile time. A missing attribute leaves *out
// untouched, which Read and the ReadAttr overloads build on.
template <class T>
bool ReadInto(const Node* node, const char* name, T* out) {
    const NodeText* v = FindAttr(node, name);
    if (v == nullptr) {
        return false;
    }
    Parse(*v, out);
    return true;
}

// The by-value fallback doubles as the result: a present value overwrites it, a missing one leaves
// it. With fallback 5, "12" gives 12 and no attribute gives 5.
template <class T>
T Read(const Node* node, const char* name, T fallback) {
    ReadInto(node, name, &fallback);
    return fallback;
}

}  // namespace

const NodeText* FindAttr(const Node* node, const char* name) {
    // The one null-node test for all the readers here: they reach the node only through this
    // function.
    return node != nullptr ? node->FindAttribute(name) : nullptr;
}

bool HasAttr(const Node* node, const char* name) {
    return FindAttr(node, name) != nullptr;
}

std::string AttrString(const Node* node, const char* name, const char* fallback) {
    // A std::string must not be built from a null pointer, so a null fallback becomes "" first.
    return Read(node, name, std::string(fallback != nullptr ? fallback : ""));
}

// Nothing is copied: the result points into the node's text or is the caller's own fallback
// pointer, which must then live as long as the result is used.
const char* AttrText(const Node* node, const char* name, const char* fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? v->c_str() : (fallback != nullptr ? fallback : "");
}

bool AttrBool(const Node* node, const char* name, bool fallback) {
    return Read(node, name, fallback);
}

int AttrInt(const Node* node, const char* name, int fallback) {
    return Read(node, name, fallback);
}

int AttrIntClamped(const Node* node, const char* name, int lo, int hi, int fallback) {
    // Clamping comes last, so it covers both sources: with lo 1, hi 8 and fallback 0, a missing
    // attribute gives 1 and "20" gives 8. std::clamp is undefined when lo > hi.
    return std::clamp(AttrInt(node, name, fallback), lo, hi);
}

float AttrFloat(const Node* node, const char* name, float fallback) {
    return Read(node, name, fallback);
}

float AttrAngle(const Node* node, const char* name, float fallback) {
    const NodeText* v = FindAttr(node, name);
    // Does not go through Read, because only the file's value is scaled: "180" becomes about 3.14,
    // while a fallback of 3.14 comes back unchanged.
    return v != nullptr ? StringToFloat(v->c_str()) * kDataDegreesToRadians : fallback;
}

NameKey AttrKey(const Node* node, const char* name, const NameKey& fallback) {
    return Read(node, name, fallback);
}

Vec2 AttrPair(const Node* node, const char* name, Vec2 fallback) {
    return Read(node, name, fallback);
}

Rect AttrRect(const Node* node, const char* name, const Rect& fallback) {
    return Read(node, name, fallback);
}

Color AttrColor(const Node* node, const char* name, Color fallback) {
    return Read(node, name, fallback);
}

uint32_t AttrColorKey(const Node* node, const char* name, uint32_t fallback) {
    const NodeText* v = FindAttr(node, name);
    // The empty test has to come before ParseColor, which would otherwise supply a colour in place
    // of the fallback.
    return v != nullptr && !v->empty() ? ParseColor(v->c_str()) : fallback;
}

// These overloads only fix T for ReadInto. A new type needs a Parse overload above as well as one
// here, and out must not be null, since Parse writes through it.
bool ReadAttr(const Node* node, const char* name, int* out) {
    return ReadInto(node, name, out);
}
bool ReadAttr(const Node* node, const char* name, float* out) {
    return ReadInto(node, name, out);
}
bool ReadAttr(const Node* node, const char* name, bool* out) {
    return ReadInto(node, name, out);
}
bool ReadAttr(const Node* node, const char* name, std::string* out) {
    return ReadInto(node, name, out);
}
bool ReadAttr(const Node* node, const char* name, NameKey* out) {
    return ReadInto(node, name, out);
}
bool ReadAttr(const Node* node, const char* name, Vec2* out) {
    return ReadInto(node, name, out);
}
bool ReadAttr(const Node* node, const char* name, Rect* out) {
    return ReadInto(node, name, out);
}
bool ReadAttr(const Node* node, const char* name, Color* out) {
    return ReadInto(node, name, out);
}

}  // namespace Tolm
