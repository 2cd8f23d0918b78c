// The device backend's tables: scancodes to virtual keys, window pixels to the client area, hats.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/VirtualKey.h"
#include "platform/input.h"
#include "platform/window.h"

namespace {

using namespace Tolm;

TEST(DeviceMapping, ScancodesGiveTheirVirtualKeys) {
    // The expected numbers are Windows virtual key codes; letters and digits equal their ASCII
    // codes. Several scancodes may share a key, as Return and keypad Enter do with 13, while 0
    // stands for a scancode without a key.
    const struct {
        SDL_Scancode scancode;
        int key;
    } cases[] = {
        {SDL_SCANCODE_A, 'A'},
        {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_W, 'W'},
        {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_1, '1'},
        {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_PAUSE, 19},
        {SDL_SCANCODE_ESCAPE, 27},
        {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_PAGEDOWN, 34},
        {SDL_SCANCODE_END, 35},
        {SDL_SCANCODE_HOME, 36},
        {SDL_SCANCODE_LEFT, 37},
        {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},
        {SDL_SCANCODE_INSERT, 45},
        {SDL_SCANCODE_DELETE, 46},
        {SDL_SCANCODE_KP_0, 96},
        {SDL_SCANCODE_KP_5, 101},
        {SDL_SCANCODE_KP_9, 105},
        {SDL_SCANCODE_KP_MULTIPLY, 106},
        {SDL_SCANCODE_KP_PLUS, 107},
        {SDL_SCANCODE_KP_MINUS, 109},
        {SDL_SCANCODE_KP_PERIOD, 110},
        {SDL_SCANCODE_KP_DIVIDE, 111},
        {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F12, 123},
        {SDL_SCANCODE_F13, 124},
        {SDL_SCANCODE_F24, 135},
        {SDL_SCANCODE_LSHIFT, 160},
        {SDL_SCANCODE_RSHIFT, 161},
        {SDL_SCANCODE_LCTRL, 162},
        {SDL_SCANCODE_RCTRL, 163},
        {SDL_SCANCODE_LALT, 164},
        {SDL_SCANCODE_RALT, 165},
        // Punctuation by position on the Japanese layout.
        {SDL_SCANCODE_APOSTROPHE, 186},  // ':'
        {SDL_SCANCODE_SEMICOLON, 187},   // ';'
        {SDL_SCANCODE_COMMA, 188},
        {SDL_SCANCODE_MINUS, 189},
        {SDL_SCANCODE_PERIOD, 190},
        {SDL_SCANCODE_SLASH, 191},
        {SDL_SCANCODE_LEFTBRACKET, 192},     // '@'
        {SDL_SCANCODE_RIGHTBRACKET, 219},    // '['
        {SDL_SCANCODE_INTERNATIONAL3, 220},  // yen
        {SDL_SCANCODE_BACKSLASH, 221},       // ']'
        {SDL_SCANCODE_NONUSHASH, 221},
        {SDL_SCANCODE_EQUALS, 222},          // '^'
        {SDL_SCANCODE_INTERNATIONAL1, 226},  // '_'
        {SDL_SCANCODE_NONUSBACKSLASH, 226},
        {SDL_SCANCODE_UNKNOWN, 0},
        {SDL_SCANCODE_MUTE, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::VirtualKeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
    // One below and one past the valid scancodes: both must give 0 rather than index outside the
    // table.
    EXPECT_EQ(platform::VirtualKeyFromScancode(-1), 0);
    EXPECT_EQ(platform::VirtualKeyFromScancode(SDL_NUM_SCANCODES), 0);
}

// Every code the key-name table of the configuration names, and the ranges the text widget reads.
TEST(DeviceMapping, EveryNamedKeyHasAScancode) {
    // 16, 17 and 18 are the modifiers without a side. The scancodes of the Shift, Ctrl and Alt
    // keys map to 160 to 165, so these three show up only in the key state that KeysFromScancodes
    // builds, which is why the search below goes through it.
    std::vector<int> named = {8,   9,   13,  16,  17,  18,  19,  27,  32,  45,  46,  35,  36,  33,
                              34,  37,  38,  39,  40,  106, 107, 109, 110, 111, 186, 191, 192, 219,
                              220, 221, 222, 187, 188, 190, 189, 226, 160, 161, 162, 163, 164, 165};
    // The keypad digits, then F1 to F24.
    for (int key = 96; key <= 105; ++key) {
        named.push_back(key);
    }
    for (int key = 112; key <= 135; ++key) {
        named.push_back(key);
    }
    for (int key = '0'; key <= '9'; ++key) {
        named.push_back(key);
    }
    for (int key = 'A'; key <= 'Z'; ++key) {
        named.push_back(key);
    }
    // Tries the scancodes one at a time, each held down alone, until one sets the wanted key.
    for (int key : named) {
        bool found = false;
        for (int sc = 0; sc < SDL_NUM_SCANCODES && !found; ++sc) {
            // Zeroed anew on each pass, so no scancode from an earlier pass is still down.
            uint8_t scancodes[SDL_NUM_SCANCODES] = {};
            if (platform::VirtualKeyFromScancode(sc) == 0) {
                continue;
            }
            scancodes[sc] = 1;
            uint8_t keys[kKeyCount];
            platform::KeysFromScancodes(scancodes, SDL_NUM_SCANCODES, 0, keys);
            // The state is indexed by virtual key, so the codes listed above must stay below
            // kKeyCount.
            found = keys[key] != 0;
        }
        EXPECT_TRUE(found) << "no scancode gives key " << key;
    }
}

TEST(DeviceMapping, ModifiersAreDownFromEitherSide) {
    const struct {
        SDL_Scancode scancode;
        int sided;
        int either;
    } cases[] = {
        {SDL_SCANCODE_LSHIFT, 160, 16}, {SDL_SCANCODE_RSHIFT, 161, 16}, {SDL_SCANCODE_LCTRL, 162, 17},
        {SDL_SCANCODE_RCTRL, 163, 17},  {SDL_SCANCODE_LALT, 164, 18},   {SDL_SCANCODE_RALT, 165, 18},
    };
    for (const auto& c : cases) {
        uint8_t scancodes[SDL_NUM_SCANCODES] = {};
        scancodes[c.scancode] = 1;
        uint8_t keys[kKeyCount];
        platform::KeysFromScancodes(scancodes, SDL_NUM_SCANCODES, 0, keys);
        // Each byte is 0 or 1, so the sum counts the keys down. Left Shift must set 160 and 16 and
        // nothing else; the total of 2 rules out a third key, such as the right-hand 161.
        int down = 0;
        for (uint8_t k : keys) {
            down += k;
        }
        EXPECT_EQ(down, 2) << c.sided;
        EXPECT_EQ(keys[c.sided], 1);
        EXPECT_EQ(keys[c.either], 1);
    }
}

TEST(DeviceMapping, MouseButtonsAndShortStates) {
    // SDL's button order is left, middle, right, but the virtual keys run left 1, right 2, middle
    // 4. The right button's mask bit must therefore give key 2 and the middle one's key 4. Code 3
    // belongs to no button.
    const struct {
        uint32_t mask;
        int key;
    } cases[] = {{SDL_BUTTON_LMASK, 1},
                 {SDL_BUTTON_RMASK, 2},
                 {SDL_BUTTON_MMASK, 4},
                 {SDL_BUTTON_X1MASK, 5},
                 {SDL_BUTTON_X2MASK, 6}};
    for (const auto& c : cases) {
        uint8_t keys[kKeyCount];
        keys[200] = 1;  // stale bytes are cleared
        // Far shorter than SDL_NUM_SCANCODES: the count passed along is the limit, and scancodes
        // beyond it read as up.
        uint8_t scancodes[4] = {0, 0, 0, 0};
        platform::KeysFromScancodes(scancodes, 4, c.mask, keys);
        for (int k = 0; k < kKeyCount; ++k) {
            EXPECT_EQ(keys[k], k == c.key ? 1 : 0) << "mask " << c.mask << " key " << k;
        }
    }
    uint8_t keys[kKeyCount];
    // With a count of 0 the scancode pointer may be null; the key state is still written.
    platform::KeysFromScancodes(nullptr, 0, 0, keys);
    EXPECT_EQ(keys[1], 0);
}

TEST(DeviceMapping, WindowPixelsToTheLogicalClientArea) {
    // The picture keeps its 4:3 shape, centred, and results round down. In 1920x1080 the scale is
    // 1080 / 768 = 1.40625 and the left bar is 240 wide: x 1679 gives (1679 - 240) / 1.40625 =
    // 1023.3, so 1023. Outside the window the distance counts from the window's edge, not the
    // picture's: -20 gives -14.2, rounded down to -15, and 1930 gives 1024 + 7 = 1031.
    const struct {
        int px, py, w, h;
        float x, y;
    } cases[] = {
        {0, 0, 1024, 768, 0, 0},
        {1023, 767, 1024, 768, 1023, 767},  // same size: as is
        {511, 300, 1024, 768, 511, 300},
        {1024, 768, 2048, 1536, 512, 384},  // twice as large
        {1, 1, 2048, 1536, 0, 0},
        {240, 0, 1920, 1080, 0, 0},  // pillar box: 1440 wide at 240
        {1679, 1079, 1920, 1080, 1023, 767},
        {100, 500, 1920, 1080, 0, 355},    // over the bar left of the picture: held at its edge
        {1800, 10, 1920, 1080, 1023, 7},   // over the right bar
        {-20, 500, 1920, 1080, -15, 355},  // outside the window: on from its edge
        {1930, 1090, 1920, 1080, 1031, 775},
        {0, 84, 1024, 936, 0, 0},
        {512, 468, 1024, 936, 512, 384},  // letter box
        {300, 200, 0, 0, 300, 200},       // size unknown: as is
        {-1, 800, 1024, 768, -1, 800},    // same size, outside: as the screen-to-client reading
    };
    for (const auto& c : cases) {
        // Starting values that most rows don't expect, so a coordinate left unwritten shows up.
        float x = -1;
        float y = -1;
        platform::WindowToLogical(c.px, c.py, c.w, c.h, 1024.0f, 768.0f, x, y);
        // Exact comparison works on these floats because the expected results are whole numbers.
        EXPECT_EQ(x, c.x) << c.px << "," << c.py << " in " << c.w << "x" << c.h;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py << " in " << c.w << "x" << c.h;
    }
}

TEST(DeviceMapping, CursorOfAScaledWindow) {
    ASSERT_TRUE(platform::VideoInit());
    // Twice the logical 1024x768 each way with the same shape, so there are no bars and the cursor
    // position is simply halved: 1000,600 reads as 500,300.
    platform::NativeWindow* window = platform::CreateNativeWindow("input", 2048, 1536, false);
    ASSERT_NE(window, nullptr);
    platform::PlaceNativeWindow(window, false, 2048, 1536);
    SDL_Window* sdl = static_cast<SDL_Window*>(platform::SdlWindowOf(window));
    SDL_WarpMouseInWindow(sdl, 1000, 600);
    // Lets SDL process the mouse move before the position is read.
    SDL_PumpEvents();
    float x = 0;
    float y = 0;
    platform::CreateSdlInputBackend()->ReadCursor({window, 1024.0f, 768.0f}, x, y);
    EXPECT_EQ(x, 500.0f);
    EXPECT_EQ(y, 300.0f);
    // The window goes before the video system that it was created under.
    platform::DestroyNativeWindow(window);
    platform::VideoQuit();
}

TEST(DeviceMapping, RawAxesAndHats) {
    // The negative side passes unchanged, while the positive side is stretched so that full
    // deflection, 32767, reaches 32768 and matches -32768. Small values stay as they are, and
    // 16384 already gains one. The result needs 32 bits, since 32768 doesn't fit in int16_t.
    const struct {
        int16_t raw;
        int32_t value;
    } axes[] = {{-32768, -32768}, {-1, -1}, {0, 0}, {1, 1}, {16384, 16385}, {32766, 32767}, {32767, 32768}};
    for (const auto& a : axes) {
        EXPECT_EQ(platform::PadAxisFromRaw(a.raw), a.value) << a.raw;
    }
    // Directions are hundredths of a degree clockwise from up, so right is 9000. Up is itself 0,
    // so centred needs a value of its own, 0xFFFF. Opposite directions together name no angle and
    // count as centred too.
    const struct {
        uint8_t bits;
        uint32_t pov;
    } hats[] = {{SDL_HAT_CENTERED, 0xFFFF}, {SDL_HAT_UP, 0},
                {SDL_HAT_RIGHTUP, 4500},    {SDL_HAT_RIGHT, 9000},
                {SDL_HAT_RIGHTDOWN, 13500}, {SDL_HAT_DOWN, 18000},
                {SDL_HAT_LEFTDOWN, 22500},  {SDL_HAT_LEFT, 27000},
                {SDL_HAT_LEFTUP, 31500},    {SDL_HAT_UP | SDL_HAT_DOWN, 0xFFFF}};
    for (const auto& h : hats) {
        // The cast makes a failure print the bits as a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(platform::PovFromHatBits(h.bits), h.pov) << static_cast<int>(h.bits);
    }
}

}  // namespace
