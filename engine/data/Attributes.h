// Typed reads of one attribute of a data node, each with its fallback: the one way file readers take values.
#pragma once

#include <string>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace Tolm {

class Node;
class NodeText;

// Every reader looks at the first attribute of the name (ASCII case ignored). A null node
// or a missing attribute gives the fallback; a present one is read by its value parser
// (ValueParsers.h), so a present but malformed value gives that parser's defaults, never
// the fallback: "1" read as a pair is (1, 0).

// The attribute's text, or null when it is missing (or node is null).
const NodeText* FindAttr(const Node* node, const char* name);
bool HasAttr(const Node* node, const char* name);

// The whole value; the fallback (null reads as empty) when missing.
std::string AttrString(const Node* node, const char* name, const char* fallback = "");
// A C string valid as long as the node; the fallback when missing.
const char* AttrText(const Node* node, const char* name, const char* fallback = "");
// "true" in any letter case is true, anything else false.
bool AttrBool(const Node* node, const char* name, bool fallback = false);
int AttrInt(const Node* node, const char* name, int fallback = 0);
float AttrFloat(const Node* node, const char* name, float fallback = 0.0f);
// Degrees in the file, radians back; the fallback is in radians.
float AttrAngle(const Node* node, const char* name, float fallback = 0.0f);
// The first 8 characters of the value; an empty value is the zero key.
NameKey AttrKey(const Node* node, const char* name, const NameKey& fallback = NameKey());
// "x,y".
Vec2 AttrPair(const Node* node, const char* name, Vec2 fallback = Vec2());
// "left,top,right,bottom".
Rect AttrRect(const Node* node, const char* name, const Rect& fallback = Rect());
// "red,green,blue,alpha", alpha 255 when left out.
Color AttrColor(const Node* node, const char* name, Color fallback = Color());

// Degrees to radians as the data files mean them.
inline constexpr float kDataDegreesToRadians = 0.017453292f;

}  // namespace Tolm
