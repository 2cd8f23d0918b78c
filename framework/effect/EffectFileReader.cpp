// The effect file reader: header, asset lists, particle definitions with their time keys, emitters.
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/data/Node.h"
#include "engine/data/ValueParsers.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/DrawNames.h"
#include "engine/math/Angle.h"
#include "engine/sprite/PieceContainer.h"
#include "engine/system/Log.h"
#include "framework/effect/EffectFile.h"
#include "framework/effect/Texts.h"

namespace {

using Tolm::Node;

// Inline child effects nest inside their element; deeper than this is a broken file.
constexpr int kMaxInlineDepth = 16;
// Bounds of what a file may ask of one emission and one line.
constexpr int kMaxEmitNum = 10000;
constexpr int kMinLinePoints = 2;
constexpr int kMaxLinePoints = 256;
constexpr int kMaxLineDivide = 32;

const char* const kChannelNames[kEffectTimeKeyChannels] = {
    "Color",    "Alpha", "Index", "UpdateEnable", "Vol",   "Rot",        "RotSpeed",  "Scale",
    "Velocity", "Speed", "Pos",   "Dist",         "Angle", "AngleSpeed", "AxisScale", "AxisAngle",
};

const char* Text(const Node& node, const char* name, const char* fallback = "") {
    const Tolm::NodeText* value = node.FindAttribute(name);
    return value != nullptr ? value->c_str() : fallback;
}
int Int(const Node& node, const char* name, const char* fallback = "") {
    return Tolm::StringToInt(Text(node, name, fallback));
}
float Float(const Node& node, const char* name, const char* fallback = "") {
    return Tolm::StringToFloat(Text(node, name, fallback));
}
bool Bool(const Node& node, const char* name, const char* fallback = "") {
    return Tolm::StringToBool(Text(node, name, fallback));
}
Tolm::NameKey Key(const Node& node, const char* name) {
    return Tolm::NameKey::FromString(Text(node, name));
}
Tolm::Vec2 Pair(const Node& node, const char* name, const char* fallback = "") {
    Tolm::Vec2 v;
    Tolm::ParseFloatPair(Text(node, name, fallback), &v.x, &v.y);
    return v;
}
float Degrees(const Node& node, const char* name) {
    return Float(node, name) * Tolm::kDegreeToRadian;
}
EffectRange Range(const Node& node, const char* name, bool degrees = false) {
    Tolm::Vec2 v = Pair(node, name);
    float f = degrees ? Tolm::kDegreeToRadian : 1.0f;
    return {v.x * f, v.y * f};
}
bool Is(const char* text, const char* name) {
    return strcasecmp(text, name) == 0;
}

// Truncated toward zero through a signed integer, so -1 becomes the largest frame.
uint32_t FrameOf(float f) {
    if (!(f == f)) {
        return 0;
    }
    int i = f >= 2147483648.0f ? INT_MAX : f <= -2147483648.0f ? INT_MIN : static_cast<int>(f);
    return static_cast<uint32_t>(i);
}

int ChannelOf(const char* name, int count) {
    for (int i = 0; i < count; ++i) {
        if (Is(name, kChannelNames[i])) {
            return i;
        }
    }
    return -1;
}

void ReadKeyHeader(const Node& node, EffectTimeKey* key) {
    key->frame = Int(node, "Frame");
    key->interpolation =
        Tolm::NameKey::FromString(Text(node, "Intp")) == Tolm::NameKey("Fix") ? kTimeKeyFix : kTimeKeyLerp;
}

void ReadColorParam(const Node& node, EFFECT_TIME_KEY_PARAM* p) {
    Tolm::Color c(Tolm::ParseColor(Text(node, "Color", "255,255,255,255")));
    p->bytes[0] = static_cast<uint8_t>(c.Red());
    p->bytes[1] = static_cast<uint8_t>(c.Green());
    p->bytes[2] = static_cast<uint8_t>(c.Blue());
    p->bytes[3] = static_cast<uint8_t>(c.Alpha());
}
void ReadAlphaParam(const Node& node, EFFECT_TIME_KEY_PARAM* p) {
    p->bytes[0] = static_cast<uint8_t>(std::clamp(Int(node, "Alpha"), 0, 255));
}
void ReadIndexParam(const Node& node, EFFECT_TIME_KEY_PARAM* p) {
    p->bytes[0] = static_cast<uint8_t>(static_cast<int8_t>(Int(node, "ID")));
    p->bytes[1] = static_cast<uint8_t>(static_cast<int8_t>(Int(node, "Index")));
}

void ReadParticleKeys(const Node& section, EffectTimeKeyList* lists) {
    for (const Node* child : section.Children()) {
        int ch = ChannelOf(child->Name().c_str(), kEffectTimeKeyChannels);
        if (ch < 0) {
            continue;
        }
        EffectTimeKey key;
        ReadKeyHeader(*child, &key);
        EFFECT_TIME_KEY_PARAM& p = key.param;
        const char* name = kChannelNames[ch];
        switch (ch) {
            case EFFECT_TIME_KEY_COLOR:
                ReadColorParam(*child, &p);
                break;
            case EFFECT_TIME_KEY_ALPHA:
                ReadAlphaParam(*child, &p);
                break;
            case EFFECT_TIME_KEY_INDEX:
                ReadIndexParam(*child, &p);
                break;
            case EFFECT_TIME_KEY_UPDATE_ENABLE:
                p.bytes[0] = Bool(*child, "Flag", "true") ? 1 : 0;
                break;
            case EFFECT_TIME_KEY_VOL:
                p.x = Float(*child, "Vol", "1.0");
                break;
            case EFFECT_TIME_KEY_SCALE:
            case EFFECT_TIME_KEY_AXIS_SCALE: {
                Tolm::Vec2 v = Pair(*child, name, "1,1");
                p.x = v.x;
                p.y = v.y;
                break;
            }
            case EFFECT_TIME_KEY_VELOCITY:
            case EFFECT_TIME_KEY_SPEED:
            case EFFECT_TIME_KEY_POS:
            case EFFECT_TIME_KEY_DIST: {
                Tolm::Vec2 v = Pair(*child, name);
                p.x = v.x;
                p.y = v.y;
                break;
            }
            default:  // the angle channels
                p.x = Degrees(*child, name);
                break;
        }
        lists[ch].push_back(key);
    }
}

// A moving line's own keys: the first five names, the last two read as pairs.
void ReadMoveLineKeys(const Node& block, EffectTimeKeyList* lists) {
    for (const Node* child : block.Children()) {
        int ch = ChannelOf(child->Name().c_str(), kEffectMoveLineTimeKeyChannels);
        if (ch < 0) {
            continue;
        }
        EffectTimeKey key;
        ReadKeyHeader(*child, &key);
        EFFECT_TIME_KEY_PARAM& p = key.param;
        if (ch == EFFECT_MOVE_LINE_TIME_KEY_COLOR) {
            ReadColorParam(*child, &p);
        } else if (ch == EFFECT_MOVE_LINE_TIME_KEY_ALPHA) {
            ReadAlphaParam(*child, &p);
        } else if (ch == EFFECT_MOVE_LINE_TIME_KEY_INDEX) {
            ReadIndexParam(*child, &p);
        } else {
            Tolm::Vec2 v = Pair(*child, kChannelNames[ch]);
            p.x = v.x;
            p.y = v.y;
        }
        lists[ch].push_back(key);
    }
}

// Points between two nodes are blended; a node outside the line is ignored.
void ReadLineNodes(const Node& element, EffectLineDef* line) {
    int colorPoint = -1;
    Tolm::Color colorFrom;
    int indexPoint = -1;
    int indexFrom = 0;
    for (const Node* child = element.FindChild("LineNode"); child != nullptr;
         child = element.FindChild("LineNode", child)) {
        int node = Int(*child, "Node");
        if (node < 0 || node >= line->num) {
            continue;
        }
        if (const Tolm::NodeText* text = child->FindAttribute("Color")) {
            Tolm::Color c(Tolm::ParseColor(text->c_str()));
            if (colorPoint < 0) {
                colorFrom = c;
            }
            for (int i = colorPoint + 1; i <= node; ++i) {
                float t = node == colorPoint
                              ? 0.0f
                              : static_cast<float>(i - colorPoint) / static_cast<float>(node - colorPoint);
                line->colors[i] = Tolm::LerpColor(colorFrom, c, t);
            }
            colorPoint = node;
            colorFrom = c;
        }
        if (const Tolm::NodeText* text = child->FindAttribute("Index")) {
            int a = Tolm::StringToInt(text->c_str());
            if (indexPoint < 0) {
                indexFrom = a;
            }
            for (int i = indexPoint + 1; i <= node; ++i) {
                float t = node == indexPoint
                              ? 0.0f
                              : static_cast<float>(i - indexPoint) / static_cast<float>(node - indexPoint);
                line->indices[i] =
                    static_cast<int>(static_cast<float>(indexFrom) + static_cast<float>(a - indexFrom) * t);
            }
            indexPoint = node;
            indexFrom = a;
        }
    }
}

}  // namespace

