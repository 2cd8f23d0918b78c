// Sprite-frame file reader: each section from a small fixture, malformed and self-naming files.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Angle.h"
#include "engine/sprite/Piece.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameFile.h"
#include "framework/spriteframe/Texts.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"

namespace {

using sftest::Fixture;
using Tolm::NameKey;

// From the source given, else with its own copies.
std::unique_ptr<SpriteFrameFile> LoadFixture(const char* name, SpriteFrameAssets* assets = nullptr) {
    // The file is returned even when loading fails, because the check below is not fatal. Callers
    // get a non-null pointer and may then see an empty file.
    auto file = std::make_unique<SpriteFrameFile>();
    // A source passed in must outlive the returned file, which releases its references into it.
    // That is why tests declare assets before file.
    EXPECT_TRUE(assets != nullptr ? file->Load(Fixture(name).c_str(), *assets) : file->Load(Fixture(name).c_str()))
        << name;
    return file;
}

TEST(SpriteFrameFile, FrameSectionAndItsAbsence) {
    auto file = LoadFixture("Frame.xml");
    EXPECT_EQ(file->GetBlend(), 2);
    EXPECT_EQ(file->GetPhase(), 7);
    EXPECT_EQ(file->GetView(), 2);
    EXPECT_EQ(file->GetBoneCount(), 0);
    EXPECT_FALSE(file->HasAnime());

    // This fixture has no frame section, so these three values are the defaults: blend 1, phase 0
    // and view 3.
    auto plain = LoadFixture("Collide.xml");
    EXPECT_EQ(plain->GetBlend(), 1);
    EXPECT_EQ(plain->GetPhase(), 0);
    EXPECT_EQ(plain->GetView(), 3);
}

TEST(SpriteFrameFile, BoneKindsAndKindData) {
    sftest::RecordingAssets assets;
    auto file = LoadFixture("Bones.xml", &assets);
    // The kind follows from which attributes a bone has, and data names what that kind draws.
    // Kinds that refer to nothing leave the key zero.
    struct Case {
        const char* name;
        int kind;
        NameKey data;
    } cases[] = {
        {"Body", kSpriteFrameBoneRect, NameKey()},
        {"Arm", kSpriteFrameBoneRect, "ArmPc"},    // Size and Piece, no Radius or Inside
        {"Ring", kSpriteFrameBoneRing, "RingPc"},  // Radius wins over Inside
        {"Form", kSpriteFrameBoneForm, "FormPc"},
        {"Label", kSpriteFrameBoneFont, "Small"},  // the font wins, the piece is dropped
        {"Monitor", kSpriteFrameBoneView, "SubA"},
        {"Dummy", kSpriteFrameBoneDummy, NameKey()},
    };
    for (const Case& c : cases) {
        int i = file->FindBone(c.name);
        // Fatal, because a missing bone gives -1, which must not reach GetBone as an index.
        ASSERT_GE(i, 0) << c.name;
        EXPECT_EQ(file->GetBone(i).kind, c.kind) << c.name;
        EXPECT_EQ(file->GetBone(i).data, c.data) << c.name;
    }
    EXPECT_EQ(file->FindBone("Nobody"), -1);
}

TEST(SpriteFrameFile, BoneTreeIsDepthFirstWithSiblingChains) {
    sftest::RecordingAssets assets;
    auto file = LoadFixture("Bones.xml", &assets);
    // Nine bones are read but the table has eight rows. The ninth is seen only as the next of bone
    // 7.
    ASSERT_EQ(file->GetBoneCount(), 9);
    // index: name, parent, next, child
    struct Link {
        // Links are indexes, with -1 for none. Body at 0 has child 1, and the chain 1, 2, 3 holds
        // its children. Its own next is 4, because depth-first order places the three children
        // before its sibling.
        const char* name;
        int parent, next, child;
    } links[] = {
        {"Body", -1, 4, 1},   {"Arm", 0, 2, -1},      {"Ring", 0, 3, -1},   {"Form", 0, -1, -1},
        {"Label", -1, 5, -1}, {"Monitor", -1, 6, -1}, {"Dummy", -1, 7, -1}, {"Body", -1, 8, -1},
    };
    for (int i = 0; i < 8; ++i) {
        const SpriteFrameBoneData& b = file->GetBone(i);
        EXPECT_EQ(b.name, NameKey(links[i].name)) << i;
        EXPECT_EQ(b.index, i);
        EXPECT_EQ(b.parent, links[i].parent) << i;
        EXPECT_EQ(b.next, links[i].next) << i;
        EXPECT_EQ(b.child, links[i].child) << i;
    }
    // The first bone of a name is the one found.
    EXPECT_EQ(file->FindBone("Body"), 0);
}

// Bones nest as deep as the file says, far deeper than one call per level could go.
TEST(SpriteFrameFile, DeeplyNestedBonesReadWithoutExhaustingTheStack) {
    // One call per level would need 100000 stack frames at this depth, so reading, updating and
    // destroying must all manage without such recursion.
    constexpr int kDepth = 100000;
    // The outermost element is the section and makes no bone itself, which is why it does not
    // appear in the count below.
    std::string text = "<Bone>";
    // A level takes 25 characters to open and 7 to close, 32 in total, so 40 per level leaves room
    // and the string need not grow while it is built.
    text.reserve(kDepth * 40);
    for (int i = 0; i < kDepth; ++i) {
        text += "<Bone Pos=\"1,0\"><Sound />";  // a child that is no bone sits before each nested one
    }
    text += "<Bone Name=\"Tip\" />";
    for (int i = 0; i < kDepth; ++i) {
        text += "</Bone>";
    }
    text += "<Bone Name=\"Last\" /></Bone>";
    auto file = sftest::FileFromText(text);
    // The nested bones take indexes 0 to 99999, Tip takes 100000 and Last 100001, which makes
    // 100002.
    ASSERT_EQ(file->GetBoneCount(), kDepth + 2);
    // Samples both ends and the middle of the chain. Only bone 0 has a sibling, which is Last,
    // placed after the whole subtree at kDepth + 1.
    for (int i : {0, 1, kDepth / 2, kDepth - 1}) {
        const SpriteFrameBoneData& b = file->GetBone(i);
        EXPECT_EQ(b.parent, i - 1) << i;
        EXPECT_EQ(b.child, i + 1) << i;
        EXPECT_EQ(b.next, i == 0 ? kDepth + 1 : -1) << i;
    }
    EXPECT_EQ(file->FindBone("Tip"), kDepth);
    EXPECT_EQ(file->GetBone(kDepth).parent, kDepth - 1);
    EXPECT_EQ(file->FindBone("Last"), kDepth + 1);
    EXPECT_EQ(file->GetBone(kDepth + 1).parent, -1);
    // Gets a plain pointer to the file, so it is declared later and destroyed first.
    SpriteFrame sf;
    sf.Init(file.get());
    Tolm::Matrix root = Tolm::Matrix::Translation(5, 0);
    sf.Update(&root);
    // Each of the 100000 levels moves x by 1, Tip adds nothing and the root adds 5, giving 100005.
    // Whole numbers of this size are exact in a float, so the sum gathers no rounding error.
    EXPECT_FLOAT_EQ(sf.GetBoneMatrix("Tip")->GetTranslation().x, kDepth + 5.0f);
}

TEST(SpriteFrameFile, BoneTransformColourAndTables) {
    sftest::RecordingAssets assets;
    // Must exist before the load, since the ring warnings counted below are written while the file
    // is read.
    sftest::CapturedLog log;
    auto file = LoadFixture("Bones.xml", &assets);
    const SpriteFrameBoneData& body = file->GetBone(0);
    EXPECT_EQ(body.pos, (Tolm::Vec2{10, 20}));
    // 90 degrees in radians.
    EXPECT_FLOAT_EQ(body.rot, 1.5707963f);
    EXPECT_EQ(body.scale, (Tolm::Vec2{1, 1}));
    EXPECT_EQ(body.center, (Tolm::Vec2{16, 8}));
    EXPECT_EQ(body.size, (Tolm::Vec2{32, 16}));
    EXPECT_EQ(body.color, Tolm::Color::FromRGBA(255, 128, 0, 255));
    EXPECT_EQ(body.dirType, kSpriteFrameDirRel);

    const SpriteFrameBoneData& arm = file->GetBone(1);
    EXPECT_EQ(arm.dirType, kSpriteFrameDirFix);
    // -90 degrees becomes 270, which is 4.712389 radians: bone angles are brought into one
    // positive turn.
    EXPECT_NEAR(arm.rot, 4.712389f, 1e-5f);  // -90 normalised
    EXPECT_EQ(arm.color, Tolm::kColorWhite);
    // Bone 1 has its own blend and phase. Bone 0 has none and falls back to the values of the
    // file, 1 and 4.
    EXPECT_EQ(file->GetBoneBlend(1), 3);
    EXPECT_EQ(file->GetBonePhase(1), 9);
    EXPECT_EQ(file->GetBoneBlend(0), 1);  // the file's
    EXPECT_EQ(file->GetBonePhase(0), 4);

    // Rings, insides and font texts are looked up by bone index, so 2 is Ring, 3 is Form and 4 is
    // Label.
    const SpriteFrameRing* ring = file->FindRing(2);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->firstRadius, 40.0f);
    EXPECT_EQ(ring->secondRadius, 50.0f);
    EXPECT_NEAR(ring->angle, Tolm::kPi, 1e-5f);
    EXPECT_EQ(ring->num, 2);  // "1" has no segment: raised, and said so
    EXPECT_EQ(ring->divide, 4);
    EXPECT_EQ(log.Count(sftest::LinePrefix(spriteframetext::RingPoints)), 1);
    const SpriteFrameRing* huge = file->FindRing(8);
    ASSERT_NE(huge, nullptr);
    // The limit keeps a number in the file from deciding freely how many segments are built. The
    // value is cut down and the load still succeeds.
    EXPECT_EQ(huge->num, 1024);  // bounded, and said so
    EXPECT_EQ(huge->divide, 63);
    EXPECT_EQ(log.Count(sftest::LinePrefix(spriteframetext::RingTooLarge)), 1);
    // Bone 2 has both attributes in the file. As Radius decides its kind, no inside entry may be
    // stored for it.
    EXPECT_EQ(file->FindInside(2), nullptr);

