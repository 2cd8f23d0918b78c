// Effect file reader: particle definitions, emitters, time keys, line points, inline and named child effects.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/graphics/DrawItem.h"
#include "engine/system/Log.h"
#include "framework/effect/EffectTestSupport.h"
#include "framework/effect/Texts.h"
#include "support/TempDir.h"

using effecttest::ParseEffect;

namespace {

// Returns null when the name finds nothing, so tests that dereference the result at once rely on
// the name being in their XML. The parsed file must stay alive while the pointer is used.
const ParticleDef* Particle(const EffectFile& file, const char* name) {
    return file.FindParticle(Tolm::NameKey::FromString(name));
}

}  // namespace

// Spark sets its attributes to values that differ from the defaults, and Plain sets nothing but a
// name, so the second sprite shows what a missing attribute reads as. The Effect header stands
// beside the Particle section, not around it.
TEST(EffectFileTest, HeaderAndParticleDefaults) {
    auto file = ParseEffect(R"(<Effect End="20" Remain="4" Loop="TRUE" LoopFrame="3"/>
<Particle><Sprite Name="Spark" Piece="Dot" Center="4,5" Index="2" End="7" Blend="ADD" Phase="9" Target="Light"/>
<Sprite Name="Plain"/></Particle>)");
    EXPECT_EQ(file->GetEnd(), 20);
    EXPECT_EQ(file->GetRemain(), 4);
    EXPECT_TRUE(file->IsLoop());
    EXPECT_EQ(file->GetLoopFrame(), 3);
    const ParticleDef* spark = Particle(*file, "Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->kind, EFFECT_DRAW_SPRITE);
    EXPECT_EQ(spark->end, 7);
    EXPECT_EQ(spark->blend, Tolm::kBlendAdd);
    EXPECT_EQ(spark->phase, 9);
    EXPECT_EQ(spark->target, Tolm::kPhaseLight);
    // End, blend, phase and target sit on the definition itself. Piece, centre and index belong to
    // the sprite kind and are reached through Data with the matching type.
    const auto* sprite = spark->Data<EffectSpriteDef>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->piece, Tolm::NameKey("Dot"));
    EXPECT_EQ(sprite->center, (Tolm::Vec2{4, 5}));
    EXPECT_EQ(sprite->index, 2);
    const ParticleDef* plain = Particle(*file, "Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->color, Tolm::kColorWhite);
    EXPECT_EQ(plain->blend, Tolm::kBlendAlpha);
    EXPECT_EQ(plain->target, Tolm::kPhaseColor);
}

TEST(EffectFileTest, UnnamedSkippedFirstOfANameWinsUnknownKindHasNoData) {
    auto file = ParseEffect(R"(<Particle><Sprite End="5"/><Sprite Name="A" End="1"/><Dummy Name="A" End="2"/>
<Wobble Name="W"/></Particle>)");
    // Four elements leave two definitions. The sprite without a name is dropped, and so is the
    // Dummy that reuses A.
    EXPECT_EQ(file->ParticleCount(), 2u);
    EXPECT_EQ(Particle(*file, "A")->end, 1);
    const ParticleDef* w = Particle(*file, "W");
    ASSERT_NE(w, nullptr);
    // An unknown tag still yields a definition, and its kind reads as sprite while its data is
    // null. The kind alone therefore does not prove that sprite data exists, so code that draws by
    // kind has to check the pointer too.
    EXPECT_EQ(w->kind, EFFECT_DRAW_SPRITE);
    EXPECT_EQ(w->data, nullptr);
}

TEST(EffectFileTest, EmitterFieldsTable) {
    struct Case {
        const char* attributes;
        // These are unsigned, so a negative frame shows up as a large number: -1 becomes
        // 0xFFFFFFFF and -2 becomes 0xFFFFFFFE.
        uint32_t start, end, interval, num;
    };
    // An end below the start is raised to the start, so "5,2" gives 5 to 5. The comparison is
    // unsigned: with "-2,3" the start is 0xFFFFFFFE, 3 is below it, and the end follows. Fractions
    // are cut off, so 2.9 gives 2. Interval is at least 1, and Num is held within 1 to 10000.
    const Case cases[] = {
        {R"(Interval="0" Num="0")", 0, 0, 1, 1},
        {R"(Frame="5,2")", 5, 5, 1, 1},
        {R"(Frame="0,-1" Interval="4")", 0, 0xFFFFFFFFu, 4, 1},
        {R"(Frame="2.9,7.9" Num="3")", 2, 7, 1, 3},
        {R"(Frame="-2,3")", 0xFFFFFFFEu, 0xFFFFFFFEu, 1, 1},
        {R"(Num="-5")", 0, 0, 1, 1},
        {R"(Num="999999999")", 0, 0, 1, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        auto file = ParseEffect(std::string("<Appear><A Particle=\"P\" ") + c.attributes + "/></Appear>");
        // The fatal form stops the test here, before index 0 is read from an empty list.
        ASSERT_EQ(file->Emitters().size(), 1u);
        const AppearDef& a = file->GetAppear(0);
        EXPECT_EQ(a.start, c.start);
        EXPECT_EQ(a.end, c.end);
        EXPECT_EQ(a.interval, c.interval);
        EXPECT_EQ(a.num, c.num);
    }
}

// Covers which child element decides the mover, how DirType is spelled, and the change from
// degrees to radians. Two-part values such as "90,45" split into a centre and a spread.
TEST(EffectFileTest, MoverChoiceAndUnits) {
    auto file = ParseEffect(R"(<Appear>
<A DirType="follow"><Circular Dist="3,1"/><Velocity Dir="90,45" Speed="2,0.5" Decel="" VelDir="FIX" RotRandom="180"/></A>
<B DirType="centre"><Follow Pos="1,2" Rot="90,0"/></B>
<C DirType="CENTER"><Circular AxisAngle="90,0"/></C>
<D><Velocity/></D></Appear>)");
    ASSERT_EQ(file->Emitters().size(), 4u);
    const AppearDef& a = file->GetAppear(0);
    // The emitter holds both a Circular and a Velocity child. Velocity is chosen although it comes
    // second, and the fields checked below are the ones it set.
    EXPECT_EQ(a.moveKind, EFFECT_MOVE_VELOCITY);
    EXPECT_EQ(a.dirType, EFFECT_DIR_FOLLOW);
    EXPECT_FLOAT_EQ(a.move.dir.centre, 1.5707963f);
    EXPECT_FLOAT_EQ(a.move.dir.spread, 0.7853982f);
    EXPECT_FLOAT_EQ(a.move.speed.spread, 0.5f);
    EXPECT_EQ(a.move.velDir, kEffectVelDirFix);
    EXPECT_FLOAT_EQ(a.move.rotRandom, 3.1415927f);
    EXPECT_EQ(a.move.decel, 0.0f);  // present but empty reads as 0
    const AppearDef& b = file->GetAppear(1);
    EXPECT_EQ(b.moveKind, EFFECT_MOVE_FOLLOW);
    // "centre" is not a known spelling, so the direction falls back to ROT. Case does not matter
    // for a known one: "follow" was accepted above.
    EXPECT_EQ(b.dirType, EFFECT_DIR_ROT);
    EXPECT_EQ(b.move.pos, (Tolm::Vec2{1, 2}));
    const AppearDef& c = file->GetAppear(2);
    EXPECT_EQ(c.moveKind, EFFECT_MOVE_CIRCULAR);
    EXPECT_EQ(c.dirType, EFFECT_DIR_CENTER);
    EXPECT_EQ(c.move.axisScale, (Tolm::Vec2{1, 1}));
    // A Velocity without Decel gets 1, which keeps the speed unchanged from frame to frame. That
    // differs from the empty attribute on the first emitter, which reads as 0.
    EXPECT_EQ(file->GetAppear(3).move.decel, 1.0f);
}

// Keys are sorted into one list per channel by their tag. Several of them leave out the value
// attribute on purpose, to pin what a key then carries.
TEST(EffectFileTest, TimeKeysByChannel) {
    auto file = ParseEffect(R"(<Particle><Dummy Name="P"><TimeKey>
<Color Frame="1" Intp="Fix" Color="10,20,30"/>
<Alpha Frame="2" Intp="lerp" Alpha="300"/>
<alpha Frame="3" Intp="fix"/>
<Index Frame="4" ID="2" Index="-1"/>
<UpdateEnable Frame="5"/>
<Rot Frame="6" Rot="90"/>
<Scale Frame="7"/>
<Pos Frame="8" Pos="3,4"/>
<Vol Frame="9"/>
<Nothing Frame="10"/>
</TimeKey></Dummy></Particle>)");
    const ParticleDef* p = Particle(*file, "P");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->keys[EFFECT_TIME_KEY_COLOR].size(), 1u);
    const EffectTimeKey& color = p->keys[EFFECT_TIME_KEY_COLOR][0];
    EXPECT_EQ(color.interpolation, kTimeKeyFix);
    EXPECT_EQ(color.param.bytes[0], 10);
    // The text gives three components, so the fourth byte, alpha, is filled with 255 and the
    // colour is opaque.
    EXPECT_EQ(color.param.bytes[3], 255);
    // The tags Alpha and alpha land in the same list, so tag names are matched without regard to
    // case, unlike the Intp value checked below.
    ASSERT_EQ(p->keys[EFFECT_TIME_KEY_ALPHA].size(), 2u);
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_ALPHA][0].interpolation, kTimeKeyLerp);
    // The value 300 is clamped to 255. Plain narrowing to a byte would have wrapped it to 44.
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_ALPHA][0].param.bytes[0], 255);
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_ALPHA][1].interpolation, kTimeKeyLerp);  // "fix" is not "Fix"
    const EffectTimeKey& index = p->keys[EFFECT_TIME_KEY_INDEX][0];
    // ID and Index share the key's parameter as two bytes. They are read back as signed because -1
    // is a legal index and would otherwise come out as 255.
    EXPECT_EQ(index.param.SignedByte(0), 2);
    EXPECT_EQ(index.param.SignedByte(1), -1);
    // A key without its value attribute switches updating on. Scale and Vol below likewise fall
    // back to 1, not 0, so a bare key does not hide or silence the particle.
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_UPDATE_ENABLE][0].param.bytes[0], 1);
    EXPECT_FLOAT_EQ(p->keys[EFFECT_TIME_KEY_ROT][0].param.x, 1.5707963f);
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_SCALE][0].param.x, 1.0f);
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_SCALE][0].param.y, 1.0f);
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_POS][0].param.y, 4.0f);
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_VOL][0].param.x, 1.0f);
    EXPECT_EQ(p->keys[EFFECT_TIME_KEY_POS][0].frame, 8);
}

