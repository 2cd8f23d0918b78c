// Effect resources: shared files, references held by running effects, nested files, the interference table.
#include <gtest/gtest.h>

#include "engine/graphics/Texture.h"
#include "engine/system/Log.h"
#include "framework/effect/EffectResource.h"
#include "framework/effect/EffectSpriteFrameHost.h"
#include "framework/effect/EffectTestSupport.h"
#include "framework/interfere/InterfereManager.h"
#include "framework/resource/ResourceManager.h"
#include "support/TempDir.h"

namespace {

// Fixture with a temporary directory for the XML files and one ResourceManager. Member order
// matters: resources_ is declared after dir_, so it is destroyed first, while the directory still
// exists.
class EffectResourceTest : public testing::Test {
protected:
    void SetUp() override { Tolm::SetLogPath((dir_ / "Log.txt").c_str()); }
    // The path is replaced while dir_ still exists, because gtest runs TearDown before the
    // fixture's members are destroyed.
    void TearDown() override { Tolm::SetLogPath(""); }
    // Returns the full path, which the tests pass to a loader or paste into the Path attribute of
    // another file.
    std::string Write(const std::string& name, const std::string& text) {
        testsupport::WriteFileBytes(dir_ / name, text);
        return dir_ / name;
    }
    size_t Effects() const { return resources_.Count(ResourceType::Effect); }

    testsupport::TempDir dir_;
    ResourceManager resources_;
};

}  // namespace

TEST_F(EffectResourceTest, RunningEffectOutlivesTheReferenceOfItsStarter) {
    std::string path = Write("Puff.xml", R"(<Effect End="3"/><Particle><Effect Name="Kid" End="2"/></Particle>
<Appear><A Particle="Kid"/></Appear>)");
    EffectManager effects;
    auto* resource = resources_.GetResource<EffectResource>(path.c_str());
    ASSERT_NE(resource, nullptr);
    EffectInstance* e = effects.Create(resource->Get(), Tolm::Matrix());
    // One reference belongs to GetResource's caller and one to the instance, which took it in
    // Create, before any update.
    EXPECT_EQ(resource->GetRefCount(), 2);
    resource->Release();  // the starter is gone
    ASSERT_EQ(Effects(), 1u);
    // A new instance is pending until an update takes it in, so both counts are needed to see that
    // work remains. The bound of 10 turns an effect that does not end into a failed check instead
    // of a hang.
    for (int u = 0; u < 10 && effects.ActiveCount() + effects.PendingCount() > 0; ++u) {
        effects.Update();
        // Reading e is limited to the first pass, because the instance is deleted during a later
        // one. The End of 3 shows the file is still intact after the starter's Release.
        if (u == 0) {
            EXPECT_EQ(e->GetFile()->GetEnd(), 3);
        }
    }
    EXPECT_EQ(effects.ActiveCount(), 0u);
    EXPECT_EQ(Effects(), 0u);  // the last effect took the last reference
}