    const SpriteFrameInside* inside = file->FindInside(3);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->left, 4.9f);
    EXPECT_EQ(inside->bottom, 7.0f);

    const SpriteFrameFontText* text = file->FindFontText(4);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->align, 4);
    EXPECT_EQ(text->left, 1.0f);
    EXPECT_EQ(text->top, -2.0f);
    EXPECT_EQ(text->right, 100.0f);
    EXPECT_EQ(text->bottom, 20.0f);
    EXPECT_EQ(text->rectColor, Tolm::Color::FromRGBA(0, 0, 255, 128));
    // A bone of another kind has no entry and gives null, so callers must test the result before
    // using it.
    EXPECT_EQ(file->FindFontText(0), nullptr);
}

TEST(SpriteFrameFile, BoneEffectsSoundsAndNestedTexts) {
    sftest::RecordingAssets assets;
    auto file = LoadFixture("Bones.xml", &assets);
    const SpriteFrameBoneData& d = file->GetBone(file->FindBone("Dummy"));
    EXPECT_EQ(d.scale, (Tolm::Vec2{2, 3}));
    EXPECT_EQ(d.anime, NameKey("Idle"));
    ASSERT_EQ(d.effects.size(), 1u);
    const SpriteFrameBoneEffect& e = d.effects[0];
    EXPECT_EQ(e.effect, NameKey("Spark"));
    // The angle is normalised as for bones, from -90 to 270 degrees. The range below is a width
    // rather than a direction and is only converted to radians.
    EXPECT_NEAR(e.rot, 4.712389f, 1e-5f);
    EXPECT_NEAR(e.rotRange, 30 * Tolm::kDegreeToRadian, 1e-6f);
    EXPECT_EQ(e.pos, (Tolm::Vec2{1, 2}));
    EXPECT_EQ(e.posRange, (Tolm::Vec2{3, 4}));
    EXPECT_EQ(e.scale, (Tolm::Vec2{1, 1}));
    EXPECT_EQ(e.scaleRange, (Tolm::Vec2{0.5f, 0.5f}));
    EXPECT_TRUE(e.attach);
    EXPECT_TRUE(e.resident);
    EXPECT_EQ(e.color, Tolm::Color::FromRGBA(1, 2, 3, 4));
    ASSERT_EQ(d.sounds.size(), 1u);
    EXPECT_EQ(d.sounds[0].sound, NameKey("Hum"));
    EXPECT_EQ(d.sounds[0].vol, 1.0f);
    EXPECT_TRUE(d.sounds[0].pan);
    EXPECT_TRUE(d.sounds[0].loop);
    EXPECT_FALSE(d.sounds[0].resident);
    // Checked before indexing: the list keeps a separate entry for each of the two texts,
    // addressed by bone name and not by index.
    ASSERT_EQ(d.texts.size(), 2u);
    EXPECT_EQ(d.texts[0].bone, NameKey("Name"));
    EXPECT_EQ(d.texts[0].text, "Second");
    EXPECT_EQ(d.texts[1].text, "Kept");
    // The bone's effect and sound went into the file's containers.
    EXPECT_NE(file->FindEffect("Spark"), nullptr);
    EXPECT_NE(file->FindSound("Hum"), nullptr);
}

