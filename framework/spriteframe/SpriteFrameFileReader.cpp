// Reading a sprite-frame node file: its sections, bones, animes and collide entries.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/core/ShiftJis.h"
#include "engine/data/Attributes.h"
#include "engine/data/Node.h"
#include "engine/graphics/DrawNames.h"
#include "engine/math/Angle.h"
#include "engine/sprite/PieceContainer.h"
#include "engine/system/Log.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "framework/spriteframe/Texts.h"

using Tolm::NameKey;
using Tolm::Node;

namespace {

// Letter case does not matter in node names, so "bone" and "Bone" are the same.
bool IsNamed(const Node& node, const char* name) {
    return Tolm::SjisEqualsNoCase(node.Name().c_str(), name);
}

// Cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
float Whole(float v) {
    return std::trunc(v);
}

// At both limits a ring has 1024 x 63 = 64512 points times divisions.
constexpr int kMaxRingPoints = 1024;
constexpr int kMaxRingDivide = 63;

// The position in this list is the channel number, so the order must follow SpriteFrameChannel.
// Pos and Center keys also use their entry as the name of the attribute to read.
constexpr const char* kChannelNames[kSpriteFrameChannelCount] = {"Pos",   "Rot",   "Scale", "Center", "Color",
                                                                 "Alpha", "Index", "Piece", "Text"};
// In the order of SpriteFrameEventKind, since the position becomes the event's kind.
constexpr const char* kEventNames[] = {"Effect", "Sound", "Erase", "Anime", "Notify"};
// In the order of SpriteFrameCollideKind, for the same reason.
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

// Any other word, or no attribute at all, means Lerp.
int ParseIntp(const NameKey& key) {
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
    // One list serves all readers, because each nested file is read by a reader of its own that
    // must see the files around it. Nothing locks it, so files must be read on one thread at a
    // time.
    static std::vector<NameKey> loading;
    return loading;
}

}  // namespace

// Fills one SpriteFrameFile from a node tree, writing its private tables as a friend. Read takes
// the sections in order of dependence, and each record is tied to its bone by index: bones_, the
// side tables (rings, borders, texts, blends, phases, collides) and the anime tracks all use the
// same number. Paths go through the asset maps, which return the keys that the records keep. The
// reader is made for a single Read and holds only references, so file, path and assets must
// outlive it.
class SpriteFrameFileReader {
public:
    SpriteFrameFileReader(SpriteFrameFile& file, const char* path, SpriteFrameAssets& assets)
        : file_(file), path_(path), assets_(assets) {}

    void Read(const Node& root);

private:
    void ReadFrame(const Node& section);
    void ReadTextures(const Node& section);
    void ReadPaths(const Node& section, SpriteFrameAssetMap& map);
    void ReadBones(const Node& section);
    void ReadBone(const Node& node, SpriteFrameBoneData& bone);
    NameKey AddNestedFile(const char* path);
    SpriteFrameBoneEffect ReadEffect(const Node& node);
    SpriteFrameBoneSound ReadSound(const Node& node);
    void ReadAnimes(const Node& section, const Node* refs);
    void ReadTrackChild(SpriteFrameAnime& anime, int bone, const Node& child, int frameOffset);
    void ReadCollides(const Node& section);

    SpriteFrameFile& file_;
    // Not copied and not null; it names the file in the log and gives the key used to detect
    // cycles.
    const char* path_;
    SpriteFrameAssets& assets_;
};

// A missing section is skipped and leaves its defaults; without "Frame" these are blend 1, phase 0
// and view 3. Bones must be complete before animes, which are sized by the bone count, and before
// any lookup of a bone by name.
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
        // Only bones can nest files, so the key is listed just while they are read. If a nests b
        // and b nests a, the list holds a and b when b's bone asks for a, and that bone is
        // refused. Without this the two would load each other without end.
        LoadingFiles().push_back(SpriteFrameAssetKey(path_));
        ReadBones(*s);
        LoadingFiles().pop_back();
    }
    if (const Node* s = root.FindChild("Anime")) {
        // A null here means no shared tracks; "Ref" attributes are then ignored.
        ReadAnimes(*s, root.FindChild("RefAnime"));
    }
    if (const Node* s = root.FindChild("Collide")) {
        ReadCollides(*s);
    }
}

