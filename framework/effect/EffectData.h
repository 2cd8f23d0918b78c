// The loaded records of an effect file: particle definitions, their kind data, emitters and mover data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/NameKey.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "framework/effect/EffectTimeKey.h"

// Numbers stored in files: never renumbered.
enum EffectDrawKind : int {
    EFFECT_DRAW_DUMMY = 0,
    EFFECT_DRAW_SPRITE = 1,
    EFFECT_DRAW_SPRITE_FRAME = 2,
    EFFECT_DRAW_LINE = 3,
    EFFECT_DRAW_MOVE_LINE = 4,
    EFFECT_DRAW_FONT = 5,
    EFFECT_DRAW_SOUND = 6,
    EFFECT_DRAW_EFFECT = 7,
    EFFECT_DRAW_FORCE = 8,
    EFFECT_DRAW_INTERFERE = 9,
};

enum EffectMoveKind : int {
    EFFECT_MOVE_DEFAULT = 0,
    EFFECT_MOVE_VELOCITY = 1,
    EFFECT_MOVE_FOLLOW = 2,
    EFFECT_MOVE_CIRCULAR = 3,
};

enum EffectDirType : int {
    EFFECT_DIR_ROT = 0,
    EFFECT_DIR_FIX = 1,
    EFFECT_DIR_FOLLOW = 2,
    EFFECT_DIR_CENTER = 3,
};

constexpr int kEffectVelDirRel = 0;
constexpr int kEffectVelDirFix = 1;
constexpr int kEffectLineCenter = 0;
constexpr int kEffectLineTip = 1;

// A value drawn uniformly in [centre - spread, centre + spread].
struct EffectRange {
    float centre = 0.0f;
    float spread = 0.0f;
};

struct EffectKindDef {
    virtual ~EffectKindDef() = default;
};

struct EffectSpriteDef : EffectKindDef {
    Tolm::NameKey piece;
    Tolm::Vec2 center;
    int index = 0;
};

struct EffectFrameDef : EffectKindDef {
    Tolm::NameKey file;
    Tolm::NameKey anime;
};

struct EffectMoveLineDef {
    int velDir = kEffectVelDirRel;
    EffectRange dir;
    EffectRange speed;
    Tolm::Vec2 moveRandom;
    float decel = 1.0f;
    float gravity = 0.0f;
    float force = 0.0f;
    EffectTimeKeyList keys[kEffectMoveLineTimeKeyChannels];
};

struct EffectLineDef : EffectKindDef {
    int type = kEffectLineCenter;
    Tolm::NameKey piece;
    float width = 0.0f;
    int num = 2;
    int divide = 1;
    int interval = 1;
    std::vector<Tolm::Color> colors;  // num entries
    std::vector<int> indices;         // num entries
    std::unique_ptr<EffectMoveLineDef> moveLine;
};

struct EffectFontDef : EffectKindDef {
    Tolm::NameKey font;
    std::string text;
    int align = 0;
};

struct EffectSoundDef : EffectKindDef {
    Tolm::NameKey sound;
    float vol = 1.0f;
    bool pan = false;
    bool noPause = false;
};

struct EffectChildDef : EffectKindDef {
    Tolm::NameKey effect;
};

struct EffectForceDef : EffectKindDef {
    float power = 0.0f;
    float range = 0.0f;
    float decay = 0.0f;
    float dir = 0.0f;  // radians: half-angle of the sector, 0 all round
};

struct EffectInterfereDef : EffectKindDef {
    Tolm::NameKey interfere;
    float length = 0.0f;
    float radius = 0.0f;
    int interval = 0;
};

struct EffectCollideDef {
    float radius = 0.0f;
    EffectRange flex;
    float dir = 0.0f;
    EffectRange rot;
    Tolm::NameKey interfere;
};

struct ParticleDef {
    int end = 0;
    int remain = 0;
    bool loop = false;
    int kind = EFFECT_DRAW_SPRITE;
    Tolm::Color color{0xFF000000u};
    int blend = 0;
    int phase = 0;
    int target = 1;
    std::unique_ptr<EffectKindDef> data;  // by kind; none for Dummy
    EffectTimeKeyList keys[kEffectTimeKeyChannels];
    std::unique_ptr<EffectCollideDef> collide;
    bool hasKeys = false;  // any channel holds a key

    // An endless particle lives until its instance stops and its remain runs out.
    bool IsEndless() const { return end == 0 || loop; }
    // The kind data as T, or null. The exact type is told by typeid, cheaper than the full cast every
    // particle's birth would otherwise pay.
    template <class T>
    const T* Data() const {
        const EffectKindDef* d = data.get();
        if (d != nullptr && typeid(*d) == typeid(T)) {
            return static_cast<const T*>(d);
        }
        return dynamic_cast<const T*>(d);
    }
};

// Mover data of an emitter; each mover kind reads its own fields.
struct EffectMoveData {
    int velDir = kEffectVelDirRel;
    Tolm::Vec2 pos;
    Tolm::Vec2 posRange;
    EffectRange dir;
    EffectRange dist;
    EffectRange speed;
    Tolm::Vec2 moveRandom;
    EffectRange rot;
    EffectRange rotSpeed;
    float rotRandom = 0.0f;
    float decel = 1.0f;
    float gravity = 0.0f;
    float force = 0.0f;
    EffectRange angle;
    EffectRange angleSpeed;
    Tolm::Vec2 axisScale{1.0f, 1.0f};
    Tolm::Vec2 axisScaleRange;
    EffectRange axisAngle;
};

struct AppearDef {
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t interval = 1;
    uint32_t num = 1;
    Tolm::NameKey name;
    Tolm::NameKey particle;
    int moveKind = EFFECT_MOVE_DEFAULT;
    int dirType = EFFECT_DIR_ROT;
    EffectMoveData move;
};