TEST(SpriteFrameFile, AssetSectionsGoToTheirKindsWithColourKeys) {
    sftest::RecordingAssets assets;
    // Set before the load, because requests are made while the file is read. A failing path is
    // still recorded as a request but gives no object to hold.
    assets.failing = {"Data/Sound/Engine.wav"};
    auto file = LoadFixture("Assets.xml", &assets);
    using K = SpriteFrameAssetKind;
    // The rows follow the order in which the requests arrive, so the comparison fixes the order as
    // well as the contents.
    struct Want {
        K kind;
        const char* path;
        uint32_t key;
    } want[] = {
        {K::Texture, "Data/Tex/Ship.png", 0xFFFF00FFu},  // the list's key
        {K::Texture, "Data/Tex/Glow.png", 0x00000000u},  // its own
        {K::Font, "Data/Font/Small.xml", 0},
        {K::Effect, "Data/Effect/Smoke.xml", 0},
        {K::Sound, "Data/Sound/Engine.wav", 0},
        {K::SpriteFrame, "Data/Frame/Child.xml", 0},
    };
    // The second Ship.png shares the key already held: not asked for again.
    ASSERT_EQ(assets.requests.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(assets.requests[i].kind, want[i].kind) << i;
        EXPECT_EQ(assets.requests[i].path, want[i].path) << i;
        EXPECT_EQ(assets.requests[i].colorKey, want[i].key) << i;
    }
    EXPECT_NE(file->FindTexture("Ship"), nullptr);
    EXPECT_NE(file->FindTexture("Glow"), nullptr);
    EXPECT_NE(file->FindFont("Small"), nullptr);
    EXPECT_NE(file->FindEffect("Smoke"), nullptr);
    EXPECT_EQ(file->FindSound("Engine"), nullptr);   // failed: nothing held
    EXPECT_EQ(file->FindTexture("Small"), nullptr);  // kinds do not mix
    EXPECT_EQ(file->GetBone(0).data, NameKey("Child"));
    EXPECT_EQ(file->FindSpriteFrame("Child"), nullptr);  // no such file: the key finds nothing
    EXPECT_EQ(file->GetBone(1).kind, kSpriteFrameBoneFrame);
    // The kind and its data are separate: a bone can be a frame bone and still name no file, so
    // the kind alone does not promise something to draw.
    EXPECT_TRUE(file->GetBone(1).data.IsZero());
    // Every reference goes back with the file.
    int held = static_cast<int>(assets.requests.size()) - 2;
    // Destroys the file while assets is still alive, so that the releases can be counted on the
    // next line.
    file.reset();
    EXPECT_EQ(assets.released, held);
}