void SpriteFrameFileReader::ReadFrame(const Node& section) {
    file_.blend_ = Tolm::ParseBlendMode(Tolm::AttrText(&section, "Blend"), 1);
    file_.phase_ = Tolm::AttrInt(&section, "Phase");
    file_.view_ = Tolm::ParseViewMask(Tolm::AttrText(&section, "View"));
}

void SpriteFrameFileReader::ReadTextures(const Node& section) {
    // The section's key is the default for its textures; a texture's own "Trans" overrides it.
    uint32_t listKey = Tolm::AttrColorKey(&section, "Trans");
    for (const Node* child : section.Children()) {
        const char* path = Tolm::AttrText(child, "Path");
        if (path[0] != '\0') {
            file_.textures_.Add(assets_, path, Tolm::AttrColorKey(child, "Trans", listKey));
        }
    }
}

// The map passed in fixes the kind of asset, so fonts, effects and sounds share this loop.
void SpriteFrameFileReader::ReadPaths(const Node& section, SpriteFrameAssetMap& map) {
    for (const Node* child : section.Children()) {
        const char* path = Tolm::AttrText(child, "Path");
        if (path[0] != '\0') {
            map.Add(assets_, path);
        }
    }
}

// Links are indices: child is the first child and next the following sibling. For A holding B and
// C, followed by D, the records are A 0, B 1, C 2, D 3, with A.child = 1, B.next = 2, A.next = 3
// and parents -1, 0, 0, -1.
void SpriteFrameFileReader::ReadBones(const Node& section) {
    // Depth first with a stack of our own: a file may nest bones deeper than the call stack
    // goes. Records come in pre-order, each parent before its children.
    struct Level {
        const Node* node;
        size_t next;   // the next child of node to look at
        int parent;    // node's record; -1 for the section
        int previous;  // the record of node's last bone child so far
    };
    std::vector<Level> stack{{&section, 0, -1, -1}};
    while (!stack.empty()) {
        // This reference dies when the stack grows, so everything written through it must come
        // before the push at the end of the loop.
        Level& level = stack.back();
        std::span<const Node* const> children = level.node->Children();
        while (level.next < children.size() && !IsNamed(*children[level.next], "Bone")) {
            ++level.next;
        }
        if (level.next == children.size()) {
            stack.pop_back();
            continue;
        }
        // Moved on before going down, so the walk resumes behind this child when its level is
        // popped.
        const Node* node = children[level.next++];
        int index = static_cast<int>(file_.bones_.size());
        SpriteFrameBoneData bone;
        // Must run before the record is appended: ReadBone takes the current size of bones_ as the
        // index for its side tables.
        ReadBone(*node, bone);
        bone.index = index;
        bone.parent = level.parent;
        bone.next = -1;
        bone.child = -1;
        file_.bones_.push_back(std::move(bone));
        // A first child is linked from its parent, a later one from the sibling before it. The
        // first top bone is linked from nowhere; it is record 0.
        if (level.previous >= 0) {
            file_.bones_[level.previous].next = index;
        } else if (level.parent >= 0) {
            file_.bones_[level.parent].child = index;
        }
        level.previous = index;
        stack.push_back({node, 0, index, -1});
    }
}

