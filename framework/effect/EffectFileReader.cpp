// The effect file reader: header, asset lists, particle definitions with their time keys, emitters.
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/graphics/DrawItem.h"
#include "engine/graphics/DrawNames.h"
#include "engine/math/Angle.h"
#include "engine/math/Numbers.h"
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

// A name's position is its channel number and picks the list its keys go to, so the order has to
// match the channel constants. For the pair and angle channels the same text is also the
// attribute's name. A moving line uses only the start of the table, so a new name must not be put
// among the first ones.
const char* const kChannelNames[kEffectTimeKeyChannels] = {
    "Color",    "Alpha", "Index", "UpdateEnable", "Vol",   "Rot",        "RotSpeed",  "Scale",
    "Velocity", "Speed", "Pos",   "Dist",         "Angle", "AngleSpeed", "AxisScale", "AxisAngle",
};

// A pair as a range, in radians when the file gives degrees.
EffectRange Range(const Node& node, const char* name, bool degrees = false) {
    Tolm::Vec2 v = Tolm::AttrPair(&node, name);
    // With degrees set, the pair (0, 90) comes back as 0 to about 1.57; without it the numbers
    // pass through unchanged.
    float f = degrees ? Tolm::kDegreeToRadian : 1.0f;
    return {v.x * f, v.y * f};
}
bool Is(const char* text, const char* name) {
    // Case does not matter, so "TIP" and "tip" are the same. Both texts must be non-null.
    return strcasecmp(text, name) == 0;
}

// Truncated toward zero through a signed integer, so -1 becomes the largest frame.
uint32_t FrameOf(float f) {
    return static_cast<uint32_t>(Tolm::TruncToInt(f));
}

// count cuts the search short, so a moving line does not pick up channels it has no list for. An
// unknown name gives -1, which both callers skip.
int ChannelOf(const char* name, int count) {
    for (int i = 0; i < count; ++i) {
        if (Is(name, kChannelNames[i])) {
            return i;
        }
    }
    return -1;
}

void ReadKeyHeader(const Node& node, EffectTimeKey* key) {
    key->frame = Tolm::AttrInt(&node, "Frame");
    // Only Fix holds a value; whatever does not match it is blended.
    key->interpolation = Tolm::AttrKey(&node, "Intp") == Tolm::NameKey("Fix") ? kTimeKeyFix : kTimeKeyLerp;
}

void ReadColorParam(const Node& node, EFFECT_TIME_KEY_PARAM* p) {
    Tolm::Color c = Tolm::AttrColor(&node, "Color", Tolm::kColorWhite);
    // Stored as red, green, blue, alpha, whatever the packing of Color is; code that applies the
    // key must read the bytes in this order.
    p->bytes[0] = static_cast<uint8_t>(c.Red());
    p->bytes[1] = static_cast<uint8_t>(c.Green());
    p->bytes[2] = static_cast<uint8_t>(c.Blue());
    p->bytes[3] = static_cast<uint8_t>(c.Alpha());
}
void ReadAlphaParam(const Node& node, EFFECT_TIME_KEY_PARAM* p) {
    // Clamped before the cast, since a byte would wrap: 300 becomes 255 and not 44.
    p->bytes[0] = static_cast<uint8_t>(Tolm::AttrIntClamped(&node, "Alpha", 0, 255));
}
void ReadIndexParam(const Node& node, EFFECT_TIME_KEY_PARAM* p) {
    // Both numbers go through a signed byte, the type SetIndex takes. -1 is stored as 255 and
    // reads back as -1, while 200 is out of range and reads back as -56.
    p->bytes[0] = static_cast<uint8_t>(static_cast<int8_t>(Tolm::AttrInt(&node, "ID")));
    p->bytes[1] = static_cast<uint8_t>(static_cast<int8_t>(Tolm::AttrInt(&node, "Index")));
}