TEST(SpriteFrameFile, CollideEntries) {
    auto file = LoadFixture("Collide.xml");
    ASSERT_TRUE(file->HasCollide());
    const SpriteFrameCollide* hull = file->FindCollide(0);
    ASSERT_NE(hull, nullptr);
    // Entries for one index replace each other, so the last one in the file counts. Pieces and
    // animes work the other way round and keep the first of a name.
    EXPECT_EQ(hull->kind, kSpriteFrameCollideEmpty);  // the later entry replaced the Rect
    const SpriteFrameCollide* gun = file->FindCollide(1);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->kind, kSpriteFrameCollidePoint);
    // An entry of unknown kind is passed over whole, so it neither replaces the point nor changes
    // its first value.
    EXPECT_EQ(gun->p[0], 3.0f);  // "Circle" is no kind
    const SpriteFrameCollide* tail = file->FindCollide(2);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(tail->kind, kSpriteFrameCollideLine);
    // A line uses five values of p, here 1, 2, 3, 4 and 0.5, in the order they are stored.
    const float line[5] = {1, 2, 3, 4, 0.5f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tail->p[i], line[i]) << i;
    }
    // The temporary file lives until the end of this statement, long enough for the call on it.
    EXPECT_FALSE(LoadFixture("Frame.xml")->HasCollide());
}

TEST(SpriteFrameFile, UnreadableFilesFailWithALogLine) {
    sftest::CapturedLog log;
    const char* bad[] = {"Missing.xml", "Wrong.txt"};
    for (const char* name : bad) {
        // A new object per name, so that the bone count below comes from this failed load and not
        // from an earlier one.
        SpriteFrameFile file;
        EXPECT_FALSE(file.Load(Fixture(name).c_str())) << name;
        EXPECT_EQ(file.GetBoneCount(), 0);
    }
    // One line per failed file, so two in total. A second line for the same failure would break
    // the count.
    EXPECT_EQ(log.Count(sftest::LinePrefix(spriteframetext::LoadFailed)), 2);
}

