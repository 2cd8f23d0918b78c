// Resource sharing, release, the 8-character key rule, failed loads, teardown.
#include "framework/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/resource/ResourceContainer.h"
#include "framework/resource/ResourceHolder.h"
#include "framework/resource/Texts.h"
#include "support/TempDir.h"

namespace {

// What the fake payloads did, in order.
struct Journal {
    std::vector<std::string> events;
    // Goes up in the payload's constructor and down in its destructor, so 0 after the last release
    // means that nothing leaked and nothing was freed twice.
    int alive = 0;
    // Paths whose load fails.
    std::vector<std::string> failing;
    // Run inside a load, with the path being loaded.
    std::function<void(const char*)> onLoad;
};
// Global because the resources make their payloads themselves, with no way to hand them a journal.
// SetUp and TearDown replace it, so no events or hooks pass from one test to the next.
Journal g_journal;

struct FakeData {
    std::string path;
    // Lets a dying payload release another resource, as real data that refers to other files
    // would.
    std::function<void()> onDestroy;
    FakeData() { ++g_journal.alive; }
    ~FakeData() {
        // Runs before the count drops and the event is written, so whatever the hook frees on the
        // spot is logged ahead of this payload.
        if (onDestroy) {
            onDestroy();
        }
        --g_journal.alive;
        g_journal.events.push_back("free " + path);
    }
    bool Load(const char* p) {
        // Set before the load can fail, so that the "free" event of a failed payload still has its
        // path.
        path = p;
        g_journal.events.push_back("load " + path);
        if (g_journal.onLoad) {
            // At this point the resource is still being loaded, so the hook can call back into the
            // manager in the middle of a load.
            g_journal.onLoad(p);
        }
        for (const std::string& f : g_journal.failing) {
            if (f == p) {
                return false;
            }
        }
        return true;
    }
};

using EnemyRes = ResourceTemplate<FakeData, ResourceType::Enemy>;
using SoundRes = ResourceTemplate<FakeData, ResourceType::Sound>;
using EffectRes = ResourceTemplate<FakeData, ResourceType::Effect>;
using FrameRes = ResourceTemplate<FakeData, ResourceType::SpriteFrame>;

// Records the device calls of every resource it makes.
struct DeviceRes : ResourceTemplate<FakeData, ResourceType::Texture> {
    void OnDeviceLost() override { g_journal.events.push_back("lost " + GetPath()); }
    void OnDeviceReset() override { g_journal.events.push_back("reset " + GetPath()); }
    void Update() override { g_journal.events.push_back("update " + GetPath()); }
};
// A second kind with the same hooks, so that the order between kinds shows as well as the order
// within one.
struct DeviceMenuRes : ResourceTemplate<FakeData, ResourceType::Menu> {
    void OnDeviceLost() override { g_journal.events.push_back("lost " + GetPath()); }
    void OnDeviceReset() override { g_journal.events.push_back("reset " + GetPath()); }
    void Update() override { g_journal.events.push_back("update " + GetPath()); }
};

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal = Journal();
        // Each test gets its own log file, so Log() can be compared with the whole expected text.
        Tolm::SetLogPath(logPath_.c_str());
    }
    void TearDown() override {
        // Points the log away from the temporary folder before dir_ is destroyed with the fixture.
        Tolm::SetLogPath("Log.txt");
        g_journal = Journal();
    }
    std::string Log() const { return testsupport::ReadFileBytes(logPath_); }

    testsupport::TempDir dir_;
    // Must stay below dir_: members are initialised in the order they are declared, and this one
    // uses dir_.
    std::string logPath_ = dir_ / "Log.txt";
};

}  // namespace

TEST_F(ResourceTest, SamePathIsSharedUntilTheLastRelease) {
    ResourceManager manager;
    EnemyRes* a = manager.GetResource<EnemyRes>("Data/Enemy/Enemy01.ndx");
    EnemyRes* b = manager.GetResource<EnemyRes>("Data/Enemy/Enemy01.ndx");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_EQ(a->GetKind(), ToIndex(ResourceType::Enemy));
    // Two requests, one load: the second only raised the count.
    EXPECT_EQ(g_journal.events, (std::vector<std::string>{"load Data/Enemy/Enemy01.ndx"}));

    a->Release();
    // The count went from 2 to 1, so the entry stays in the map; the next release takes it to 0,
    // which removes the entry and frees the payload.
    EXPECT_EQ(manager.Find(ResourceType::Enemy, "Enemy01"), b);
    EXPECT_EQ(g_journal.alive, 1);
    b->Release();
    EXPECT_EQ(manager.Find(ResourceType::Enemy, "Enemy01"), nullptr);
    EXPECT_EQ(g_journal.alive, 0);
}