TEST(EffectFileTest, LineNodesBlendColoursAndIndices) {
    auto file = ParseEffect(R"(<Particle><Line Name="L" Num="4" Index="7" Type="tip" Interval="0">
<LineNode Node="0" Color="255,0,0,255" Index="0"/>
<LineNode Node="3" Color="0,0,255,255" Index="3"/>
<LineNode Node="9" Color="0,255,0,255"/>
</Line></Particle>)");
    const auto* line = Particle(*file, "L")->Data<EffectLineDef>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->type, kEffectLineTip);
    EXPECT_EQ(line->interval, 1);
    // The line has points 0 to 3, so the node at 9 lies outside. It neither lengthens the list nor
    // shifts the blend with its green.
    ASSERT_EQ(line->colors.size(), 4u);
    EXPECT_EQ(line->colors[0], Tolm::Color(0xFFFF0000u));
    // Point i between nodes 0 and 3 blends with weight i / 3, so points 1 and 2 get one and two
    // thirds of the way from red to blue.
    EXPECT_EQ(line->colors[1], Tolm::LerpColor(Tolm::Color(0xFFFF0000u), Tolm::Color(0xFF0000FFu), 1.0f / 3.0f));
    EXPECT_EQ(line->colors[2], Tolm::LerpColor(Tolm::Color(0xFFFF0000u), Tolm::Color(0xFF0000FFu), 2.0f / 3.0f));
    EXPECT_EQ(line->colors[3], Tolm::Color(0xFF0000FFu));
    // Indices are blended between the same two nodes, here in steps of 1. They replace the Index
    // of 7 given on the line itself.
    EXPECT_EQ(line->indices, (std::vector<int>{0, 1, 2, 3}));
}

