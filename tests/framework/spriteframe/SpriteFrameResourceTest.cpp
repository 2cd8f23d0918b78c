// Sprite-frame files through the resource manager: shared nested files, counts, containers, cycles.
#include <gtest/gtest.h>

#include "framework/resource/ResourceManager.h"
#include "framework/spriteframe/SpriteFrame.h"
#include "framework/spriteframe/SpriteFrameResource.h"
#include "framework/spriteframe/Texts.h"
#include "tests/framework/spriteframe/SpriteFrameTestSupport.h"

namespace {

struct ManagedAssets {
    ResourceManager manager;
};

TEST(SpriteFrameResource, NestedFilesAreSharedAndReleasedWithTheirHolder) {
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "Blade.xml", "<Bone><Bone Name=\"Edge\" /></Bone>");
    std::string blade = dir / "Blade.xml";
    testsupport::WriteFileBytes(dir / "Hand.xml", "<Bone><Bone Name=\"L\" Frame=\"" + blade +
                                                      "\" /><Bone Name=\"R\" Frame=\"" + blade + "\" /></Bone>");
    testsupport::WriteFileBytes(dir / "Arm.xml", "<Bone><Bone Name=\"H\" Frame=\"" + blade + "\" /></Bone>");
    ManagedAssets m;
    {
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
    EXPECT_TRUE(frames.Add("/nonexistent/Ghost.xml", &m.manager).IsZero());
    EXPECT_EQ(m.manager.Count(ResourceType::SpriteFrame), 0u);
}

TEST(SpriteFrameResource, LoopThroughTheManagerIsCutOnce) {
    sftest::InFixtureDir here;
    sftest::CapturedLog log;
    ManagedAssets m;
    SpriteFrameResource* a = m.manager.GetResource<SpriteFrameResource>("LoopA.xml");
    ASSERT_NE(a, nullptr);
    const SpriteFrameFile* b = a->Get()->FindSpriteFrame("LoopB");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->FindSpriteFrame("LoopA"), nullptr);
    EXPECT_EQ(log.Count(sftest::LinePrefix(spriteframetext::LoadCycle)), 1);
    a->Release();
    EXPECT_EQ(m.manager.Count(ResourceType::SpriteFrame), 0u);
}

}  // namespace