TEST_F(ResourceTest, KeyIsTheFirstEightCharactersOfTheBaseName) {
    struct Case {
        const char* first;
        const char* second;
        bool shared;
    };
    const Case cases[] = {
        {"Data/A/Enemy01.ndx", "Data/B/Enemy01.xml", true},        // folder and extension ignored
        {"Data/A/LongName01.ndx", "Data/B/LongName02.ndx", true},  // only 8 characters count
        {"Data\\A\\Enemy01.ndx", "Enemy01", true},                 // Windows separators
        {"Data/A/Enemy01.ndx", "Data/A/Enemy02.ndx", false},
        {"Data/A/enemy01.ndx", "Data/A/Enemy01.ndx", false},  // letter case matters
        {"Data/A/Short.ndx", "Data/A/Short2.ndx", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        g_journal = Journal();
        // A new manager for each row, so that entries from an earlier row cannot be shared with
        // this one. Its destructor frees what the row never releases.
        ResourceManager manager;
        EnemyRes* a = manager.GetResource<EnemyRes>(c.first);
        // For the second row both "LongName01" and "LongName02" are cut to "LongName", so this
        // request finds the first resource and its own path is never loaded.
        EnemyRes* b = manager.GetResource<EnemyRes>(c.second);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a == b, c.shared);
        // The shared one keeps the path it was first asked for.
        EXPECT_EQ(a->GetPath(), c.first);
        EXPECT_EQ(a->Get()->path, c.first);
        EXPECT_EQ(manager.Count(ResourceType::Enemy), c.shared ? 1u : 2u);
    }
}

TEST_F(ResourceTest, KindsAreSeparateMaps) {
    ResourceManager manager;
    EnemyRes* enemy = manager.GetResource<EnemyRes>("Data/X/Same.ndx");
    SoundRes* sound = manager.GetResource<SoundRes>("Data/X/Same.ndx");
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(sound, nullptr);
    // The two template types are unrelated, so the pointers are compared as their common base.
    EXPECT_NE(static_cast<Resource*>(enemy), static_cast<Resource*>(sound));
    EXPECT_EQ(enemy->GetRefCount(), 1);
    EXPECT_EQ(sound->GetRefCount(), 1);
    EXPECT_EQ(g_journal.alive, 2);
}

TEST_F(ResourceTest, FailedLoadKeepsNothingAndIsTriedAgain) {
    ResourceManager manager;
    g_journal.failing = {"Data/Missing.ndx"};
    EXPECT_EQ(manager.GetResource<EnemyRes>("Data/Missing.ndx"), nullptr);
    // A failed resource must not stay in the map, or the next request would be handed an unloaded
    // one.
    EXPECT_EQ(manager.Count(ResourceType::Enemy), 0u);
    EXPECT_EQ(g_journal.alive, 0);  // the half-made payload went with it
    // Get-or-load itself is silent; containers name the file.
    EXPECT_EQ(Log(), "");

    // The failure is not remembered: once the file can be read, the same path loads as if asked
    // for the first time.
    g_journal.failing.clear();
    EnemyRes* later = manager.GetResource<EnemyRes>("Data/Missing.ndx");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetRefCount(), 1);
}

TEST_F(ResourceTest, ContainerFailedAddReturnsNoKeyAndLogs) {
    ResourceManager manager;
    g_journal.failing = {"Data/Gone.ndx"};
    {
        ResourceContainer<EnemyRes> container;
        EXPECT_TRUE(container.Add("Data/Gone.ndx", &manager).IsZero());
        // An empty path gives the zero key too, but without a message: the log below must hold one
        // line only, the one for Gone.ndx.
        EXPECT_TRUE(container.Add("", &manager).IsZero());
        EXPECT_TRUE(container.Entries().empty());
        // Builds the expected line from the shared text by putting the path where the two
        // characters "%s" stand.
        EXPECT_EQ(Log(), std::string(resourcetext::LoadFailed)
                                 .replace(std::string(resourcetext::LoadFailed).find("%s"), 2, "Data/Gone.ndx") +
                             "\n");
        // The "×" mark opens the line.
        EXPECT_EQ(Log().substr(0, 2), "\x81\x7E");
    }
    EXPECT_EQ(manager.Count(ResourceType::Enemy), 0u);
}

