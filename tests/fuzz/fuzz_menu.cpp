// Fuzz target of menu files: any bytes load as a menu (or fail cleanly) and play a few frames of input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/framework/menu/MenuTestKit.h"

namespace {

// Every sprite file is a sprite whose bones appear as they are asked for.
class FuzzAssets : public MenuPathAssets {
public:
    // Must agree with CreateSprite, which returns null for exactly the keys refused here.
    bool HasSprite(const Tolm::NameKey& key) const override { return !key.IsZero(); }
    std::unique_ptr<MenuSprite> CreateSprite(const Tolm::NameKey& key, const Tolm::Matrix& root) const override {
        if (key.IsZero()) {
            return nullptr;
        }
        menutest::FakeSpriteSpec spec;
        spec.anyBone = true;
        spec.animes = {{"Open", 2}, {"Close", 1}};
        return std::make_unique<menutest::FakeSprite>(spec, root);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte is kept out of the menu text: it picks the form (odd reads as ndx) and seeds
    // the input below.
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Tolm::Node root;
    Tolm::NodeReader::Create(&root, (data[0] & 1) != 0 ? "ndx" : "xml")->ReadBuffer(bytes);
    menutest::ScriptedEnvironment env;
    menutest::FakePicker picker;
    ResourceServices services = menutest::MenuServices(env, &picker);
    // Locals are destroyed in reverse order, so the menu goes before this data, and the data
    // before the services it was given.
    MenuData menuData(std::make_unique<FuzzAssets>(), &services);
    menuData.Read(root);

    menutest::RecordingListener listener;
    Menu menu(&listener);
    menu.Start(&menuData);
    // The seed comes from the input alone, so a failing input replays the same keys and mouse
    // moves. Unsigned arithmetic may wrap here.
    uint32_t state = data[0] * 2654435761u + static_cast<uint32_t>(size);
    for (int frame = 0; frame < 24; ++frame) {
        state = state * 1664525u + 1013904223u;
        // The lowest bit of state merely alternates from frame to frame, so the low eight bits are
        // dropped.
        uint32_t r = state >> 8;
        if (r & 1) {
            // Changes one of three keys, only when the lowest bit is set: r = 11 gives 5 % 3, so
            // key 2 is pressed.
            env.menuKeys[static_cast<int>((r >> 1) % 3)] = (r & 8) != 0;
        }
        env.directions = static_cast<int>((r >> 4) & 0x78);
        env.mouseX = static_cast<float>((r >> 8) % 700);
        env.mouseY = static_cast<float>((r >> 12) % 600);
        env.buttons[0] = (r & 0x40000) != 0;
        // The remainder 0 to 2 becomes -1, 0 or 1.
        env.wheel = static_cast<int>((r >> 20) % 3) - 1;
        env.keys.insert(static_cast<int>((r >> 22) % 128));
        menu.Update();
        menu.Draw();
        listener.Take();
        env.Next();
    }
    return 0;
}
