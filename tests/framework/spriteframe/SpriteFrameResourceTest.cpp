// Sprite-frame files through the resource manager: shared nested files, counts, containers, cycles.
#include <gtest/gtest.h>

#include "framework/effect/EffectResource.h"
#include "framework/resource/ResourceManager.h"
#include "framework/resource/SoundResource.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "framework/spriteframe/Texts.h"
#include "tests/framework/spriteframe/SpriteFrameFakeHosts.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"

namespace {

// Loads sprite-frame files through a ResourceManager and checks who holds what. A file, effect or
// sound named in several places is one resource, found by its file name without folder or
// extension. Nested files are held by the file that names them, so letting go of the outer one
// must bring the counts back to zero. The manager is declared before the containers and instances
// that use it, so it outlives them. The last test also gives the manager services, through which
// bones reach the fake effect and sound hosts.
struct ManagedAssets {
    ResourceManager manager;
};

TEST(SpriteFrameResource, NestedFilesAreSharedAndReleasedWithTheirHolder) {
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "Blade.xml", "<Bone><Bone Name=\"Edge\" /></Bone>");
    std::string blade = dir / "Blade.xml";
    // Hand names Blade on two bones and Arm names it once more, yet the reference count below is
    // 2: one for each file that uses it, not one for each bone.
    testsupport::WriteFileBytes(dir / "Hand.xml", "<Bone><Bone Name=\"L\" Frame=\"" + blade +
                                                      "\" /><Bone Name=\"R\" Frame=\"" + blade + "\" /></Bone>");
    testsupport::WriteFileBytes(dir / "Arm.xml", "<Bone><Bone Name=\"H\" Frame=\"" + blade + "\" /></Bone>");
    ManagedAssets m;
    {
        // The inner scope ends the instance first, then the container, so the count after it shows
        // what remains once the holders are gone.
        SpriteFrameContainer frames;
        Tolm::NameKey hand = frames.Add((dir / "Hand.xml").c_str(), &m.manager);
        Tolm::NameKey arm = frames.Add((dir / "Arm.xml").c_str(), &m.manager);
        EXPECT_EQ(hand, Tolm::NameKey("Hand"));
        const SpriteFrameFile* handFile = frames.FindPayload(hand);
        const SpriteFrameFile* armFile = frames.FindPayload(arm);
        ASSERT_NE(handFile, nullptr);
        ASSERT_NE(armFile, nullptr);
        // One Blade for both files.
        EXPECT_EQ(handFile->FindSpriteFrame("Blade"), armFile->FindSpriteFrame("Blade"));
        // Hand, Arm and the one Blade.
        EXPECT_EQ(m.manager.Count(ResourceType::SpriteFrame), 3u);
        Resource* shared = m.manager.Find(ResourceType::SpriteFrame, "Blade");
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->GetRefCount(), 2);
        SpriteFrame sf;
        sf.Init(handFile);
        EXPECT_NE(sf.GetBoneMatrix("L"), nullptr);
    }
    EXPECT_EQ(m.manager.Count(ResourceType::SpriteFrame), 0u);
}

TEST(SpriteFrameResource, FailedFileHoldsNothing) {
    sftest::CapturedLog log;
    ManagedAssets m;
    SpriteFrameContainer frames;
    // The zero key is the sign of failure, and the failed entry must not stay registered with the
    // manager.
    EXPECT_TRUE(frames.Add("/nonexistent/Ghost.xml", &m.manager).IsZero());
    EXPECT_EQ(m.manager.Count(ResourceType::SpriteFrame), 0u);
}

TEST(SpriteFrameResource, LoopThroughTheManagerIsCutOnce) {
    // LoopA.xml is named without a folder, so the test has to run from where the fixtures lie.
    sftest::InFixtureDir here;
    sftest::CapturedLog log;
    ManagedAssets m;
    SpriteFrameResource* a = m.manager.GetResource<SpriteFrameResource>("LoopA.xml");
    ASSERT_NE(a, nullptr);
    const SpriteFrameFile* b = a->Get()->FindSpriteFrame("LoopB");
    ASSERT_NE(b, nullptr);
    // The loop is cut at the link back, not at the first nested file: LoopA still gets LoopB, and
    // LoopB goes without LoopA.
    EXPECT_EQ(b->FindSpriteFrame("LoopA"), nullptr);
    EXPECT_EQ(log.Count(sftest::LinePrefix(spriteframetext::LoadCycle)), 1);
    // One release must free both files. Had LoopB kept a hold on LoopA, the two would keep each
    // other alive and the count would not reach zero.
    a->Release();
    EXPECT_EQ(m.manager.Count(ResourceType::SpriteFrame), 0u);
}