class EffectFileReader {
public:
    explicit EffectFileReader(EffectFile* file) : file_(file) {}

    void Read(const Node& root) {
        if (const Node* header = root.FindChild("Effect")) {
            file_->end_ = Int(*header, "End");
            file_->remain_ = Int(*header, "Remain");
            file_->loop_ = Bool(*header, "Loop");
            file_->loopFrame_ = Int(*header, "LoopFrame");
        }
        if (const Node* tex = root.FindChild("Tex")) {
            file_->assets_->LoadList(EffectAssetKind::Texture, *tex);
        }
        if (const Node* font = root.FindChild("Font")) {
            file_->assets_->LoadList(EffectAssetKind::Font, *font);
        }
        if (const Node* pieces = root.FindChild("Piece")) {
            file_->pieces_->Read(*pieces);
        }
        if (const Node* particles = root.FindChild("Particle")) {
            for (const Node* element : particles->Children()) {
                ReadParticle(*element);
            }
        }
        if (const Node* appear = root.FindChild("Appear")) {
            for (const Node* element : appear->Children()) {
                ReadAppear(*element);
            }
        }
    }

private:
    void ReadParticle(const Node& element) {
        Tolm::NameKey key = Key(element, "Name");
        if (key.IsZero()) {
            return;
        }
        auto def = std::make_unique<ParticleDef>();
        def->end = Int(element, "End");
        def->remain = Int(element, "Remain");
        def->loop = Bool(element, "Loop");
        def->color = Tolm::Color(Tolm::ParseColor(Text(element, "Color", "255,255,255,255")));
        def->blend = Tolm::ParseBlendMode(Text(element, "Blend"), Tolm::kBlendAlpha);
        def->phase = Int(element, "Phase");
        def->target = Tolm::ParseDrawPhase(Text(element, "Target"));
        const char* kind = element.Name().c_str();
        if (Is(kind, "Dummy")) {
            def->kind = EFFECT_DRAW_DUMMY;
        } else if (Is(kind, "Sprite")) {
            def->kind = EFFECT_DRAW_SPRITE;
            auto data = std::make_unique<EffectSpriteDef>();
            data->piece = Key(element, "Piece");
            data->center = Pair(element, "Center");
            data->index = Int(element, "Index");
            def->data = std::move(data);
        } else if (Is(kind, "Frame")) {
            def->kind = EFFECT_DRAW_SPRITE_FRAME;
            auto data = std::make_unique<EffectFrameDef>();
            data->file = file_->assets_->Add(EffectAssetKind::SpriteFrame, Text(element, "Path"));
            data->anime = Key(element, "Anime");
            def->data = std::move(data);
        } else if (Is(kind, "Line")) {
            def->kind = EFFECT_DRAW_LINE;
            def->data = ReadLine(element, &def->kind);
        } else if (Is(kind, "Font")) {
            def->kind = EFFECT_DRAW_FONT;
            auto data = std::make_unique<EffectFontDef>();
            data->text = Text(element, "Text");
            data->align = Tolm::ParseAlignment(Text(element, "Align"));
            if (const Tolm::NodeText* path = element.FindAttribute("Path")) {
                data->font = file_->assets_->Add(EffectAssetKind::Font, path->c_str());
            } else {
                data->font = Key(element, "Font");
            }
            def->data = std::move(data);
        } else if (Is(kind, "Sound")) {
            def->kind = EFFECT_DRAW_SOUND;
            auto data = std::make_unique<EffectSoundDef>();
            data->vol = Float(element, "Vol", "1.0");
            data->pan = Bool(element, "Pan", "false");
            data->noPause = Bool(element, "NoPause");
            data->sound = file_->assets_->Add(EffectAssetKind::Sound, Text(element, "Path"));
            def->data = std::move(data);
        } else if (Is(kind, "Effect")) {
            def->kind = EFFECT_DRAW_EFFECT;
            auto data = std::make_unique<EffectChildDef>();
            if (const Tolm::NodeText* path = element.FindAttribute("Path")) {
                data->effect = file_->assets_->Add(EffectAssetKind::Effect, path->c_str());
            } else {
                data->effect = key;
                ReadInlineChild(element, key);
            }
            def->data = std::move(data);
        } else if (Is(kind, "Force")) {
            def->kind = EFFECT_DRAW_FORCE;
            auto data = std::make_unique<EffectForceDef>();
            data->power = Float(element, "Power");
            data->range = Float(element, "Range");
            data->decay = Float(element, "Decay");
            data->dir = Degrees(element, "Dir");
            def->data = std::move(data);
        } else if (Is(kind, "Interfere")) {
            def->kind = EFFECT_DRAW_INTERFERE;
            auto data = std::make_unique<EffectInterfereDef>();
            data->interfere = Key(element, "Interfere");
            data->length = Float(element, "Length");
            data->radius = Float(element, "Radius");
            data->interval = Int(element, "Interval");
            def->data = std::move(data);
        }
        // Any other element name stays a sprite without sprite data: it shows nothing.
        if (const Node* keys = element.FindChild("TimeKey")) {
            ReadParticleKeys(*keys, def->keys);
        }
        if (const Node* collide = element.FindChild("Collide")) {
            auto data = std::make_unique<EffectCollideDef>();
            data->radius = Float(*collide, "Radius");
            Tolm::Vec2 flex = Pair(*collide, "Flex");
            data->flex = {flex.x, flex.y};
            data->dir = Degrees(*collide, "Dir");
            data->rot = Range(*collide, "Rot", true);
            data->interfere = Key(*collide, "Interfere");
            def->collide = std::move(data);
        }
        for (const EffectTimeKeyList& list : def->keys) {
            def->hasKeys = def->hasKeys || !list.empty();
        }
        if (file_->particles_.Find(key) == nullptr) {
            file_->particles_.emplace(key, std::move(def));
        }
    }