void ReadParticleKeys(const Node& section, EffectTimeKeyList* lists) {
    for (const Node* child : section.Children()) {
        int ch = ChannelOf(child->Name().c_str(), kEffectTimeKeyChannels);
        if (ch < 0) {
            // Elements that are no channel are skipped, so one odd name does not cost the rest of
            // the section.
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
                // A key that leaves out Flag switches updating on.
                p.bytes[0] = Tolm::AttrBool(child, "Flag", true) ? 1 : 0;
                break;
            case EFFECT_TIME_KEY_VOL:
                p.x = Tolm::AttrFloat(child, "Vol", 1.0f);
                break;
            case EFFECT_TIME_KEY_SCALE:
            case EFFECT_TIME_KEY_AXIS_SCALE: {
                // A missing scale counts as 1 on both axes, so the picture keeps its size instead
                // of collapsing to nothing.
                Tolm::Vec2 v = Tolm::AttrPair(child, name, Tolm::Vec2{1.0f, 1.0f});
                p.x = v.x;
                p.y = v.y;
                break;
            }
            case EFFECT_TIME_KEY_VELOCITY:
            case EFFECT_TIME_KEY_SPEED:
            case EFFECT_TIME_KEY_POS:
            case EFFECT_TIME_KEY_DIST: {
                Tolm::Vec2 v = Tolm::AttrPair(child, name);
                p.x = v.x;
                p.y = v.y;
                break;
            }
            default:  // the angle channels
                // Rot, RotSpeed, Angle, AngleSpeed and AxisAngle end up here. A channel added
                // without a case of its own would be read as an angle too.
                p.x = Tolm::AttrAngle(child, name);
                break;
        }
        // The key is copied here, so its parameters must be filled in before. Keys of one channel
        // keep the file's order; frames are not compared.
        lists[ch].push_back(key);
    }
}

// A moving line's own keys: the first five names, the last two read as pairs.
void ReadMoveLineKeys(const Node& block, EffectTimeKeyList* lists) {
    // The keys are direct children of the MoveLine element, beside its attributes, with no TimeKey
    // element around them as a particle has.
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
            Tolm::Vec2 v = Tolm::AttrPair(child, kChannelNames[ch]);
            p.x = v.x;
            p.y = v.y;
        }
        lists[ch].push_back(key);
    }
}

// Points between two nodes are blended; a node outside the line is ignored.
void ReadLineNodes(const Node& element, EffectLineDef* line) {
    // Colours and indices run independently: each remembers the last node that set it, with -1 for
    // none yet. A node with only a colour leaves the index run where it was.
    int colorPoint = -1;
    Tolm::Color colorFrom;
    int indexPoint = -1;
    int indexFrom = 0;
    for (const Node* child = element.FindChild("LineNode"); child != nullptr;
         child = element.FindChild("LineNode", child)) {
        int node = Tolm::AttrInt(child, "Node");
        // The caller has already clamped num and sized both arrays to it, so this test is what
        // keeps the writes below inside them.
        if (node < 0 || node >= line->num) {
            continue;
        }
        if (Tolm::Color c; Tolm::ReadAttr(child, "Color", &c)) {
            if (colorPoint < 0) {
                // Before the first coloured node there is nothing to blend from, so the blend
                // starts at the same colour and all points up to the node get it flat.
                colorFrom = c;
            }
            // With red at node 2 and blue at node 6, the first pass makes points 0 to 2 red. The
            // second fills points 3 to 6 with t of 0.25, 0.5, 0.75 and 1, so point 6 is exactly
            // blue. Points after the last node keep the colour they were assigned before.
            for (int i = colorPoint + 1; i <= node; ++i) {
                float t = node == colorPoint
                              ? 0.0f
                              : static_cast<float>(i - colorPoint) / static_cast<float>(node - colorPoint);
                line->colors[i] = Tolm::LerpColor(colorFrom, c, t);
            }
            // A node that does not lie past the previous one writes no point, yet it becomes the
            // start of the next blend.
            colorPoint = node;
            colorFrom = c;
        }
        // The same walk as for the colours, with its own last node.
        if (int a = 0; Tolm::ReadAttr(child, "Index", &a)) {
            if (indexPoint < 0) {
                indexFrom = a;
            }
            for (int i = indexPoint + 1; i <= node; ++i) {
                float t = node == indexPoint
                              ? 0.0f
                              : static_cast<float>(i - indexPoint) / static_cast<float>(node - indexPoint);
                // Wide apart indices must neither overflow the step nor the cast back.
                line->indices[i] = Tolm::TruncToInt(static_cast<float>(indexFrom) +
                                                    static_cast<float>(static_cast<int64_t>(a) - indexFrom) * t);
            }
            indexPoint = node;
            indexFrom = a;
        }
    }
}

}  // namespace