// A mono 16-bit wave of silence.
std::string SilentWave() {
    // Wave files store the low byte first: 22050 is 0x5622 and is written as 22 56.
    auto u16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    auto u32 = [&](unsigned v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    // The fields must agree with each other: 22050 samples of 2 bytes make 44100 bytes a second,
    // and 200 bytes of data are 100 samples. The zeros come from the counting constructor, because
    // a literal would end at its first zero byte.
    std::string body = "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16) + "data" +
                       u32(200) + std::string(200, '\0');
    // The size counts everything after itself, here 236 bytes.
    return "RIFF" + u32(static_cast<unsigned>(body.size())) + body;
}

// Only a resource manager: a bone's own effect and sound, and the event effect of a nested
// file, reach the manager's services; withdrawn, they are no longer reached.
TEST(SpriteFrameResource, BonesStartWhatTheyNameThroughTheServicesOfTheirManager) {
    testsupport::TempDir dir;
    std::string spark = dir / "Spark.xml";
    std::string hum = dir / "Hum.wav";
    std::string inner = dir / "Inner.xml";
    testsupport::WriteFileBytes(spark, "<Effect End=\"2\" />");
    testsupport::WriteFileBytes(hum, SilentWave());
    testsupport::WriteFileBytes(inner,
                                "<Bone><Bone Name=\"Tip\" /></Bone><Anime><Anime Name=\"Go\" End=\"4\" "
                                "Loop=\"true\"><Bone Name=\"Tip\"><Effect Frame=\"1\" Path=\"" +
                                    spark + "\" /></Bone></Anime></Anime>");
    testsupport::WriteFileBytes(
        dir / "Outer.xml", "<Bone><Bone Name=\"Gun\" Pos=\"10,0\"><Effect Path=\"" + spark + "\" /><Sound Path=\"" +
                               hum + "\" /></Bone><Bone Name=\"Arm\" Frame=\"" + inner + "\" Anime=\"Go\" /></Bone>");
    ResourceManager resources;
    sftest::FakeEffectHost effects;
    sftest::FakeSoundHost sounds;
    resources.SetServices(sftest::HostServices(effects, sounds));
    SpriteFrameResource* outer = resources.GetResource<SpriteFrameResource>((dir / "Outer.xml").c_str());
    ASSERT_NE(outer, nullptr);
    // Outer and the Inner it nests.
    EXPECT_EQ(resources.Count(ResourceType::SpriteFrame), 2u);
    EXPECT_EQ(resources.Count(ResourceType::Effect), 1u);  // one Spark for both files
    EXPECT_EQ(resources.Count(ResourceType::Sound), 1u);
    auto* sparkFile = static_cast<EffectResource*>(resources.Find(ResourceType::Effect, "Spark"))->Get();
    {
        SpriteFrame sf;
        sf.Init(outer->Get());
        ASSERT_EQ(effects.created, 1);  // the resident one
        EXPECT_EQ(effects.live.front()->file, sparkFile);
        // The effect starts at the place of Gun, whose Pos is 10,0.
        EXPECT_NEAR(effects.live.front()->matrix.GetTranslation().x, 10.0f, 1e-4f);
        EXPECT_EQ(sounds.live.size(), 1u);
        sf.Update(nullptr);
        sf.Update(nullptr);  // the nested file's frame 1
        EXPECT_EQ(effects.created, 2);
        EXPECT_EQ(effects.live.back()->file, sparkFile);

        // The instance is already running, so this holds only if the services are asked for at the
        // time of use. Eight more updates take the four-frame loop past frame 1 twice, which would
        // otherwise start two more effects.
        resources.SetServices(ResourceServices());
        for (int i = 0; i < 8; ++i) {
            sf.Update(nullptr);
        }
        EXPECT_EQ(effects.created, 2);
    }
    // The instance has gone with its scope by now. Releasing Outer must also free Inner, Spark and
    // Hum.
    outer->Release();
    EXPECT_EQ(resources.Count(ResourceType::SpriteFrame), 0u);
    EXPECT_EQ(resources.Count(ResourceType::Effect), 0u);
    EXPECT_EQ(resources.Count(ResourceType::Sound), 0u);
}

}  // namespace
