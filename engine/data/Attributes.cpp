// Typed attribute reads over the value parsers.
#include "engine/data/Attributes.h"

#include "engine/data/Node.h"
#include "engine/data/ValueParsers.h"

namespace Tolm {

const NodeText* FindAttr(const Node* node, const char* name) {
    return node != nullptr ? node->FindAttribute(name) : nullptr;
}

bool HasAttr(const Node* node, const char* name) {
    return FindAttr(node, name) != nullptr;
}

std::string AttrString(const Node* node, const char* name, const char* fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? std::string(*v) : std::string(fallback != nullptr ? fallback : "");
}

const char* AttrText(const Node* node, const char* name, const char* fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? v->c_str() : (fallback != nullptr ? fallback : "");
}

bool AttrBool(const Node* node, const char* name, bool fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? StringToBool(v->c_str()) : fallback;
}

int AttrInt(const Node* node, const char* name, int fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? StringToInt(v->c_str()) : fallback;
}

float AttrFloat(const Node* node, const char* name, float fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? StringToFloat(v->c_str()) : fallback;
}

float AttrAngle(const Node* node, const char* name, float fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? StringToFloat(v->c_str()) * kDataDegreesToRadians : fallback;
}

NameKey AttrKey(const Node* node, const char* name, const NameKey& fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? NameKey::FromString(*v) : fallback;
}

Vec2 AttrPair(const Node* node, const char* name, Vec2 fallback) {
    const NodeText* v = FindAttr(node, name);
    if (v == nullptr) {
        return fallback;
    }
    Vec2 p;
    ParseFloatPair(v->c_str(), &p.x, &p.y);
    return p;
}

Rect AttrRect(const Node* node, const char* name, const Rect& fallback) {
    const NodeText* v = FindAttr(node, name);
    if (v == nullptr) {
        return fallback;
    }
    Rect r;
    ParseRect(v->c_str(), &r.x0, &r.y0, &r.x1, &r.y1);
    return r;
}

Color AttrColor(const Node* node, const char* name, Color fallback) {
    const NodeText* v = FindAttr(node, name);
    return v != nullptr ? Color(ParseColor(v->c_str())) : fallback;
}

}  // namespace Tolm
