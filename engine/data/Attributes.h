// Typed reads of one attribute of a data node, each with its fallback: the one way file readers take values.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/NameKey.h"
#include "engine/math/Angle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace Tolm {

class Node;
class NodeText;

// Every reader looks at the first attribute of the name (ASCII case ignored). A null node
// or a missing attribute gives the fallback; a present one is read by its value parser
// (ValueParsers.h), so a present but malformed value gives that parser's defaults, never
// the fallback: "1" read as a pair is (1, 0), "" read as a float is 0.

// The attribute's text, or null when it is missing (or node is null).
const NodeText* FindAttr(const Node* node, const char* name);
bool HasAttr(const Node* node, const char* name);

// The whole value; the fallback (null reads as empty) when missing.
std::string AttrString(const Node* node, const char* name, const char* fallback = "");
// A C string valid as long as the node; the fallback when missing. A path list tests
// AttrText(...)[0] for "present and not empty".
const char* AttrText(const Node* node, const char* name, const char* fallback = "");
// "true" in any letter case is true, anything else false.
bool AttrBool(const Node* node, const char* name, bool fallback = false);
// Decimal, saturating at the int range.
int AttrInt(const Node* node, const char* name, int fallback = 0);
// As AttrInt, then clamped into lo..hi (lo <= hi); the fallback is clamped too, so a
// count read with lo 1 is at least 1 whether the file gives it or not.
int AttrIntClamped(const Node* node, const char* name, int lo, int hi, int fallback = 0);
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
// A texture colour key (packed ARGB): as AttrColor, but an empty value counts as
// missing, since "Trans" left empty means no key rather than opaque black.
uint32_t AttrColorKey(const Node* node, const char* name, uint32_t fallback = 0);

// Each stores the value into *out only when the attribute is present (read as the
// reader of that type above reads it) and says whether it was: for values that
// replace an earlier one or go into a table only when the file gives them.
bool ReadAttr(const Node* node, const char* name, int* out);
bool ReadAttr(const Node* node, const char* name, float* out);
bool ReadAttr(const Node* node, const char* name, bool* out);
bool ReadAttr(const Node* node, const char* name, std::string* out);
bool ReadAttr(const Node* node, const char* name, NameKey* out);
bool ReadAttr(const Node* node, const char* name, Vec2* out);
bool ReadAttr(const Node* node, const char* name, Rect* out);
bool ReadAttr(const Node* node, const char* name, Color* out);

// Degrees to radians as the data files mean them.
inline constexpr float kDataDegreesToRadians = kDegreeToRadian;

}  // namespace Tolm