// Fills the private fields of one EffectFile, as its friend. It lives for a single Read call, and
// an inline child gets a reader of its own through EffectFile::Read.
class EffectFileReader {
public:
    explicit EffectFileReader(EffectFile* file) : file_(file) {}

    void Read(const Node& root) {
        // The root is either a file's root or the element of an inline child, so a child carries
        // its own Effect header inside its element. A section that is missing leaves the file's
        // fields as they were.
        if (const Node* header = root.FindChild("Effect")) {
            file_->end_ = Tolm::AttrInt(header, "End");
            file_->remain_ = Tolm::AttrInt(header, "Remain");
            file_->loop_ = Tolm::AttrBool(header, "Loop");
            file_->loopFrame_ = Tolm::AttrInt(header, "LoopFrame");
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
            // Particles are read before emitters, but emitters keep only names at this point; the
            // names are matched to definitions when Read has finished.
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
        Tolm::NameKey key = Tolm::AttrKey(&element, "Name");
        if (key.IsZero()) {
            // Emitters find a particle by its name alone, so one without a name could not be used.
            return;
        }
        auto def = std::make_unique<ParticleDef>();
        def->end = Tolm::AttrInt(&element, "End");
        def->remain = Tolm::AttrInt(&element, "Remain");
        def->loop = Tolm::AttrBool(&element, "Loop");
        def->color = Tolm::AttrColor(&element, "Color", Tolm::kColorWhite);
        def->blend = Tolm::ParseBlendMode(Tolm::AttrText(&element, "Blend"), Tolm::kBlendAlpha);
        def->phase = Tolm::AttrInt(&element, "Phase");
        def->target = Tolm::ParseDrawPhase(Tolm::AttrText(&element, "Target"));
        const char* kind = element.Name().c_str();
        if (Is(kind, "Dummy")) {
            def->kind = EFFECT_DRAW_DUMMY;
        } else if (Is(kind, "Sprite")) {
            def->kind = EFFECT_DRAW_SPRITE;
            auto data = std::make_unique<EffectSpriteDef>();
            data->piece = Tolm::AttrKey(&element, "Piece");
            data->center = Tolm::AttrPair(&element, "Center");
            data->index = Tolm::AttrInt(&element, "Index");
            def->data = std::move(data);
        } else if (Is(kind, "Frame")) {
            def->kind = EFFECT_DRAW_SPRITE_FRAME;
            auto data = std::make_unique<EffectFrameDef>();
            // Add turns the path into a key, and only the key is kept. The file itself is looked
            // up when the draw object is created.
            data->file = file_->assets_->Add(EffectAssetKind::SpriteFrame, Tolm::AttrText(&element, "Path"));
            data->anime = Tolm::AttrKey(&element, "Anime");
            def->data = std::move(data);
        } else if (Is(kind, "Line")) {
            def->kind = EFFECT_DRAW_LINE;
            // ReadLine gets the address of the kind because a MoveLine element inside turns the
            // plain line into a moving one.
            def->data = ReadLine(element, &def->kind);
        } else if (Is(kind, "Font")) {
            def->kind = EFFECT_DRAW_FONT;
            auto data = std::make_unique<EffectFontDef>();
            data->text = Tolm::AttrText(&element, "Text");
            data->align = Tolm::ParseAlignment(Tolm::AttrText(&element, "Align"));
            // A Path loads the font on the spot and wins over Font, which only names one expected
            // from a font list of this file or of a parent.
            if (const Tolm::NodeText* path = Tolm::FindAttr(&element, "Path")) {
                data->font = file_->assets_->Add(EffectAssetKind::Font, path->c_str());
            } else {
                data->font = Tolm::AttrKey(&element, "Font");
            }
            def->data = std::move(data);
        } else if (Is(kind, "Sound")) {
            def->kind = EFFECT_DRAW_SOUND;
            auto data = std::make_unique<EffectSoundDef>();
            data->vol = Tolm::AttrFloat(&element, "Vol", 1.0f);
            data->pan = Tolm::AttrBool(&element, "Pan");
            data->noPause = Tolm::AttrBool(&element, "NoPause");
            data->sound = file_->assets_->Add(EffectAssetKind::Sound, Tolm::AttrText(&element, "Path"));
            def->data = std::move(data);
        } else if (Is(kind, "Effect")) {
            def->kind = EFFECT_DRAW_EFFECT;
            auto data = std::make_unique<EffectChildDef>();
            if (const Tolm::NodeText* path = Tolm::FindAttr(&element, "Path")) {
                data->effect = file_->assets_->Add(EffectAssetKind::Effect, path->c_str());
            } else {
                // Without a Path the element is itself the child effect, stored under the
                // particle's own name. The same key therefore finds the particle in one map and
                // the effect in the other.
                data->effect = key;
                ReadInlineChild(element, key);
            }
            def->data = std::move(data);
        } else if (Is(kind, "Force")) {
            def->kind = EFFECT_DRAW_FORCE;
            auto data = std::make_unique<EffectForceDef>();
            data->power = Tolm::AttrFloat(&element, "Power");
            data->range = Tolm::AttrFloat(&element, "Range");
            data->decay = Tolm::AttrFloat(&element, "Decay");
            data->dir = Tolm::AttrAngle(&element, "Dir");
            def->data = std::move(data);
        } else if (Is(kind, "Interfere")) {
            def->kind = EFFECT_DRAW_INTERFERE;
            auto data = std::make_unique<EffectInterfereDef>();
            data->interfere = Tolm::AttrKey(&element, "Interfere");
            data->length = Tolm::AttrFloat(&element, "Length");
            data->radius = Tolm::AttrFloat(&element, "Radius");
            data->interval = Tolm::AttrInt(&element, "Interval");
            def->data = std::move(data);
        }
        // Any other element name stays a sprite without sprite data: it shows nothing.
        if (const Node* keys = element.FindChild("TimeKey")) {
            // Each channel has its own list in the definition; a channel without keys leaves its
            // list empty.
            ReadParticleKeys(*keys, def->keys);
        }
        if (const Node* collide = element.FindChild("Collide")) {
            auto data = std::make_unique<EffectCollideDef>();
            data->radius = Tolm::AttrFloat(collide, "Radius");
            Tolm::Vec2 flex = Tolm::AttrPair(collide, "Flex");
            data->flex = {flex.x, flex.y};
            data->dir = Tolm::AttrAngle(collide, "Dir");
            data->rot = Range(*collide, "Rot", true);
            data->interfere = Tolm::AttrKey(collide, "Interfere");
            def->collide = std::move(data);
        }
        for (const EffectTimeKeyList& list : def->keys) {
            // One flag for all channels, so a particle without keys can be told without looking
            // through the lists.
            def->hasKeys = def->hasKeys || !list.empty();
        }
        // The first definition of a name wins. A later one has still been read in full by now, so
        // the assets it names were added even though the definition is dropped.
        if (file_->particles_.Find(key) == nullptr) {
            file_->particles_.emplace(key, std::move(def));
        }
    }

    std::unique_ptr<EffectLineDef> ReadLine(const Node& element, int* kind) {
        auto line = std::make_unique<EffectLineDef>();
        // Any type other than TIP counts as a centred line.
        line->type = Is(Tolm::AttrText(&element, "Type"), "TIP") ? kEffectLineTip : kEffectLineCenter;
        line->piece = Tolm::AttrKey(&element, "Piece");
        int num = Tolm::AttrInt(&element, "Num");
        // A count out of bounds is logged and pulled in, not refused: 1 becomes 2, and 1000
        // becomes 256.
        if (num < kMinLinePoints || num > kMaxLinePoints) {
            Tolm::WriteLog(effecttext::BadLinePoints, file_->path_.c_str(), num);
            num = std::clamp(num, kMinLinePoints, kMaxLinePoints);
        }
        line->num = num;
        line->divide = Tolm::AttrIntClamped(&element, "Divide", 1, kMaxLineDivide);
        line->width = Tolm::AttrFloat(&element, "Width");
        // At least 1, as a trail step every 0 frames has no meaning.
        line->interval = Tolm::AttrIntClamped(&element, "Interval", 1, INT_MAX);
        // Both arrays must have their full size before ReadLineNodes, which writes by index.
        // Points that no node covers keep white and the element's own Index.
        line->colors.assign(num, Tolm::kColorWhite);
        line->indices.assign(num, Tolm::AttrInt(&element, "Index"));
        ReadLineNodes(element, line.get());
        if (const Node* block = element.FindChild("MoveLine")) {
            *kind = EFFECT_DRAW_MOVE_LINE;
            auto move = std::make_unique<EffectMoveLineDef>();
            // Only the direction is converted from degrees; the speed stays as written.
            move->dir = Range(*block, "Dir", true);
            move->speed = Range(*block, "Speed");
            move->moveRandom = Tolm::AttrPair(block, "MoveRandom");
            move->velDir = Is(Tolm::AttrText(block, "VelDir"), "Fix") ? kEffectVelDirFix : kEffectVelDirRel;
            move->decel = Tolm::AttrFloat(block, "Decel", 1.0f);
            move->gravity = Tolm::AttrFloat(block, "Gravity");
            move->force = Tolm::AttrFloat(block, "Force");
            ReadMoveLineKeys(*block, move->keys);
            line->moveLine = std::move(move);
        }
        return line;
    }

    void ReadInlineChild(const Node& element, const Tolm::NameKey& key) {
        // The first inline effect of a name stays, matching the rule for particles.
        if (file_->children_.Find(key) != nullptr) {
            return;
        }
        // A file at depth 16 may not hold another child, so the chain ends there. The limit also
        // bounds the recursion of the reader, which goes one round deeper for each level.
        if (file_->depth_ + 1 > kMaxInlineDepth) {
            Tolm::WriteLog(effecttext::NestTooDeep, file_->path_.c_str());
            return;
        }
        // Passing the file as parent gives the child its asset source, path and depth, and lets
        // its look-ups climb here.
        auto child = std::make_unique<EffectFile>(file_);
        // This runs the whole reader again on the element. The child's first search for its
        // emitters' particles happens at the end of it, while this file is still half read, and is
        // repeated later from here.
        child->Read(element);
        file_->children_.emplace(key, std::move(child));
    }

    void ReadAppear(const Node& element) {
        AppearDef appear;
        appear.name = Tolm::AttrKey(&element, "Name");
        appear.particle = Tolm::AttrKey(&element, "Particle");
        appear.interval = static_cast<uint32_t>(Tolm::AttrIntClamped(&element, "Interval", 1, INT_MAX));
        int num = Tolm::AttrInt(&element, "Num", 1);
        // 0 passes this test without a log line and is raised to 1 below. -5 is logged and becomes
        // 1, and 20000 is logged and becomes 10000.
        if (num < 0 || num > kMaxEmitNum) {
            Tolm::WriteLog(effecttext::BadEmitterNum, file_->path_.c_str(), num);
            num = num < 0 ? 1 : kMaxEmitNum;
        }
        appear.num = static_cast<uint32_t>(std::max(1, num));
        Tolm::Vec2 frames = Tolm::AttrPair(&element, "Frame");
        // A pair of (10, -1) starts at frame 10 and ends at 4294967295, which in practice is no
        // end at all.
        appear.start = FrameOf(frames.x);
        appear.end = FrameOf(frames.y);
        // An end that does not lie past the start leaves a single frame: (30, 10) becomes 30 to
        // 30.
        if (!(appear.end > appear.start)) {
            appear.end = appear.start;
        }
        const char* dirType = Tolm::AttrText(&element, "DirType");
        // Whatever is none of the three names turns with the ROT type, a misspelt one included.
        appear.dirType = Is(dirType, "FIX")      ? EFFECT_DIR_FIX
                         : Is(dirType, "FOLLOW") ? EFFECT_DIR_FOLLOW
                         : Is(dirType, "CENTER") ? EFFECT_DIR_CENTER
                                                 : EFFECT_DIR_ROT;
        EffectMoveData& m = appear.move;
        // One movement per emitter: Velocity is looked for first, then Follow, then Circular, and
        // further ones are ignored. With none of them the movement kind and data keep their
        // initial values, as do the fields that the chosen branch does not read.
        if (const Node* v = element.FindChild("Velocity")) {
            appear.moveKind = EFFECT_MOVE_VELOCITY;
            m.pos = Tolm::AttrPair(v, "Pos");
            m.posRange = Tolm::AttrPair(v, "PosRange");
            // Directions, rotations and their speeds are turned into radians, while distances and
            // linear speeds are taken as they stand.
            m.dir = Range(*v, "Dir", true);
            m.dist = Range(*v, "Dist");
            m.speed = Range(*v, "Speed");
            m.moveRandom = Tolm::AttrPair(v, "MoveRandom");
            m.rot = Range(*v, "Rot", true);
            m.rotSpeed = Range(*v, "RotSpeed", true);
            m.velDir = Is(Tolm::AttrText(v, "VelDir"), "Fix") ? kEffectVelDirFix : kEffectVelDirRel;
            m.rotRandom = Tolm::AttrAngle(v, "RotRandom");
            m.decel = Tolm::AttrFloat(v, "Decel", 1.0f);
            m.gravity = Tolm::AttrFloat(v, "Gravity");
            m.force = Tolm::AttrFloat(v, "Force");
        } else if (const Node* f = element.FindChild("Follow")) {
            appear.moveKind = EFFECT_MOVE_FOLLOW;
            m.pos = Tolm::AttrPair(f, "Pos");
            m.posRange = Tolm::AttrPair(f, "PosRange");
            m.moveRandom = Tolm::AttrPair(f, "MoveRandom");
            m.rot = Range(*f, "Rot", true);
            m.rotSpeed = Range(*f, "RotSpeed", true);
        } else if (const Node* c = element.FindChild("Circular")) {
            appear.moveKind = EFFECT_MOVE_CIRCULAR;
            m.dist = Range(*c, "Dist");
            m.rot = Range(*c, "Rot", true);
            m.rotSpeed = Range(*c, "RotSpeed", true);
            m.angle = Range(*c, "Angle", true);
            m.angleSpeed = Range(*c, "AngleSpeed", true);
            // Left out, the axis scale is 1 on both axes; zero would flatten the path to a point.
            m.axisScale = Tolm::AttrPair(c, "AxisScale", Tolm::Vec2{1.0f, 1.0f});
            m.axisScaleRange = Tolm::AttrPair(c, "AxisScaleRange");
            m.axisAngle = Range(*c, "AxisAngle", true);
        }
        // The largest end over the emitters read so far: ends of 30 and 90 give 90. One endless
        // emitter raises it to the largest frame.
        file_->lastEmitFrame_ = std::max(file_->lastEmitFrame_, appear.end);
        // The order in the file becomes the index that GetAppear and GetEmitterParticle share, so
        // emitters must not be reordered afterwards without searching the particles again.
        file_->emitters_.push_back(appear);
    }

    // Borrowed from the caller, and not owned.
    EffectFile* file_;
};

void EffectFile::Read(const Tolm::Node& root) {
    // Reading adds to what the file already holds: emitters are appended, and a particle or inline
    // child whose name is already there is kept.
    EffectFileReader(this).Read(root);
    // Once the whole file is in: a child's emitter may name a particle its parent reads after it.
    FindEmitterParticles();
}