TEST_F(ResourceTest, ContainerHoldsOneReferencePerKey) {
    ResourceManager manager;
    EnemyRes* outside = manager.GetResource<EnemyRes>("Data/E/Enemy01.ndx");
    {
        ResourceContainer<EnemyRes> container;
        Tolm::NameKey k1 = container.Add("Data/E/Enemy01.ndx", &manager);
        // The key is already held, so the reference this Add might take must not be kept: the
        // count below is 2, not 3.
        Tolm::NameKey k2 = container.Add("Data/Other/Enemy01.xml", &manager);
        EXPECT_EQ(k1, Tolm::NameKey("Enemy01"));
        EXPECT_EQ(k1, k2);
        EXPECT_EQ(container.Find(k1), outside);
        EXPECT_EQ(container.FindPayload(k1), outside->Get());
        EXPECT_EQ(outside->GetRefCount(), 2);
    }
    // The container's destructor gave back its one reference and left the outside holder's alone.
    EXPECT_EQ(outside->GetRefCount(), 1);
    outside->Release();
    EXPECT_EQ(g_journal.alive, 0);
}

TEST_F(ResourceTest, HolderReleasesOnceAndOnReset) {
    ResourceManager manager;
    EnemyRes* first = manager.GetResource<EnemyRes>("A");
    {
        // The holder takes over the reference from GetResource and adds none of its own.
        ResourceHolder<EnemyRes> holder(first);
        // The request raises the count to 2 before Reset runs, and Reset then releases the old
        // reference, leaving 1. Skipping the release because the pointer is the same would leave
        // 2.
        holder.Reset(manager.GetResource<EnemyRes>("A"));  // same one again: still one reference held
        EXPECT_EQ(first->GetRefCount(), 1);
        holder.Reset(manager.GetResource<EnemyRes>("B"));
        EXPECT_EQ(manager.Find(ResourceType::Enemy, "A"), nullptr);
        // The first call frees B; the second, and the destructor after it, find the holder empty
        // and do nothing.
        holder.Release();
        holder.Release();
    }
    EXPECT_EQ(g_journal.alive, 0);
}

// Payloads that release each other at teardown, in both kind orders: every
// payload is freed once and no release touches a freed resource.
TEST_F(ResourceTest, TeardownFreesEverythingWhateverTheCounts) {
    // On the heap, so that the test chooses the moment of teardown and can look at the journal
    // afterwards.
    auto* manager = new ResourceManager;
    EffectRes* effect = manager->GetResource<EffectRes>("Data/Effect/Spark.ndx");  // kind 11
    FrameRes* frame = manager->GetResource<FrameRes>("Data/Frame/Ship.ndx");       // kind 12
    EnemyRes* leaked = manager->GetResource<EnemyRes>("Data/Enemy/Held.ndx");      // still held
    // A second reference that nobody gives back, so the count is 2 when the manager goes. Teardown
    // must free by the map, not wait for counts to reach 0.
    manager->GetResource<EnemyRes>("Data/Enemy/Held.ndx");
    (void)leaked;
    // The effect holds the frame and the frame holds the effect.
    FrameRes* frameRef = manager->GetResource<FrameRes>("Data/Frame/Ship.ndx");
    EffectRes* effectRef = manager->GetResource<EffectRes>("Data/Effect/Spark.ndx");
    // Whichever of the two payloads is destroyed first calls Release on the other in the middle of
    // teardown, and the other then calls Release on a resource already being taken down. Both
    // resources must therefore stay valid until all payloads are gone.
    effect->Get()->onDestroy = [frameRef] { frameRef->Release(); };
    frame->Get()->onDestroy = [effectRef] { effectRef->Release(); };
    EXPECT_EQ(g_journal.alive, 3);
    delete manager;
    EXPECT_EQ(g_journal.alive, 0);
    int frees = 0;
    for (const std::string& e : g_journal.events) {
        // rfind from position 0 is a "starts with" test, and its result adds 1 or 0.
        frees += e.rfind("free ", 0) == 0;
    }
    // One for each payload: Spark, Ship and Held. A double free would give 4.
    EXPECT_EQ(frees, 3);
}

TEST_F(ResourceTest, AFileNamingItselfFailsInsteadOfRecursing) {
    ResourceManager manager;
    int depth = 0;
    // Starts as a pointer that is not null and is never followed, so the null found later must
    // have come from GetResource.
    Resource* inner = reinterpret_cast<Resource*>(1);
    g_journal.onLoad = [&](const char*) {
        // Bounds the recursion, so that a lost guard shows up as a failed check on depth and not
        // as a stack overflow.
        if (++depth > 3) {
            return;  // without a guard this would go on forever
        }
        // Folder and extension differ from the outer path, but the key is "Loop" in both, so the
        // guard has to compare keys and not paths.
        inner = manager.GetResource<EnemyRes>("Data/Other/Loop.xml");
    };
    EnemyRes* outer = manager.GetResource<EnemyRes>("Data/Loop.ndx");
    ASSERT_NE(outer, nullptr);
    // The hook ran for the outer load only; the inner request was turned away before it made a
    // payload.
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(inner, nullptr);
    // The refused request must not count as a holder of the outer resource, which still loads
    // normally.
    EXPECT_EQ(outer->GetRefCount(), 1);
    EXPECT_EQ(Log().substr(0, 2), "\x81\x7E");
    // The message names the path of the inner request, not that of the file being loaded.
    EXPECT_NE(Log().find("Data/Other/Loop.xml"), std::string::npos);
}

