// Texture lists with colour keys, sharing across lists, fonts, and the device reset fan-out.
#include "framework/resource/TextureResource.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/Node.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/GraphicsFixture.h"
#include "engine/system/System.h"
#include "framework/app/EngineOnRecording.h"
#include "framework/resource/FontResource.h"
#include "framework/resource/ResourceManager.h"
#include "support/TempDir.h"

namespace {

// Loads small bitmaps and a font through the resource manager on a recording graphics device, then
// reads back colour keys, reference counts and device handles. A texture takes its key when it is
// first loaded, from its own Trans or else its list's, and a later list that shares it does not
// change that key. Device loss empties the handles while the resource objects stay, so pointers
// taken before a reset still work after it. The engine must run before a manager loads anything,
// which SetUp sees to.
constexpr uint32_t kMagenta = 0xFFFF00FFu;

// The engine on the recording device, and a few image files.
class DeviceResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frameworktest::StartEngine(dir_ / "Log.txt"));
        std::filesystem::create_directories(dir_ / "Data/Tex");
        for (const char* name : {"A", "B", "C", "D"}) {
            testsupport::WriteFileBytes(Path(name), gfxtest::MakeBmp24(2, 2, {0xFF00FF, 0x123456, 0, 0xFFFFFF}));
        }
    }
    void TearDown() override { frameworktest::StopEngine(); }
    std::string Path(const char* name) const { return dir_ / ("Data/Tex/" + std::string(name) + ".bmp"); }
    // The resource key comes from the file name in Path, not from the node's name. A null trans
    // leaves the attribute out, which is a different case from an empty one.
    Tolm::Node* Child(Tolm::Node& list, const char* name, const char* trans = nullptr) {
        Tolm::Node* child = list.AppendChild(name);
        child->AddAttribute("Path", Path(name));
        if (trans != nullptr) {
            child->AddAttribute("Trans", trans);
        }
        return child;
    }
    static uint32_t KeyOf(const TextureContainer& list, const char* name) {
        Tolm::Texture* texture = list.FindPayload(name);
        // The odd value stands for "no entry", so a texture that failed to load is not mistaken
        // for one with key 0.
        return texture != nullptr ? texture->GetColorKey() : 0xDEADBEEFu;
    }

    testsupport::TempDir dir_;
};

}  // namespace

TEST_F(DeviceResourceTest, ListColourKeyAndAChildsOwn) {
    ResourceManager manager;
    Tolm::Node list("Tex");
    list.AddAttribute("Trans", "255,0,255");
    Child(list, "A");
    // Three numbers give an opaque key, as "255,0,255" becomes 0xFFFF00FF; a fourth one sets the
    // alpha, so four zeros give 0.
    Child(list, "B", "0,0,0,0");
    Child(list, "C", "");  // empty: the list's
    TextureContainer textures;
    textures.Load(&list, &manager);
    EXPECT_EQ(KeyOf(textures, "A"), kMagenta);
    EXPECT_EQ(KeyOf(textures, "B"), 0u);
    // C loads after B, whose key was 0, so this also shows that one child's key does not carry
    // over to the next.
    EXPECT_EQ(KeyOf(textures, "C"), kMagenta);
    // The last key set stays on the device.
    EXPECT_EQ(Tolm::CurrentGraphicsDevice()->GetColorKey(), kMagenta);
}

TEST_F(DeviceResourceTest, ListWithoutTransLoadsWithKeyZero) {
    ResourceManager manager;
    Tolm::CurrentGraphicsDevice()->SetColorKey(kMagenta);  // left by an earlier list
    Tolm::Node list("Tex");
    Child(list, "A");
    TextureContainer textures;
    textures.Load(&list, &manager);
    // The load has to set key 0 itself; otherwise A would pick up the magenta still on the device.
    EXPECT_EQ(KeyOf(textures, "A"), 0u);
}