    std::unique_ptr<EffectLineDef> ReadLine(const Node& element, int* kind) {
        auto line = std::make_unique<EffectLineDef>();
        line->type = Is(Text(element, "Type"), "TIP") ? kEffectLineTip : kEffectLineCenter;
        line->piece = Key(element, "Piece");
        int num = Int(element, "Num");
        if (num < kMinLinePoints || num > kMaxLinePoints) {
            Tolm::WriteLog(effecttext::BadLinePoints, file_->path_.c_str(), num);
            num = std::clamp(num, kMinLinePoints, kMaxLinePoints);
        }
        line->num = num;
        line->divide = std::clamp(Int(element, "Divide"), 1, kMaxLineDivide);
        line->width = Float(element, "Width");
        line->interval = std::max(1, Int(element, "Interval"));
        line->colors.assign(num, Tolm::kColorWhite);
        line->indices.assign(num, Int(element, "Index"));
        ReadLineNodes(element, line.get());
        if (const Node* block = element.FindChild("MoveLine")) {
            *kind = EFFECT_DRAW_MOVE_LINE;
            auto move = std::make_unique<EffectMoveLineDef>();
            move->dir = Range(*block, "Dir", true);
            move->speed = Range(*block, "Speed");
            move->moveRandom = Pair(*block, "MoveRandom");
            move->velDir = Is(Text(*block, "VelDir"), "Fix") ? kEffectVelDirFix : kEffectVelDirRel;
            move->decel = Float(*block, "Decel", "1");
            move->gravity = Float(*block, "Gravity");
            move->force = Float(*block, "Force");
            ReadMoveLineKeys(*block, move->keys);
            line->moveLine = std::move(move);
        }
        return line;
    }