// Indices at the ends of the int range neither overflow the step between them nor the cast back.
TEST(EffectFileTest, LineNodeIndicesAtTheIntRangeStayInIt) {
    auto file = ParseEffect(R"(<Particle><Line Name="L" Num="3">
<LineNode Node="0" Index="-2147483648"/><LineNode Node="2" Index="2147483647"/>
</Line></Particle>)");
    const auto* line = Particle(*file, "L")->Data<EffectLineDef>();
    ASSERT_NE(line, nullptr);
    // The step spans 4294967295, which does not fit an int. Half of it added to INT_MIN gives
    // -0.5, and the cast drops the fraction, leaving 0 in the middle.
    EXPECT_EQ(line->indices, (std::vector<int>{INT_MIN, 0, INT_MAX}));
}

TEST(EffectFileTest, LinePointCountsBoundedAndMoveLineBlock) {
    auto file = ParseEffect(R"(<Particle><Line Name="A"/><Line Name="B" Num="100000"/>
<Line Name="M" Num="3"><MoveLine Dir="90,0" Speed="2,1" VelDir="fix" Gravity="0.5">
<Color Frame="0"/><UpdateEnable Frame="1" UpdateEnable="1,2"/><Vol Frame="2" Vol="3,4"/><Rot Frame="3"/>
</MoveLine></Line></Particle>)");
    // A line without Num gets 2 points, the fewest that make a segment, and 100000 is cut to 256
    // so that a file cannot ask for huge point lists.
    EXPECT_EQ(Particle(*file, "A")->Data<EffectLineDef>()->num, 2);
    EXPECT_EQ(Particle(*file, "B")->Data<EffectLineDef>()->num, 256);
    const ParticleDef* m = Particle(*file, "M");
    // A MoveLine child changes the kind of the definition, but its data is still an EffectLineDef.
    // The extra block hangs off that, so code for plain lines can read the same fields.
    EXPECT_EQ(m->kind, EFFECT_DRAW_MOVE_LINE);
    const EffectMoveLineDef* block = m->Data<EffectLineDef>()->moveLine.get();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->velDir, kEffectVelDirFix);
    EXPECT_EQ(block->decel, 1.0f);
    EXPECT_EQ(block->gravity, 0.5f);
    EXPECT_EQ(block->keys[EFFECT_MOVE_LINE_TIME_KEY_COLOR].size(), 1u);
    // Inside MoveLine the tags mean something else than under TimeKey: UpdateEnable fills the
    // velocity channel with a pair, here 1 and 2, and Vol fills the speed channel.
    ASSERT_EQ(block->keys[EFFECT_MOVE_LINE_TIME_KEY_VELOCITY].size(), 1u);
    EXPECT_EQ(block->keys[EFFECT_MOVE_LINE_TIME_KEY_VELOCITY][0].param.y, 2.0f);
    EXPECT_EQ(block->keys[EFFECT_MOVE_LINE_TIME_KEY_SPEED][0].param.x, 3.0f);
}