TEST_F(DeviceResourceTest, ALoadedTextureIsSharedWithItsOwnKey) {
    ResourceManager manager;
    // Loaded outside any list, so its key is 0 before the list with magenta asks for it.
    TextureResource* first = manager.GetTextureResource(Path("A").c_str());
    ASSERT_NE(first, nullptr);
    Tolm::Node list("Tex");
    list.AddAttribute("Trans", "255,0,255");
    Child(list, "A");
    TextureContainer textures;
    textures.Load(&list, &manager);
    EXPECT_EQ(textures.Find("A"), first);
    EXPECT_EQ(KeyOf(textures, "A"), 0u);
    // One reference is from the direct request, the other is the container's.
    EXPECT_EQ(first->GetRefCount(), 2);
    first->Release();
}

TEST_F(DeviceResourceTest, MissingImageHasNoEntry) {
    ResourceManager manager;
    Tolm::Node list("Tex");
    list.AppendChild("X")->AddAttribute("Path", "Data/Tex/Missing.bmp");
    Child(list, "D");
    TextureContainer textures;
    textures.Load(&list, &manager);
    // Only D is left: the failed image leaves nothing in the container or in the manager.
    EXPECT_EQ(textures.Entries().size(), 1u);
    EXPECT_EQ(textures.Find("Missing"), nullptr);
    EXPECT_EQ(manager.Count(ResourceType::Texture), 1u);
}

TEST_F(DeviceResourceTest, DeviceResetRemakesEveryTexture) {
    ResourceManager manager;
    Tolm::Graphics* graphics = Tolm::System::GetGraphics();
    // Graphics::Reset reaches the manager only as a listener. It is taken off again below, before
    // the manager goes out of scope.
    graphics->AddResetListener(&manager);
    TextureResource* a = manager.GetTextureResource(Path("A").c_str());
    TextureResource* b = manager.GetTextureResource(Path("B").c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Called directly first, so that the state between loss and reset can be seen.
    manager.OnDeviceLost();
    EXPECT_EQ(a->Get()->GetHandle(), nullptr);
    EXPECT_EQ(b->Get()->GetHandle(), nullptr);
    manager.OnDeviceReset();
    EXPECT_NE(a->Get()->GetHandle(), nullptr);
    // Through the graphics' own reset, as a full-screen switch does.
    ASSERT_TRUE(graphics->Reset());
    EXPECT_NE(a->Get()->GetHandle(), nullptr);
    EXPECT_NE(b->Get()->GetHandle(), nullptr);
    // The remade texture has the size of the 2 by 2 bitmap again.
    EXPECT_EQ(a->Get()->GetWidth(), 2.0f);
    graphics->RemoveResetListener(&manager);
    a->Release();
    b->Release();
}

TEST_F(DeviceResourceTest, FontsFollowTheDeviceAndAreShared) {
    // The shipped font names its files from the game's folder.
    char cwd[4096];
    // The working folder belongs to the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(std::getenv("VESKARO_SOURCE_DIR")), 0);
    {
        // The inner block destroys the container and the manager while the game's folder is still
        // the current one.
        ResourceManager manager;
        FontContainer fonts;
        Tolm::Node list("Font");
        list.AppendChild("A")->AddAttribute("Path", "Data/Font/Font16.ndx");
        list.AppendChild("B")->AddAttribute("Path", "Data/Font/Missing.ndx");
        fonts.Load(&list, &manager);
        ASSERT_EQ(fonts.Entries().size(), 1u);
        FontResource* font = manager.GetFontResource("Data/Font/Font16.ndx");
        ASSERT_EQ(font, fonts.Find("Font16"));
        // The container's reference and the one from the request above.
        EXPECT_EQ(font->GetRefCount(), 2);
        ASSERT_NE(font->Get()->GetTexture(), nullptr);
        manager.OnDeviceLost();
        // The font stays in place and only the handle of its texture goes, so the manager's
        // fan-out has to reach textures held inside fonts too.
        EXPECT_EQ(font->Get()->GetTexture()->GetHandle(), nullptr);
        manager.OnDeviceReset();
        EXPECT_NE(font->Get()->GetTexture()->GetHandle(), nullptr);
        font->Release();
    }
    EXPECT_EQ(chdir(cwd), 0);
}