// The kind follows from which attributes are present, tested in the order Font, View, Frame,
// Piece; the first found wins, so a node with both Font and Piece is a font bone. With none of
// them, Size makes a plain rect and its absence a dummy. Values peculiar to a kind go to a side
// table under the bone's index, the rest into the record.
void SpriteFrameFileReader::ReadBone(const Node& node, SpriteFrameBoneData& bone) {
    int index = static_cast<int>(file_.bones_.size());
    bone.name = Tolm::AttrKey(&node, "Name");
    bone.kind = Tolm::HasAttr(&node, "Size") ? kSpriteFrameBoneRect : kSpriteFrameBoneDummy;
    if (Tolm::HasAttr(&node, "Font")) {
        bone.kind = kSpriteFrameBoneFont;
        bone.data = Tolm::AttrKey(&node, "Font");
        SpriteFrameFontText text;
        text.text = Tolm::AttrText(&node, "Text");
        text.align = Tolm::ParseAlignment(Tolm::AttrText(&node, "Align"));
        Tolm::Rect rect = Tolm::AttrRect(&node, "Rect");
        text.left = Whole(rect.x0);
        text.top = Whole(rect.y0);
        text.right = Whole(rect.x1);
        text.bottom = Whole(rect.y1);
        text.rectColor = Tolm::AttrColor(&node, "RectColor", Tolm::Color());
        file_.fontTexts_[index] = text;
    } else if (Tolm::HasAttr(&node, "View")) {
        bone.kind = kSpriteFrameBoneView;
        bone.data = Tolm::AttrKey(&node, "View");
    } else if (Tolm::HasAttr(&node, "Frame")) {
        bone.kind = kSpriteFrameBoneFrame;
        // This can load a whole further file before the current bone is finished. That file fills
        // its own bones_, so the index taken above still holds.
        bone.data = AddNestedFile(Tolm::AttrText(&node, "Frame"));
    } else if (Tolm::HasAttr(&node, "Piece")) {
        bone.data = Tolm::AttrKey(&node, "Piece");
        if (Tolm::HasAttr(&node, "Radius")) {
            bone.kind = kSpriteFrameBoneRing;
            SpriteFrameRing ring;
            Tolm::Vec2 radius = Tolm::AttrPair(&node, "Radius");
            ring.firstRadius = radius.x;
            ring.secondRadius = radius.y;
            // Without "Angle" the ring is a full circle. The value is not normalised, so a sweep
            // of 720 degrees stays two turns.
            ring.angle = Tolm::AttrAngle(&node, "Angle", 360.0f * Tolm::kDegreeToRadian);
            ring.num = Tolm::AttrInt(&node, "Num", 3);
            ring.divide = Tolm::AttrInt(&node, "Divide");
            // A missing "Num" gives 3; 1, 0 and negative numbers become 2.
            if (ring.num < 2) {
                // A ring of one point has no segment to draw.
                Tolm::WriteLog(spriteframetext::RingPoints, path_, ring.num);
                ring.num = 2;
            }
            // Each value is cut on its own: Num 5000 with Divide 10 becomes 1024 and 10.
            if (ring.num > kMaxRingPoints || ring.divide > kMaxRingDivide) {
                // The sprite holds points x divisions vertices: keep that bounded.
                Tolm::WriteLog(spriteframetext::RingTooLarge, path_, ring.num, ring.divide);
                ring.num = std::min(ring.num, kMaxRingPoints);
                ring.divide = std::min(ring.divide, kMaxRingDivide);
            }
            file_.rings_[index] = ring;
        } else if (Tolm::HasAttr(&node, "Inside")) {
            bone.kind = kSpriteFrameBoneForm;
            SpriteFrameInside inside;
            // The four numbers are border widths, not corners; the rect is only a way to read
            // them.
            Tolm::Rect rect = Tolm::AttrRect(&node, "Inside");
            inside.left = rect.x0;
            inside.top = rect.y0;
            inside.right = rect.x1;
            inside.bottom = rect.y1;
            file_.insides_[index] = inside;
        } else {
            // A piece makes a rect even without "Size", where the kind set at the top would be a
            // dummy.
            bone.kind = kSpriteFrameBoneRect;
        }
    }
    bone.dirType = Tolm::AttrKey(&node, "DirType") == NameKey("Fix") ? kSpriteFrameDirFix : kSpriteFrameDirRel;
    bone.pos = Tolm::AttrPair(&node, "Pos");
    // Normalised here, so a rest rotation of -90 degrees is kept as 270.
    bone.rot = Tolm::NormalizeAngle(Tolm::AttrAngle(&node, "Rot"));
    bone.scale = Tolm::AttrPair(&node, "Scale", Tolm::Vec2{1.0f, 1.0f});
    bone.center = Tolm::AttrPair(&node, "Center");
    bone.size = Tolm::AttrPair(&node, "Size");
    bone.color = Tolm::AttrColor(&node, "Color", Tolm::kColorWhite);
    bone.anime = Tolm::AttrKey(&node, "Anime");
    // An entry is made only when the attribute is there; otherwise GetBoneBlend falls back to the
    // file's value. Phase below works the same way.
    if (const Tolm::NodeText* blend = Tolm::FindAttr(&node, "Blend")) {
        file_.blends_[index] = Tolm::ParseBlendMode(blend->c_str(), 1);
    }
    if (int phase = 0; Tolm::ReadAttr(&node, "Phase", &phase)) {
        file_.phases_[index] = phase;
    }
    // Child bones are passed over here, as ReadBones visits them from its own stack.
    for (const Node* child : node.Children()) {
        if (IsNamed(*child, "Effect")) {
            bone.effects.push_back(ReadEffect(*child));
        } else if (IsNamed(*child, "Sound")) {
            bone.sounds.push_back(ReadSound(*child));
        } else if (IsNamed(*child, "Text")) {
            SpriteFrameBoneText text{Tolm::AttrKey(child, "Bone"), Tolm::AttrText(child, "Text")};
            auto same = std::find_if(bone.texts.begin(), bone.texts.end(),
                                     [&](const SpriteFrameBoneText& t) { return t.bone == text.bone; });
            // A repeated bone keeps its first place in the list and takes the new text, so "A"
            // then "B" for one bone leaves a single entry with "B".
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
    // An empty path has no file to load. Leaving here also keeps a zero key from matching that of
    // a file read without a path.
    if (key.IsZero()) {
        return key;
    }
    const std::vector<NameKey>& loading = LoadingFiles();
    // The list holds only files still being read, so two sibling bones may nest the same file
    // without being taken for a cycle.
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        // The file names itself, directly or through others: that bone gets no nested file.
        Tolm::WriteLog(spriteframetext::LoadCycle, path_, path);
        return key;
    }
    return file_.frames_.Add(assets_, path);
}

// Serves both a bone's own child and an event key. The path is added to the file's effects here,
// so it need not be listed in the "Effect" section.
SpriteFrameBoneEffect SpriteFrameFileReader::ReadEffect(const Node& node) {
    SpriteFrameBoneEffect e;
    const char* path = Tolm::AttrText(&node, "Path");
    e.effect = path[0] != '\0' ? file_.effects_.Add(assets_, path) : NameKey();
    // A pair of angle and range in degrees, converted by hand because AttrPair reads plain
    // numbers. Only the angle is normalised: 450 becomes a quarter turn, while a range of 450
    // stays as wide as it is.
    Tolm::Vec2 rot = Tolm::AttrPair(&node, "Rot");
    e.rot = Tolm::NormalizeAngle(rot.x * Tolm::kDegreeToRadian);
    e.rotRange = rot.y * Tolm::kDegreeToRadian;
    e.pos = Tolm::AttrPair(&node, "Pos");
    e.posRange = Tolm::AttrPair(&node, "PosRange");
    e.scale = Tolm::AttrPair(&node, "Scale", Tolm::Vec2{1.0f, 1.0f});
    e.scaleRange = Tolm::AttrPair(&node, "ScaleRange");
    e.attach = Tolm::AttrBool(&node, "Attach");
    e.resident = Tolm::AttrBool(&node, "Resident");
    e.color = Tolm::AttrColor(&node, "Color", Tolm::kColorWhite);
    return e;
}

// Like ReadEffect, it registers the path itself and serves bones and events. The volume is kept as
// read, with 1 when absent.
SpriteFrameBoneSound SpriteFrameFileReader::ReadSound(const Node& node) {
    SpriteFrameBoneSound s;
    const char* path = Tolm::AttrText(&node, "Path");
    s.sound = path[0] != '\0' ? file_.sounds_.Add(assets_, path) : NameKey();
    s.vol = Tolm::AttrFloat(&node, "Vol", 1.0f);
    s.pan = Tolm::AttrBool(&node, "Pan");
    s.loop = Tolm::AttrBool(&node, "Loop");
    s.resident = Tolm::AttrBool(&node, "Resident");
    return s;
}

void SpriteFrameFileReader::ReadAnimes(const Node& section, const Node* refs) {
    for (const Node* node : section.Children()) {
        NameKey name = Tolm::AttrKey(node, "Name");
        // An anime without a name could not be looked up.
        if (name.IsZero()) {
            continue;
        }
        // The bone count is fixed by now, and the bone indices passed to AddKey and AddEvent below
        // stay under it.
        auto anime = std::make_unique<SpriteFrameAnime>(file_.GetBoneCount(), Tolm::AttrInt(node, "End"),
                                                        Tolm::AttrBool(node, "Loop"), Tolm::AttrInt(node, "LoopFrame"));
        for (const Node* track : node->Children()) {
            NameKey boneName = Tolm::AttrKey(track, "Name");
            // The zero test matters: bones without a name have a zero key too, and a nameless
            // track would otherwise drive the first of them.
            int bone = boneName.IsZero() ? -1 : file_.FindBone(boneName);
            if (bone < 0) {
                continue;
            }
            // The track's own keys go in first, then those of the track it refers to; both end up
            // on the same bone of the same anime.
            for (const Node* child : track->Children()) {
                ReadTrackChild(*anime, bone, *child, 0);
            }
            const char* refName = Tolm::AttrText(track, "Ref");
            // Needs both the section and the attribute, so a track without "Ref" does not search
            // for an empty name.
            const Node* ref = refs != nullptr && Tolm::HasAttr(track, "Ref") ? refs->FindChild(refName) : nullptr;
            if (ref != nullptr) {
                // Shifts the shared track: with "RefStart" 30, its key at frame 10 lands on frame
                // 40.
                int start = Tolm::AttrInt(track, "RefStart");
                for (const Node* child : ref->Children()) {
                    ReadTrackChild(*anime, bone, *child, start);
                }
            }
        }
        // The first anime of a name wins. A later one is dropped only after it was read, so
        // effects and sounds named by its events are already in the file's maps.
        if (file_.animes_.Find(name) == nullptr) {
            file_.animes_.emplace(name, std::move(anime));
        }
    }
}

// Turns one child of a track into an event or a channel key, decided by its node name. The frame
// is added up as a double and then cut to int, so a large "Frame" plus a large start cannot
// overflow.
void SpriteFrameFileReader::ReadTrackChild(SpriteFrameAnime& anime, int bone, const Node& child, int frameOffset) {
    // A referenced track's frames move by the track's start; a key without "Frame" stays at 0.
    int frame = SpriteFrameToInt(static_cast<double>(Tolm::AttrInt(&child, "Frame")) +
                                 (Tolm::HasAttr(&child, "Frame") ? frameOffset : 0));
    // No name is in both lists, so testing events before channels does not change the outcome.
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
                event.name = Tolm::AttrKey(&child, "Key");
                event.value = Tolm::AttrKey(&child, "Value");
                break;
            // Erase and Notify carry just a name.
            default:
                event.name = Tolm::AttrKey(&child, "Name");
                break;
        }
        anime.AddEvent(bone, event);
        return;
    }
    int channel = IndexOfName(child, kChannelNames);
    // Children with unknown names are ignored without a log entry.
    if (channel < 0) {
        return;
    }
    SpriteFrameKey key;
    key.frame = frame;
    key.intp = ParseIntp(Tolm::AttrKey(&child, "Intp"));
    switch (channel) {
        case kSpriteFrameChannelPos:
        case kSpriteFrameChannelCenter:
            key.vec = Tolm::AttrPair(&child, kChannelNames[channel]);
            break;
        case kSpriteFrameChannelScale:
            // The default of 1 keeps a key without a value at natural size instead of shrinking
            // the bone to nothing.
            key.vec = Tolm::AttrPair(&child, "Scale", Tolm::Vec2{1.0f, 1.0f});
            break;
        case kSpriteFrameChannelRot:
            // Both forms are kept: 450 degrees stays 450 in rot and becomes 90 in rotNormal.
            // Without "Loop" the short way round is taken.
            key.rot = Tolm::AttrAngle(&child, "Rot");
            key.rotNormal = Tolm::NormalizeAngle(key.rot);
            key.loop = Tolm::AttrBool(&child, "Loop", true);
            break;
        case kSpriteFrameChannelColor:
            key.color = Tolm::AttrColor(&child, "Color", Tolm::kColorWhite);
            break;
        case kSpriteFrameChannelAlpha:
            key.alpha = Tolm::AttrInt(&child, "Alpha");
            break;
        case kSpriteFrameChannelIndex:
            // The casts wrap instead of clamping: an index of -1 becomes 65535 and a step of 255
            // becomes -1.
            key.index = static_cast<uint16_t>(Tolm::AttrInt(&child, "Index"));
            key.step = static_cast<int8_t>(Tolm::AttrInt(&child, "Step"));
            // Kept whole (not in a byte), so no interval wraps to 0.
            key.interval = Tolm::AttrIntClamped(&child, "Interval", 1, INT_MAX);
            break;
        case kSpriteFrameChannelPiece:
            key.piece = Tolm::AttrKey(&child, "Piece");
            break;
        // Text is the one channel left.
        default:
            key.text = Tolm::AttrText(&child, "Text");
            break;
    }
    anime.AddKey(bone, channel, key);
}