// Only a resource manager: an effect shows a sprite frame it names, whose bone starts another
// effect through the manager's services, in the same effect manager; every file goes with the last effect.
TEST_F(EffectResourceTest, EffectFileRunsWithOnlyAResourceManager) {
    std::string spark = Write("Spark.xml", R"(<Effect End="2"/>)");
    // Bone Gun sits at 5,0 and starts Spark at frame 1 of the animation Go, so Spark is reached
    // only through Walker, not from Show itself.
    std::string walker = Write("Walker.xml", R"(<Bone><Bone Name="Gun" Pos="5,0"/></Bone>
<Anime><Anime Name="Go" End="4"><Bone Name="Gun"><Effect Frame="1" Path=")" +
                                                 spark + R"("/></Bone></Anime></Anime>)");
    std::string show = Write("Show.xml", R"(<Effect End="6"/><Particle><Frame Name="F" End="6" Path=")" + walker +
                                             R"(" Anime="Go"/></Particle><Appear><A Particle="F"/></Appear>)");
    EffectManager effects;
    EffectSpriteFrameHost host(&effects);
    ResourceServices services;
    services.effects = &effects;
    services.effectHost = &host;
    resources_.SetServices(services);
    auto* resource = resources_.GetResource<EffectResource>(show.c_str());
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resources_.Count(ResourceType::SpriteFrame), 1u);
    // Loading Show pulled in Walker, and Walker pulled in Spark: two effect files and one sprite
    // frame file from a single GetResource call.
    EXPECT_EQ(Effects(), 2u);
    // The lookup uses the file's name without directory or extension. Its result is not released
    // here, and the zero counts at the end show that Find added no reference.
    const EffectFile* sparkFile = static_cast<EffectResource*>(resources_.Find(ResourceType::Effect, "Spark"))->Get();
    ASSERT_NE(resource->Get()->FindSpriteFrame("Walker"), nullptr);
    effects.Create(resource->Get(), Tolm::Matrix::Translation(100, 0));
    resource->Release();
    bool sparked = false;
    // GetInstance is indexed over active and pending instances together, so an effect that was
    // started during this update is seen as well.
    for (int u = 0; u < 20 && effects.ActiveCount() + effects.PendingCount() > 0; ++u) {
        effects.Update();
        for (size_t i = 0; i < effects.ActiveCount() + effects.PendingCount(); ++i) {
            // The result is kept once true, because Spark has an End of 2 and is gone again before
            // the loop stops.
            sparked = sparked || effects.GetInstance(i)->GetFile() == sparkFile;
        }
    }
    EXPECT_TRUE(sparked);
    EXPECT_EQ(effects.ActiveCount() + effects.PendingCount(), 0u);
    EXPECT_EQ(Effects(), 0u);
    EXPECT_EQ(resources_.Count(ResourceType::SpriteFrame), 0u);
}

TEST_F(EffectResourceTest, NamedFilesAreSharedAndLoopsFailCleanly) {
    // Bee's path is built before Bee is written, since Aye and Bee name each other and one of them
    // has to be written first.
    std::string b = dir_ / "Bee.xml";
    std::string a = Write("Aye.xml", R"(<Particle><Effect Name="B" Path=")" + b + R"("/></Particle>)");
    Write("Bee.xml",
          R"(<Particle><Effect Name="A" Path=")" + a + R"("/><Effect Name="Gone" Path="Nope.xml"/></Particle>)");
    std::string c = Write("Sea.xml", R"(<Particle><Effect Name="B" Path=")" + b + R"("/></Particle>)");
    // Loading Aye loads Bee, which in turn asks for Aye. The load of the outer file still
    // succeeds, although two references inside Bee fail.
    auto* ra = resources_.GetResource<EffectResource>(a.c_str());
    ASSERT_NE(ra, nullptr);
    const EffectFile* bee = ra->Get()->FindEffect(Tolm::NameKey("Bee"));
    ASSERT_NE(bee, nullptr);
    // Bee names Aye, which is still loading: that reference fails and keeps nothing.
    EXPECT_TRUE(bee->FindParticle(Tolm::NameKey("A"))->Data<EffectChildDef>()->effect.IsZero());
    EXPECT_TRUE(bee->FindParticle(Tolm::NameKey("Gone"))->Data<EffectChildDef>()->effect.IsZero());
    auto* rc = resources_.GetResource<EffectResource>(c.c_str());
    ASSERT_NE(rc, nullptr);
    // Sea gets the very same EffectFile object that Aye uses, so the three loaded files are Aye,
    // Bee and Sea, with no second copy of Bee.
    EXPECT_EQ(rc->Get()->FindEffect(Tolm::NameKey("Bee")), bee);
    EXPECT_EQ(Effects(), 3u);
    // After this release Bee is still held by Aye, and releasing Aye then frees both. Had Bee kept
    // a reference to Aye, the pair would hold each other and the count would not reach zero.
    rc->Release();
    ra->Release();
    EXPECT_EQ(Effects(), 0u);
}