TEST(EffectFileTest, CollideBlockAndKindData) {
    auto file = ParseEffect(R"(<Particle>
<Dummy Name="D"><Collide Radius="2" Flex="0.5,0.1" Dir="90" Rot="180,0" Interfere="SparkFall"/></Dummy>
<Sound Name="S"/><Force Name="F" Power="1" Range="100" Decay="20" Dir="30"/>
<Interfere Name="I" Interfere="Probe" Length="5" Radius="1" Interval="4"/>
<Font Name="T" Font="Small" Text="Hi" Align="CC"/></Particle>)");
    // The collide block hangs on the definition and not on the kind's data, which is why a Dummy
    // can carry one.
    const EffectCollideDef* c = Particle(*file, "D")->collide.get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->radius, 2.0f);
    EXPECT_EQ(c->flex.centre, 0.5f);
    EXPECT_FLOAT_EQ(c->rot.centre, 3.1415927f);
    // The nine letters of SparkFall give the same key as their first eight. Names that differ
    // after the eighth letter therefore cannot be told apart.
    EXPECT_EQ(c->interfere, Tolm::NameKey("SparkFal"));
    const auto* s = Particle(*file, "S")->Data<EffectSoundDef>();
    // A Sound with nothing but a name plays at full volume without panning, and its sound key is
    // zero, so readers must expect a definition that names no sound.
    EXPECT_EQ(s->vol, 1.0f);
    EXPECT_FALSE(s->pan);
    EXPECT_TRUE(s->sound.IsZero());
    EXPECT_FLOAT_EQ(Particle(*file, "F")->Data<EffectForceDef>()->dir, 0.5235988f);
    EXPECT_EQ(Particle(*file, "I")->Data<EffectInterfereDef>()->interval, 4);
    const auto* t = Particle(*file, "T")->Data<EffectFontDef>();
    EXPECT_EQ(t->font, Tolm::NameKey("Small"));
    EXPECT_EQ(t->align, 4);
}