TEST(SpriteFrameFile, ReadableFileWithoutSectionsIsNoSpriteFrame) {
    sftest::CapturedLog log;
    testsupport::TempDir dir;
    // Three ways to have no section: no text, a foreign root and no nodes. The Bone inside Mission
    // does not count, so finding the element somewhere in the tree is not enough.
    const char* texts[] = {"", "<Mission Name=\"M1\"><Bone /></Mission>", "not a node file at all"};
    for (const char* text : texts) {
        // Each round overwrites the same path, so the text must be written before the load that
        // reads it.
        testsupport::WriteFileBytes(dir / "Other.xml", text);
        SpriteFrameFile file;
        EXPECT_FALSE(file.Load((dir / "Other.xml").c_str())) << text;
    }
    // Reading succeeds but yields nothing usable, and this has its own message, apart from the one
    // for files that cannot be read.
    EXPECT_EQ(log.Count(sftest::LinePrefix(spriteframetext::NoSections)), 3);
}

TEST(SpriteFrameFile, CutOffFileKeepsWhatWasRead) {
    sftest::CapturedLog log;
    SpriteFrameFile file;
    // The result is left unchecked on purpose: a cut-off file may load or fail, and the checks
    // below hold in both cases, even with no bones.
    file.Load(Fixture("Broken.xml").c_str());
    // Whatever the node reader salvaged is usable; nothing more is invented.
    for (int i = 0; i < file.GetBoneCount(); ++i) {
        const SpriteFrameBoneData& b = file.GetBone(i);
        // Parents come before their children in depth-first order, and a root has -1, so a parent
        // index is below the bone's own. A walk upwards therefore always ends.
        EXPECT_LT(b.parent, i);
        // A link past the last bone would send a walk outside the array, which could happen if a
        // child was announced but its bone never read.
        EXPECT_LT(b.child, file.GetBoneCount());
    }
    EXPECT_NE(log.Text().find("\x81\x7E"), std::string::npos);
}

TEST(SpriteFrameFile, FileNamingItselfLoadsWithoutTheNestedCopy) {
    // The file is named without a directory below, so this has to be in place before the load and
    // stay until it is done.
    sftest::InFixtureDir here;
    sftest::CapturedLog log;
    SpriteFrameFile file;
    ASSERT_TRUE(file.Load("Self.xml"));
    // The cycle costs only the nested file. The bone that names it stays, with its frame kind, and
    // its lookup gives null.
    ASSERT_EQ(file.GetBoneCount(), 1);
    EXPECT_EQ(file.GetBone(0).kind, kSpriteFrameBoneFrame);
    EXPECT_EQ(file.FindSpriteFrame("Self"), nullptr);
    // A single line shows that the load stopped at the first repeat and did not go down another
    // level.
    EXPECT_EQ(log.Count(sftest::LinePrefix(spriteframetext::LoadCycle)), 1);
}

TEST(SpriteFrameFile, LoopOfFilesStopsWhereItCloses) {
    sftest::InFixtureDir here;
    sftest::CapturedLog log;
    SpriteFrameFile a;
    ASSERT_TRUE(a.Load("LoopA.xml"));
    // LoopA loads LoopB, which names LoopA again. The loop closes there, so b is a real file with
    // its bone read, and only its own reference to LoopA is empty.
    const SpriteFrameFile* b = a.FindSpriteFrame("LoopB");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetBoneCount(), 1);
    EXPECT_EQ(b->GetBone(0).pos, (Tolm::Vec2{3, 4}));
    EXPECT_EQ(b->FindSpriteFrame("LoopA"), nullptr);
    // The outer load succeeds although a nested one was refused, so the log line is the sign of
    // the cycle.
    EXPECT_EQ(log.Count(sftest::LinePrefix(spriteframetext::LoadCycle)), 1);
}

}  // namespace

namespace {

TEST(SpriteFrameFile, PieceSection) {
    auto file = LoadFixture("Piece.xml");
    const Tolm::Piece* hull = file->FindPiece("Hull");
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetTextureName(), NameKey("Ship"));  // the first of a name stays
    EXPECT_EQ(hull->GetRect(0), (Tolm::Rect{0, 0, 32, 16}));
    // Fatal, since the next line calls through the same lookup without testing it again.
    ASSERT_NE(file->FindPiece("Flame"), nullptr);
    EXPECT_EQ(file->FindPiece("Flame")->GetRect(1), (Tolm::Rect{8, 0, 16, 8}));
    // Pieces have their own names, apart from other things in the file, so a name that is no piece
    // gives null.
    EXPECT_EQ(file->FindPiece("Body"), nullptr);
    // The bone stores the name of the piece, not a pointer, so the piece is found by a lookup such
    // as the one above.
    EXPECT_EQ(file->GetBone(0).data, NameKey("Hull"));
}

}  // namespace