// Gives bones their collision shapes, at most one each. The kind decides which slots of p are
// filled; the others stay 0. An "Empty" entry is stored as well, so FindCollide returns a record
// for it rather than null.
void SpriteFrameFileReader::ReadCollides(const Node& section) {
    for (const Node* node : section.Children()) {
        int kind = IndexOfName(*node, kCollideNames);
        // An unknown kind skips the search and is dropped like an unknown bone.
        int bone = kind >= 0 ? file_.FindBone(Tolm::AttrKey(node, "Bone")) : -1;
        if (bone < 0) {
            continue;
        }
        SpriteFrameCollide c;
        c.kind = kind;
        if (kind == kSpriteFrameCollidePoint) {
            c.p[0] = Tolm::AttrFloat(node, "Radius");
        } else if (kind == kSpriteFrameCollideLine) {
            Tolm::Vec2 start = Tolm::AttrPair(node, "Start");
            Tolm::Vec2 end = Tolm::AttrPair(node, "End");
            c.p[0] = start.x;
            c.p[1] = start.y;
            c.p[2] = end.x;
            c.p[3] = end.y;
            c.p[4] = Tolm::AttrFloat(node, "Radius");
        } else if (kind == kSpriteFrameCollideRect) {
            Tolm::Rect rect = Tolm::AttrRect(node, "Rect");
            c.p[0] = rect.x0;
            c.p[1] = rect.y0;
            c.p[2] = rect.x1;
            c.p[3] = rect.y1;
        }
        // A later entry for the same bone replaces the earlier one, the reverse of what happens
        // with animes.
        file_.collides_[bone] = c;
    }
}

// Defined here because the reader class is visible only in this source. The reader is a temporary
// that is gone when the statement ends, so none of its references remain. A null path is replaced
// by an empty one, since the reader logs it and makes a key from it.
void SpriteFrameFile::Read(const Node& root, const char* path, SpriteFrameAssets& assets,
                           const ResourceServices* services) {
    services_ = services;
    SpriteFrameFileReader(*this, path != nullptr ? path : "", assets).Read(root);
}
