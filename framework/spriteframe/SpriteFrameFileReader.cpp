// Reading a sprite-frame node file: its sections, bones, animes and collide entries.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/ShiftJis.h"
#include "engine/data/Node.h"
#include "engine/data/ValueParsers.h"
#include "engine/graphics/DrawNames.h"
#include "engine/math/Angle.h"
#include "engine/sprite/PieceContainer.h"
#include "engine/system/Log.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "framework/spriteframe/Texts.h"

using Tolm::NameKey;
using Tolm::Node;

namespace {

bool IsNamed(const Node& node, const char* name) {
    return Tolm::SjisEqualsNoCase(node.Name().c_str(), name);
}

// The value of the attribute, or fallback when absent.
const char* Text(const Node& node, const char* name, const char* fallback = "") {
    const Tolm::NodeText* value = node.FindAttribute(name);
    return value != nullptr ? value->c_str() : fallback;
}

bool Has(const Node& node, const char* name) {
    return node.FindAttribute(name) != nullptr;
}

int Int(const Node& node, const char* name, const char* fallback = "") {
    return Tolm::StringToInt(Text(node, name, fallback));
}

float Float(const Node& node, const char* name, const char* fallback = "") {
    return Tolm::StringToFloat(Text(node, name, fallback));
}

bool Bool(const Node& node, const char* name) {
    return Tolm::StringToBool(Text(node, name));
}

Tolm::Vec2 Pair(const Node& node, const char* name, const char* fallback = "") {
    Tolm::Vec2 v;
    Tolm::ParseFloatPair(Text(node, name, fallback), &v.x, &v.y);
    return v;
}

Tolm::Color ColorOf(const Node& node, const char* name, const char* fallback) {
    return Tolm::Color(Tolm::ParseColor(Text(node, name, fallback)));
}

NameKey Key(const Node& node, const char* name) {
    return NameKey::FromString(Text(node, name));
}

float Degrees(float degrees) {
    return degrees * Tolm::kDegreeToRadian;
}

float Whole(float v) {
    return std::trunc(v);
}

constexpr int kMaxRingPoints = 1024;
constexpr int kMaxRingDivide = 63;

constexpr const char* kChannelNames[kSpriteFrameChannelCount] = {"Pos",   "Rot",   "Scale", "Center", "Color",
                                                                 "Alpha", "Index", "Piece", "Text"};
constexpr const char* kEventNames[] = {"Effect", "Sound", "Erase", "Anime", "Notify"};
constexpr const char* kCollideNames[] = {"Empty", "Point", "Line", "Rect"};

template <size_t N>
int IndexOfName(const Node& node, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (IsNamed(node, names[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ParseIntp(const char* text) {
    NameKey key(text);
    if (key == NameKey("Fix")) {
        return kSpriteFrameIntpFix;
    }
    if (key == NameKey("Curve")) {
        return kSpriteFrameIntpCurve;
    }
    return kSpriteFrameIntpLerp;
}

// Files being read now, outermost first: a nested file of one of these keys would never end.
std::vector<NameKey>& LoadingFiles() {
    static std::vector<NameKey> loading;
    return loading;
}

}  // namespace

class SpriteFrameFileReader {
public:
    SpriteFrameFileReader(SpriteFrameFile& file, const char* path, SpriteFrameAssets& assets)
        : file_(file), path_(path), assets_(assets) {}

    void Read(const Node& root);

private:
    void ReadFrame(const Node& section);
    void ReadTextures(const Node& section);
    void ReadPaths(const Node& section, SpriteFrameAssetMap& map);
    int ReadBones(const Node& parentNode, int parent);
    void ReadBone(const Node& node, SpriteFrameBoneData& bone);
    NameKey AddNestedFile(const char* path);
    SpriteFrameBoneEffect ReadEffect(const Node& node);
    SpriteFrameBoneSound ReadSound(const Node& node);
    void ReadAnimes(const Node& section, const Node* refs);
    void ReadTrackChild(SpriteFrameAnime& anime, int bone, const Node& child, int frameOffset);
    void ReadCollides(const Node& section);

    SpriteFrameFile& file_;
    const char* path_;
    SpriteFrameAssets& assets_;
};

void SpriteFrameFileReader::Read(const Node& root) {
    // Bones name fonts, pieces and views; animes and collide entries name bones.
    if (const Node* s = root.FindChild("Frame")) {
        ReadFrame(*s);
    }
    if (const Node* s = root.FindChild("Tex")) {
        ReadTextures(*s);
    }
    if (const Node* s = root.FindChild("Font")) {
        ReadPaths(*s, file_.fonts_);
    }
    if (const Node* s = root.FindChild("Effect")) {
        ReadPaths(*s, file_.effects_);
    }
    if (const Node* s = root.FindChild("Sound")) {
        ReadPaths(*s, file_.sounds_);
    }
    if (const Node* s = root.FindChild("Piece")) {
        file_.pieces_->Read(*s);
    }
    if (const Node* s = root.FindChild("Bone")) {
        LoadingFiles().push_back(SpriteFrameAssetKey(path_));
        ReadBones(*s, -1);
        LoadingFiles().pop_back();
    }
    if (const Node* s = root.FindChild("Anime")) {
        ReadAnimes(*s, root.FindChild("RefAnime"));
    }
    if (const Node* s = root.FindChild("Collide")) {
        ReadCollides(*s);
    }
}

void SpriteFrameFileReader::ReadFrame(const Node& section) {
    file_.blend_ = Tolm::ParseBlendMode(Text(section, "Blend"), 1);
    file_.phase_ = Int(section, "Phase");
    file_.view_ = Tolm::ParseViewMask(Text(section, "View"));
}

void SpriteFrameFileReader::ReadTextures(const Node& section) {
    auto keyOf = [](const Node& node, uint32_t fallback) {
        const Tolm::NodeText* trans = node.FindAttribute("Trans");
        return trans != nullptr && !trans->empty() ? Tolm::ParseColor(trans->c_str()) : fallback;
    };
    uint32_t listKey = keyOf(section, 0);
    for (const Node* child : section.Children()) {
        const char* path = Text(*child, "Path");
        if (path[0] != '\0') {
            file_.textures_.Add(assets_, path, keyOf(*child, listKey));
        }
    }
}

void SpriteFrameFileReader::ReadPaths(const Node& section, SpriteFrameAssetMap& map) {
    for (const Node* child : section.Children()) {
        const char* path = Text(*child, "Path");
        if (path[0] != '\0') {
            map.Add(assets_, path);
        }
    }
}

int SpriteFrameFileReader::ReadBones(const Node& parentNode, int parent) {
    int first = -1;
    int previous = -1;
    for (const Node* node : parentNode.Children()) {
        if (!IsNamed(*node, "Bone")) {
            continue;
        }
        int index = static_cast<int>(file_.bones_.size());
        SpriteFrameBoneData bone;
        ReadBone(*node, bone);
        bone.index = index;
        bone.parent = parent;
        bone.next = -1;
        bone.child = -1;
        file_.bones_.push_back(std::move(bone));
        if (previous >= 0) {
            file_.bones_[previous].next = index;
        } else {
            first = index;
        }
        previous = index;
        int child = ReadBones(*node, index);
        file_.bones_[index].child = child;
    }
    return first;
}

void SpriteFrameFileReader::ReadBone(const Node& node, SpriteFrameBoneData& bone) {
    int index = static_cast<int>(file_.bones_.size());
    bone.name = Key(node, "Name");
    bone.kind = Has(node, "Size") ? kSpriteFrameBoneRect : kSpriteFrameBoneDummy;
    if (Has(node, "Font")) {
        bone.kind = kSpriteFrameBoneFont;
        bone.data = Key(node, "Font");
        SpriteFrameFontText text;
        text.text = Text(node, "Text");
        text.align = Tolm::ParseAlignment(Text(node, "Align"));
        Tolm::ParseRect(Text(node, "Rect"), &text.left, &text.top, &text.right, &text.bottom);
        text.left = Whole(text.left);
        text.top = Whole(text.top);
        text.right = Whole(text.right);
        text.bottom = Whole(text.bottom);
        text.rectColor = ColorOf(node, "RectColor", "0,0,0,0");
        file_.fontTexts_[index] = text;
    } else if (Has(node, "View")) {
        bone.kind = kSpriteFrameBoneView;
        bone.data = Key(node, "View");
    } else if (Has(node, "Frame")) {
        bone.kind = kSpriteFrameBoneFrame;
        bone.data = AddNestedFile(Text(node, "Frame"));
    } else if (Has(node, "Piece")) {
        bone.data = Key(node, "Piece");
        if (Has(node, "Radius")) {
            bone.kind = kSpriteFrameBoneRing;
            SpriteFrameRing ring;
            Tolm::ParseFloatPair(Text(node, "Radius"), &ring.firstRadius, &ring.secondRadius);
            ring.angle = Degrees(Float(node, "Angle", "360"));
            ring.num = Int(node, "Num", "3");
            ring.divide = Int(node, "Divide");
            if (ring.num < 2) {
                // A ring of one point has no segment to draw.
                Tolm::WriteLog(spriteframetext::RingPoints, path_, ring.num);
                ring.num = 2;
            }
            if (ring.num > kMaxRingPoints || ring.divide > kMaxRingDivide) {
                // The sprite holds points x divisions vertices: keep that bounded.
                Tolm::WriteLog(spriteframetext::RingTooLarge, path_, ring.num, ring.divide);
                ring.num = std::min(ring.num, kMaxRingPoints);
                ring.divide = std::min(ring.divide, kMaxRingDivide);
            }
            file_.rings_[index] = ring;
        } else if (Has(node, "Inside")) {
            bone.kind = kSpriteFrameBoneForm;
            SpriteFrameInside inside;
            Tolm::ParseRect(Text(node, "Inside"), &inside.left, &inside.top, &inside.right, &inside.bottom);
            file_.insides_[index] = inside;
        } else {
            bone.kind = kSpriteFrameBoneRect;
        }
    }
    bone.dirType = Key(node, "DirType") == NameKey("Fix") ? kSpriteFrameDirFix : kSpriteFrameDirRel;
    bone.pos = Pair(node, "Pos");
    bone.rot = Tolm::NormalizeAngle(Degrees(Float(node, "Rot")));
    bone.scale = Pair(node, "Scale", "1,1");
    bone.center = Pair(node, "Center");
    bone.size = Pair(node, "Size");
    bone.color = ColorOf(node, "Color", "255,255,255,255");
    bone.anime = Key(node, "Anime");
    if (const Tolm::NodeText* blend = node.FindAttribute("Blend")) {
        file_.blends_[index] = Tolm::ParseBlendMode(blend->c_str(), 1);
    }
    if (const Tolm::NodeText* phase = node.FindAttribute("Phase")) {
        file_.phases_[index] = Tolm::StringToInt(phase->c_str());
    }
    for (const Node* child : node.Children()) {
        if (IsNamed(*child, "Effect")) {
            bone.effects.push_back(ReadEffect(*child));
        } else if (IsNamed(*child, "Sound")) {
            bone.sounds.push_back(ReadSound(*child));
        } else if (IsNamed(*child, "Text")) {
            SpriteFrameBoneText text{Key(*child, "Bone"), Text(*child, "Text")};
            auto same = std::find_if(bone.texts.begin(), bone.texts.end(),
                                     [&](const SpriteFrameBoneText& t) { return t.bone == text.bone; });
            if (same != bone.texts.end()) {
                same->text = text.text;
            } else {
                bone.texts.push_back(text);
            }
        }
    }
}

NameKey SpriteFrameFileReader::AddNestedFile(const char* path) {
    NameKey key = SpriteFrameAssetKey(path);
    if (key.IsZero()) {
        return key;
    }
    const std::vector<NameKey>& loading = LoadingFiles();
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        // The file names itself, directly or through others: that bone gets no nested file.
        Tolm::WriteLog(spriteframetext::LoadCycle, path_, path);
        return key;
    }
    return file_.frames_.Add(assets_, path);
}

SpriteFrameBoneEffect SpriteFrameFileReader::ReadEffect(const Node& node) {
    SpriteFrameBoneEffect e;
    const char* path = Text(node, "Path");
    e.effect = path[0] != '\0' ? file_.effects_.Add(assets_, path) : NameKey();
    Tolm::Vec2 rot = Pair(node, "Rot");
    e.rot = Tolm::NormalizeAngle(Degrees(rot.x));
    e.rotRange = Degrees(rot.y);
    e.pos = Pair(node, "Pos");
    e.posRange = Pair(node, "PosRange");
    e.scale = Pair(node, "Scale", "1,1");
    e.scaleRange = Pair(node, "ScaleRange");
    e.attach = Bool(node, "Attach");
    e.resident = Bool(node, "Resident");
    e.color = ColorOf(node, "Color", "255,255,255,255");
    return e;
}

SpriteFrameBoneSound SpriteFrameFileReader::ReadSound(const Node& node) {
    SpriteFrameBoneSound s;
    const char* path = Text(node, "Path");
    s.sound = path[0] != '\0' ? file_.sounds_.Add(assets_, path) : NameKey();
    s.vol = Float(node, "Vol", "1.0");
    s.pan = Bool(node, "Pan");
    s.loop = Bool(node, "Loop");
    s.resident = Bool(node, "Resident");
    return s;
}

void SpriteFrameFileReader::ReadAnimes(const Node& section, const Node* refs) {
    for (const Node* node : section.Children()) {
        NameKey name = Key(*node, "Name");
        if (name.IsZero()) {
            continue;
        }
        auto anime = std::make_unique<SpriteFrameAnime>(file_.GetBoneCount(), Int(*node, "End"), Bool(*node, "Loop"),
                                                        Int(*node, "LoopFrame"));
        for (const Node* track : node->Children()) {
            NameKey boneName = Key(*track, "Name");
            int bone = boneName.IsZero() ? -1 : file_.FindBone(boneName);
            if (bone < 0) {
                continue;
            }
            for (const Node* child : track->Children()) {
                ReadTrackChild(*anime, bone, *child, 0);
            }
            const char* refName = Text(*track, "Ref");
            const Node* ref = refs != nullptr && Has(*track, "Ref") ? refs->FindChild(refName) : nullptr;
            if (ref != nullptr) {
                int start = Int(*track, "RefStart");
                for (const Node* child : ref->Children()) {
                    ReadTrackChild(*anime, bone, *child, start);
                }
            }
        }
        if (file_.animes_.Find(name) == nullptr) {
            file_.animes_.emplace(name, std::move(anime));
        }
    }
}

void SpriteFrameFileReader::ReadTrackChild(SpriteFrameAnime& anime, int bone, const Node& child, int frameOffset) {
    // A referenced track's frames move by the track's start; a key without "Frame" stays at 0.
    int frame = SpriteFrameToInt(static_cast<double>(Int(child, "Frame")) + (Has(child, "Frame") ? frameOffset : 0));
    int eventKind = IndexOfName(child, kEventNames);
    if (eventKind >= 0) {
        SpriteFrameEvent event;
        event.kind = eventKind;
        event.frame = frame;
        switch (eventKind) {
            case kSpriteFrameEventEffect:
                event.effect = ReadEffect(child);
                break;
            case kSpriteFrameEventSound:
                event.sound = ReadSound(child);
                break;
            case kSpriteFrameEventAnime:
                event.name = Key(child, "Key");
                event.value = Key(child, "Value");
                break;
            default:
                event.name = Key(child, "Name");
                break;
        }
        anime.AddEvent(bone, event);
        return;
    }
    int channel = IndexOfName(child, kChannelNames);
    if (channel < 0) {
        return;
    }
    SpriteFrameKey key;
    key.frame = frame;
    key.intp = ParseIntp(Text(child, "Intp"));
    switch (channel) {
        case kSpriteFrameChannelPos:
        case kSpriteFrameChannelCenter:
            key.vec = Pair(child, kChannelNames[channel]);
            break;
        case kSpriteFrameChannelScale:
            key.vec = Pair(child, "Scale", "1,1");
            break;
        case kSpriteFrameChannelRot:
            key.rot = Degrees(Float(child, "Rot"));
            key.rotNormal = Tolm::NormalizeAngle(key.rot);
            key.loop = Tolm::StringToBool(Text(child, "Loop", "true"));
            break;
        case kSpriteFrameChannelColor:
            key.color = ColorOf(child, "Color", "255,255,255,255");
            break;
        case kSpriteFrameChannelAlpha:
            key.alpha = Int(child, "Alpha");
            break;
        case kSpriteFrameChannelIndex:
            key.index = static_cast<uint16_t>(Int(child, "Index"));
            key.step = static_cast<int8_t>(Int(child, "Step"));
            // Kept whole (not in a byte), so no interval wraps to 0.
            key.interval = std::max(1, Int(child, "Interval", "1"));
            break;
        case kSpriteFrameChannelPiece:
            key.piece = Key(child, "Piece");
            break;
        default:
            key.text = Text(child, "Text");
            break;
    }
    anime.AddKey(bone, channel, key);
}

void SpriteFrameFileReader::ReadCollides(const Node& section) {
    for (const Node* node : section.Children()) {
        int kind = IndexOfName(*node, kCollideNames);
        int bone = kind >= 0 ? file_.FindBone(Key(*node, "Bone")) : -1;
        if (bone < 0) {
            continue;
        }
        SpriteFrameCollide c;
        c.kind = kind;
        if (kind == kSpriteFrameCollidePoint) {
            c.p[0] = Float(*node, "Radius");
        } else if (kind == kSpriteFrameCollideLine) {
            Tolm::ParseFloatPair(Text(*node, "Start"), &c.p[0], &c.p[1]);
            Tolm::ParseFloatPair(Text(*node, "End"), &c.p[2], &c.p[3]);
            c.p[4] = Float(*node, "Radius");
        } else if (kind == kSpriteFrameCollideRect) {
            Tolm::ParseRect(Text(*node, "Rect"), &c.p[0], &c.p[1], &c.p[2], &c.p[3]);
        }
        file_.collides_[bone] = c;
    }
}

void SpriteFrameFile::Read(const Node& root, const char* path, SpriteFrameAssets& assets,
                           const ResourceServices* services) {
    services_ = services;
    SpriteFrameFileReader(*this, path != nullptr ? path : "", assets).Read(root);
}