    void ReadInlineChild(const Node& element, const Tolm::NameKey& key) {
        if (file_->children_.Find(key) != nullptr) {
            return;
        }
        if (file_->depth_ + 1 > kMaxInlineDepth) {
            Tolm::WriteLog(effecttext::NestTooDeep, file_->path_.c_str());
            return;
        }
        auto child = std::make_unique<EffectFile>(file_);
        child->Read(element);
        file_->children_.emplace(key, std::move(child));
    }

    void ReadAppear(const Node& element) {
        AppearDef appear;
        appear.name = Key(element, "Name");
        appear.particle = Key(element, "Particle");
        appear.interval = static_cast<uint32_t>(std::max(1, Int(element, "Interval", "1")));
        int num = Int(element, "Num", "1");
        if (num < 0 || num > kMaxEmitNum) {
            Tolm::WriteLog(effecttext::BadEmitterNum, file_->path_.c_str(), num);
            num = num < 0 ? 1 : kMaxEmitNum;
        }
        appear.num = static_cast<uint32_t>(std::max(1, num));
        Tolm::Vec2 frames = Pair(element, "Frame");
        appear.start = FrameOf(frames.x);
        appear.end = FrameOf(frames.y);
        if (!(appear.end > appear.start)) {
            appear.end = appear.start;
        }
        const char* dirType = Text(element, "DirType");
        appear.dirType = Is(dirType, "FIX")      ? EFFECT_DIR_FIX
                         : Is(dirType, "FOLLOW") ? EFFECT_DIR_FOLLOW
                         : Is(dirType, "CENTER") ? EFFECT_DIR_CENTER
                                                 : EFFECT_DIR_ROT;
        EffectMoveData& m = appear.move;
        if (const Node* v = element.FindChild("Velocity")) {
            appear.moveKind = EFFECT_MOVE_VELOCITY;
            m.pos = Pair(*v, "Pos");
            m.posRange = Pair(*v, "PosRange");
            m.dir = Range(*v, "Dir", true);
            m.dist = Range(*v, "Dist");
            m.speed = Range(*v, "Speed");
            m.moveRandom = Pair(*v, "MoveRandom");
            m.rot = Range(*v, "Rot", true);
            m.rotSpeed = Range(*v, "RotSpeed", true);
            m.velDir = Is(Text(*v, "VelDir"), "Fix") ? kEffectVelDirFix : kEffectVelDirRel;
            m.rotRandom = Degrees(*v, "RotRandom");
            m.decel = Float(*v, "Decel", "1");
            m.gravity = Float(*v, "Gravity");
            m.force = Float(*v, "Force");
        } else if (const Node* f = element.FindChild("Follow")) {
            appear.moveKind = EFFECT_MOVE_FOLLOW;
            m.pos = Pair(*f, "Pos");
            m.posRange = Pair(*f, "PosRange");
            m.moveRandom = Pair(*f, "MoveRandom");
            m.rot = Range(*f, "Rot", true);
            m.rotSpeed = Range(*f, "RotSpeed", true);
        } else if (const Node* c = element.FindChild("Circular")) {
            appear.moveKind = EFFECT_MOVE_CIRCULAR;
            m.dist = Range(*c, "Dist");
            m.rot = Range(*c, "Rot", true);
            m.rotSpeed = Range(*c, "RotSpeed", true);
            m.angle = Range(*c, "Angle", true);
            m.angleSpeed = Range(*c, "AngleSpeed", true);
            m.axisScale = Pair(*c, "AxisScale", "1,1");
            m.axisScaleRange = Pair(*c, "AxisScaleRange");
            m.axisAngle = Range(*c, "AxisAngle", true);
        }
        file_->emitters_.push_back(appear);
    }

    EffectFile* file_;
};

void EffectFile::Read(const Tolm::Node& root) {
    EffectFileReader(this).Read(root);
}
