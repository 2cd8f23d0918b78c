// Plain records of a loaded sprite-frame file: bones, their tables, keys and events.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Numbers.h"
#include "engine/math/Vec2.h"

// Frames, alphas and indices computed from data must not overflow: the defined cut.
inline int SpriteFrameToInt(double v) {
    return Tolm::TruncToInt(v);
}

enum SpriteFrameBoneKind : int {
    kSpriteFrameBoneDummy = 0,
    kSpriteFrameBoneRect = 1,
    kSpriteFrameBoneRing = 2,
    kSpriteFrameBoneForm = 3,
    kSpriteFrameBoneFont = 4,
    kSpriteFrameBoneView = 5,
    kSpriteFrameBoneFrame = 6,
};

// 0 "Rel": the whole parent transform; 1 "Fix": only the parent's translation.
enum SpriteFrameDirType : int {
    kSpriteFrameDirRel = 0,
    kSpriteFrameDirFix = 1,
};

// An effect a bone starts (its own "Effect" child, or an Effect event).
struct SpriteFrameBoneEffect {
    Tolm::NameKey effect;  // key in the file's effect container; zero for an empty path
    Tolm::Vec2 pos;
    Tolm::Vec2 posRange;
    float rot = 0.0f;  // radians in [0, 2pi]
    float rotRange = 0.0f;
    Tolm::Vec2 scale{1.0f, 1.0f};
    Tolm::Vec2 scaleRange;
    bool attach = false;
    bool resident = false;
    Tolm::Color color = Tolm::kColorWhite;
};

// A sound a bone plays (its own "Sound" child, or a Sound event).
struct SpriteFrameBoneSound {
    Tolm::NameKey sound;  // key in the file's sound container
    float vol = 1.0f;
    bool pan = false;  // pan by the bone's position
    bool loop = false;
    bool resident = false;
};

// The five values of a ring sprite, in its constructor's order.
struct SpriteFrameRing {
    float firstRadius = 0.0f;
    float secondRadius = 0.0f;  // the bone's radius
    float angle = 0.0f;         // radians, not normalised
    int num = 0;
    int divide = 0;
};

// Border widths of a nine-slice form.
struct SpriteFrameInside {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

struct SpriteFrameFontText {
    std::string text;
    int align = 0;      // 0..8
    float left = 0.0f;  // whole numbers
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    Tolm::Color rectColor;  // 0: no backdrop
};

enum SpriteFrameCollideKind : int {
    kSpriteFrameCollideEmpty = 0,
    kSpriteFrameCollidePoint = 1,  // p[0] radius
    kSpriteFrameCollideLine = 2,   // p[0..3] start x, y, end x, y; p[4] radius
    kSpriteFrameCollideRect = 3,   // p[0..3] left, top, right, bottom
};

struct SpriteFrameCollide {
    int kind = kSpriteFrameCollideEmpty;
    float p[5] = {};
};

struct SpriteFrameBoneText {
    Tolm::NameKey bone;  // a bone of the nested file
    std::string text;
};

struct SpriteFrameBoneData {
    int kind = kSpriteFrameBoneDummy;
    int dirType = kSpriteFrameDirRel;
    Tolm::NameKey name;
    Tolm::NameKey data;  // font, sub view, nested file or piece name
    int index = 0;
    int parent = -1;
    int next = -1;
    int child = -1;
    Tolm::Vec2 pos;
    float rot = 0.0f;
    Tolm::Vec2 scale{1.0f, 1.0f};
    Tolm::Vec2 center;
    Tolm::Vec2 size;
    Tolm::Color color = Tolm::kColorWhite;
    Tolm::NameKey anime;  // a Frame bone's nested instance starts with it
    std::vector<SpriteFrameBoneEffect> effects;
    std::vector<SpriteFrameBoneSound> sounds;
    std::vector<SpriteFrameBoneText> texts;  // one per nested bone, later texts replacing earlier
};

enum SpriteFrameChannel : int {
    kSpriteFrameChannelPos = 0,
    kSpriteFrameChannelRot = 1,
    kSpriteFrameChannelScale = 2,
    kSpriteFrameChannelCenter = 3,
    kSpriteFrameChannelColor = 4,
    kSpriteFrameChannelAlpha = 5,
    kSpriteFrameChannelIndex = 6,
    kSpriteFrameChannelPiece = 7,
    kSpriteFrameChannelText = 8,
    kSpriteFrameChannelCount = 9,
};

enum SpriteFrameIntp : int {
    kSpriteFrameIntpFix = 0,
    kSpriteFrameIntpLerp = 1,
    kSpriteFrameIntpCurve = 2,
};

// One key; only the fields of its channel mean anything. What the player reads every frame
// comes first, so a key's hot part shares one or two cache lines.
struct SpriteFrameKey {
    int frame = 0;
    int intp = kSpriteFrameIntpLerp;
    Tolm::Vec2 vec;          // Pos, Scale, Center
    float rot = 0.0f;        // Rot: radians, not normalised
    float rotNormal = 0.0f;  //      the same in [0, 2pi]
    Tolm::Color color;       // Color
    int alpha = 0;           // Alpha
    // Toward the next key, filled in as the anime takes keys: the frames between the two as
    // the blend divides by them, and per colour byte (blue first) the next byte minus this one.
    float span = 0.0f;
    float colorStep[4] = {};
    int interval = 1;     // Index: frames per step, at least 1
    uint16_t index = 0;   //        base, 16 bits unsigned
    int8_t step = 0;      //        step, 8 bits signed
    bool loop = true;     // Rot: toward this key the short way round
    Tolm::NameKey piece;  // Piece
    std::string text;     // Text
};

enum SpriteFrameEventKind : int {
    kSpriteFrameEventEffect = 0,
    kSpriteFrameEventSound = 1,
    kSpriteFrameEventErase = 2,
    kSpriteFrameEventAnime = 3,
    kSpriteFrameEventNotify = 4,
};

struct SpriteFrameEvent {
    int kind = kSpriteFrameEventNotify;
    int frame = 0;
    SpriteFrameBoneEffect effect;  // Effect
    SpriteFrameBoneSound sound;    // Sound
    Tolm::NameKey name;            // Erase, Notify; Anime: Key
    Tolm::NameKey value;           // Anime: Value
};