TEST_F(EffectResourceTest, InterferenceTableIsASharedResource) {
    std::string spark = Write("Spark.xml", "<Effect End=\"2\"/>");
    // The Shot entry names its effect by the key Spark, while the Effect section gives the path
    // that the file is loaded from.
    std::string table = Write("Interfere.xml", R"(<Param><R Name="Shot" Effect="Spark"/></Param>
<Effect><E Path=")" + spark + R"("/></Effect>)");
    EffectManager effects;
    InterfereManager interfere(&effects, &resources_);
    ASSERT_TRUE(interfere.Load(table.c_str()));
    EXPECT_EQ(resources_.Count(ResourceType::Interfere), 1u);
    EXPECT_NE(interfere.GetData()->FindEffect(Tolm::NameKey("Spark")), nullptr);
    ASSERT_TRUE(interfere.Load(table.c_str()));  // released, then loaded again
    EXPECT_EQ(resources_.Count(ResourceType::Interfere), 1u);
    // A failed load does not keep the earlier table: the data becomes null, the old table's
    // reference is given back, and Spark goes with it.
    EXPECT_FALSE(interfere.Load((dir_ / "None.xml").c_str()));
    EXPECT_EQ(interfere.GetData(), nullptr);
    EXPECT_EQ(resources_.Count(ResourceType::Interfere), 0u);
    EXPECT_EQ(Effects(), 0u);
}

namespace {

// Textures named by a file's own "Tex" list, by the keys of their paths.
struct FakeTexture : Tolm::TextureInterface {};
// Only the address of this object matters. Lookups return it for a known key, and the test
// compares pointers.
FakeTexture g_texture;

// Minimal EffectAssets that knows textures alone. The other lookups return null, so a successful
// find in the test below can only come from a Tex list.
class ListAssets final : public EffectAssets {
public:
    // Children without a Path attribute are skipped. The stored bool has no meaning of its own;
    // the map serves as a set of keys.
    void LoadList(EffectAssetKind kind, const Tolm::Node& section) override {
        if (kind != EffectAssetKind::Texture) {
            return;
        }
        for (const Tolm::Node* child : section.Children()) {
            if (const Tolm::NodeText* path = child->FindAttribute("Path")) {
                textures_.emplace(Tolm::NameKey::FromString(*path), true);
            }
        }
    }
    Tolm::NameKey Add(EffectAssetKind, const char*) override { return Tolm::NameKey(); }
    Tolm::TextureInterface* FindTexture(const Tolm::NameKey& key) const override {
        return textures_.Find(key) != nullptr ? &g_texture : nullptr;
    }
    const Tolm::Font* FindFont(const Tolm::NameKey&) const override { return nullptr; }
    const SpriteFrameFile* FindSpriteFrame(const Tolm::NameKey&) const override { return nullptr; }
    const Tolm::SoundFile* FindSound(const Tolm::NameKey&) const override { return nullptr; }
    const EffectFile* FindEffect(const Tolm::NameKey&) const override { return nullptr; }
    // A child starts with an empty set and no link to this one, so finding an outer texture
    // through the child depends on EffectFile's own lookup.
    std::unique_ptr<EffectAssets> MakeForChild() const override { return std::make_unique<ListAssets>(); }

private:
    Tolm::NameKeyMap<bool> textures_;
};

}  // namespace

TEST(EffectAssetsTest, InlineChildFindsTheOuterFilesTexturesAndPieces) {
    auto file = effecttest::ParseEffect(
        R"(<Tex><T Path="Glow"/></Tex><Piece><Rect Name="Dot" Tex="Glow" Rect="0,0,4,4"/></Piece>
<Particle><Effect Name="Kid"><Tex><T Path="Own"/></Tex></Effect></Particle>)",
        std::make_unique<ListAssets>());
    const EffectFile* kid = file->FindEffect(Tolm::NameKey("Kid"));
    ASSERT_NE(kid, nullptr);
    // Glow is missing from the child's own assets and is found through the outer file. The search
    // does not run the other way: Own, listed in the child, stays unknown to the outer file.
    EXPECT_EQ(kid->FindTexture(Tolm::NameKey("Glow")), &g_texture);
    EXPECT_EQ(kid->FindTexture(Tolm::NameKey("Own")), &g_texture);
    EXPECT_EQ(file->FindTexture(Tolm::NameKey("Own")), nullptr);
    EXPECT_NE(kid->FindPiece(Tolm::NameKey("Dot")), nullptr);
    EXPECT_EQ(kid->FindTexture(Tolm::NameKey("None")), nullptr);
}