TEST(EffectFileTest, InlineChildFallsBackToTheOuterFile) {
    auto file = ParseEffect(R"(<Particle><Dummy Name="Outer" End="3"/>
<Effect Name="Kid"><Particle><Sprite Name="Own"/></Particle><Appear><A Particle="Outer"/></Appear></Effect>
<Effect Name="Kid"><Appear><A/><B/></Appear></Effect></Particle>)");
    EXPECT_EQ(file->ChildCount(), 1u);
    const EffectFile* kid = file->FindEffect(Tolm::NameKey("Kid"));
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->GetParent(), file.get());
    EXPECT_EQ(kid->Outermost(), file.get());
    // The first Kid has one emitter and the second has two, so a count of 1 shows that the first
    // was kept.
    EXPECT_EQ(kid->Emitters().size(), 1u);
    // The pointers are equal: the child borrows the outer file's definition and does not copy it,
    // so the outer file has to outlive its use.
    EXPECT_EQ(kid->FindParticle(Tolm::NameKey("Outer")), file->FindParticle(Tolm::NameKey("Outer")));
    EXPECT_NE(kid->FindParticle(Tolm::NameKey("Own")), nullptr);
    // Lookup goes outward from child to parent and not the other way, so particles of a child stay
    // hidden from the outer file.
    EXPECT_EQ(file->FindParticle(Tolm::NameKey("Own")), nullptr);
    EXPECT_EQ(kid->FindEffect(Tolm::NameKey("Kid")), kid);
}