TEST_F(ResourceTest, DeviceAndUpdateFanOutInKindThenKeyOrder) {
    ResourceManager manager;
    // Asked for out of order, Tex2 before Tex1 and textures before the menu, so that the order of
    // the requests cannot pass for the expected one.
    manager.GetResource<DeviceRes>("Tex2");
    manager.GetResource<DeviceMenuRes>("Menu");
    manager.GetResource<DeviceRes>("Tex1");
    manager.GetResource<EnemyRes>("Plain");  // the base does nothing
    // Drops the "load" events, leaving only what the three calls below add.
    g_journal.events.clear();
    manager.OnDeviceLost();
    manager.OnDeviceReset();
    manager.Update();
    // Kind 10 before kind 15; within a kind, key order ("Tex1" < "Tex2").
    EXPECT_EQ(g_journal.events,
              (std::vector<std::string>{"lost Menu", "lost Tex1", "lost Tex2", "reset Menu", "reset Tex1", "reset Tex2",
                                        "update Menu", "update Tex1", "update Tex2"}));
}

TEST_F(ResourceTest, ReleaseOfAResourceNotInTheMapDeletesNothing) {
    ResourceManager manager;
    EnemyRes* a = manager.GetResource<EnemyRes>("A");
    manager.GetResource<EnemyRes>("A");
    // Has the same kind as A but lives on the stack, so a delete by Remove or Release would be an
    // error at once.
    EnemyRes stray;  // never registered
    manager.Remove(&stray);
    stray.Release();
    EXPECT_EQ(manager.Find(ResourceType::Enemy, "A"), a);
    // Still the two requests for A: neither call on the stray took a count from the entry of the
    // same kind.
    EXPECT_EQ(a->GetRefCount(), 2);
}

TEST_F(ResourceTest, ContainerLoadAddsEveryNonEmptyPathOnce) {
    ResourceManager manager;
    Tolm::Node list("Sound");
    list.AppendChild("A")->AddAttribute("Path", "Data/Sound/Shot.wav");
    list.AppendChild("B")->AddAttribute("Path", "");
    list.AppendChild("C")->AddAttribute("Name", "NoPath");
    list.AppendChild("D")->AddAttribute("Path", "Data/Other/Shot.ogg");  // same key
    list.AppendChild("E")->AddAttribute("Path", "Data/Sound/Boom.wav");
    // The kind comes from the template argument, so sound paths are stored here as Enemy
    // resources; the extension plays no part.
    ResourceContainer<EnemyRes> container;
    container.Load(&list, &manager);
    // A null list adds nothing and leaves the entries from the first Load in place.
    container.Load(nullptr, &manager);
    // Five children give two entries: B is empty, C has no Path, and D has the key "Shot" that A
    // already brought in.
    EXPECT_EQ(container.Entries().size(), 2u);
    EXPECT_NE(container.Find("Shot"), nullptr);
    EXPECT_NE(container.Find("Boom"), nullptr);
    EXPECT_EQ(container.Find("Shot")->GetPath(), "Data/Sound/Shot.wav");
    // D asked for the same key, but its extra reference must not be left behind.
    EXPECT_EQ(container.Find("Shot")->GetRefCount(), 1);
}

TEST_F(ResourceTest, RetainCountsOneHolderMoreAsGetResourceDoes) {
    ResourceManager manager;
    EnemyRes* a = manager.GetResource<EnemyRes>("Data/Enemy/Enemy01.ndx");
    ASSERT_NE(a, nullptr);
    // Takes the count from 1 to 2 without a path or a load, for a caller that already has the
    // pointer. It has to be paired with a Release like any other reference.
    manager.Retain(a);
    EXPECT_EQ(a->GetRefCount(), 2);
    a->Release();
    EXPECT_EQ(manager.Find(ResourceType::Enemy, "Enemy01"), a);  // the retained holder keeps it
    a->Release();
    EXPECT_EQ(manager.Find(ResourceType::Enemy, "Enemy01"), nullptr);
    EXPECT_EQ(g_journal.alive, 0);

    // Not this manager's: nothing counted.
    ResourceManager other;
    EnemyRes* b = other.GetResource<EnemyRes>("B");
    EnemyRes stray;
    // The manager has to look for the resource in its own map: b is registered with the other one,
    // and the stray with none.
    manager.Retain(b);
    manager.Retain(&stray);
    manager.Retain(nullptr);
    // Still the one reference from its own manager's GetResource.
    EXPECT_EQ(b->GetRefCount(), 1);
    EXPECT_EQ(stray.GetRefCount(), 0);
}