// An emitter keeps the particle its name finds, even one the outer file defines after the child.
TEST(EffectFileTest, EmittersKeepTheParticleTheirNameFinds) {
    auto file = ParseEffect(R"(<Particle>
<Effect Name="Kid"><Particle><Sprite Name="Own"/></Particle>
<Appear><A Particle="Later"/><A Particle="Own"/><A Particle="None"/></Appear></Effect>
<Dummy Name="Later" End="3"/></Particle><Appear><A Particle="Later"/><A Particle="Own"/></Appear>)");
    const EffectFile* kid = file->FindEffect(Tolm::NameKey("Kid"));
    ASSERT_NE(kid, nullptr);
    const ParticleDef* later = Particle(*file, "Later");
    ASSERT_NE(later, nullptr);
    struct Case {
        const EffectFile* file;
        size_t emitter;
        const ParticleDef* expected;
    };
    // Later is defined after the child that names it, so its emitter cannot be bound for good when
    // the child is read. Own resolves inside the child but gives null from the outer file, and
    // None gives null without failing the load.
    const Case cases[] = {
        {kid, 0, later},        {kid, 1, Particle(*kid, "Own")}, {kid, 2, nullptr},
        {file.get(), 0, later}, {file.get(), 1, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_LT(c.emitter, c.file->Emitters().size());
        EXPECT_EQ(c.file->GetEmitterParticle(c.emitter), c.expected) << c.emitter;
        // The stored pointer has to agree with a fresh lookup by name, so whatever changes the
        // lookup order must change the binding with it.
        EXPECT_EQ(c.file->GetEmitterParticle(c.emitter), c.file->FindParticle(c.file->GetAppear(c.emitter).particle));
    }
}

TEST(EffectFileTest, PathChildLoadsAndSelfReferenceFailsCleanly) {
    testsupport::TempDir dir;
    // The log path is shared by the whole program. It is set again at the end, or later tests
    // would go on logging into this directory.
    Tolm::SetLogPath((dir / "Log.txt").c_str());
    testsupport::WriteFileBytes(dir / "Ring.xml",
                                R"(<Particle><Effect Name="Me" Path=")" + (dir / "Loop.xml") + R"("/></Particle>)");
    testsupport::WriteFileBytes(dir / "Loop.xml",
                                R"(<Particle><Effect Name="Back" Path=")" + (dir / "Ring.xml") + R"("/></Particle>)");
    testsupport::WriteFileBytes(dir / "Both.xml", R"(<Particle><Effect Name="Kid" Path=")" + (dir / "Loop.xml") +
                                                      R"("><Appear><A/></Appear></Effect></Particle>)");
    EffectFile ring;
    ASSERT_TRUE(ring.Load((dir / "Ring.xml").c_str()));
    // The child is found under Loop, from its file name, while Me from the XML names the particle
    // that refers to it.
    const EffectFile* loop = ring.FindEffect(Tolm::NameKey("Loop"));
    ASSERT_NE(loop, nullptr);
    // Loop names Ring again: that inner load fails, and its key finds nothing.
    EXPECT_EQ(loop->FindEffect(Tolm::NameKey("Ring")), nullptr);
    // The particle Back survives the failed load with a zero effect key, so whoever spawns it has
    // to handle a child that leads nowhere. The outer load still succeeds.
    EXPECT_TRUE(loop->FindParticle(Tolm::NameKey("Back"))->Data<EffectChildDef>()->effect.IsZero());
    EffectFile both;
    ASSERT_TRUE(both.Load((dir / "Both.xml").c_str()));
    EXPECT_EQ(both.ChildCount(), 0u);  // Path wins over the inline sections
    EXPECT_EQ(both.FindParticle(Tolm::NameKey("Kid"))->Data<EffectChildDef>()->effect, Tolm::NameKey("Loop"));
    EXPECT_NE(testsupport::ReadFileBytes(dir / "Log.txt").find("Ring.xml"), std::string::npos);
    Tolm::SetLogPath("");
}

// A readable file that holds none of the sections is some other file: it fails with a line.
TEST(EffectFileTest, UnreadableFileAndFileWithoutSectionsFail) {
    testsupport::TempDir dir;
    std::string log = dir / "Log.txt";
    Tolm::SetLogPath(log.c_str());
    EffectFile missing;
    EXPECT_FALSE(missing.Load((dir / "Missing.xml").c_str()));
    // Four files without a section of their own: a foreign root, an empty file, one whose Appear
    // is nested inside another element, and plain text. The third shows that a section counts at
    // the top level, not deeper down.
    const char* others[] = {"<Other/>", "", "<Mission Name=\"M1\"><Appear /></Mission>", "not a node file"};
    for (const char* text : others) {
        testsupport::WriteFileBytes(dir / "Other.xml", text);
        EffectFile other;
        EXPECT_FALSE(other.Load((dir / "Other.xml").c_str())) << text;
        EXPECT_EQ(other.ParticleCount(), 0u);
        EXPECT_TRUE(other.Emitters().empty());
    }
    std::string text = testsupport::ReadFileBytes(log);
    // The bracketed part is filled in at run time, so the search uses the fixed text before it.
    std::string prefix(effecttext::NoSections, std::strlen(effecttext::NoSections) - 4);  // up to "[%s]"
    size_t lines = 0;
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
        ++lines;
    }
    // One line for each of the four texts. The missing file was loaded with the same log open and
    // adds none of these, so the two failures can be told apart.
    EXPECT_EQ(lines, 4u);
    Tolm::SetLogPath("");
    // One section, even an empty one, makes a valid empty effect.
    testsupport::WriteFileBytes(dir / "Empty.xml", "<appear/>");
    EffectFile empty;
    EXPECT_TRUE(empty.Load((dir / "Empty.xml").c_str()));
    EXPECT_TRUE(empty.Emitters().empty());
}
