// Keyboard, mouse and pad service: raw samples in virtual-key codes and standard joystick records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/VirtualKey.h"
#include "platform/backend.h"

namespace platform {

struct NativeWindow;

inline constexpr int kPadAxisSlots = 6;  // lX, lY, lZ, lRx, lRy, lRz
inline constexpr int kPadSliders = 2;
inline constexpr int kPadPovs = 4;
inline constexpr int kPadButtons = 32;
// Axes and sliders run from -kPadAxisRange to +kPadAxisRange, 0 at rest.
inline constexpr int32_t kPadAxisRange = 32768;
// A hat at rest; otherwise hundredths of a degree clockwise from up.
inline constexpr uint32_t kPovCentred = 0xFFFF;

// One sample of a pad: the standard joystick record.
struct PadState {
    int32_t axes[kPadAxisSlots] = {};
    int32_t sliders[kPadSliders] = {};
    uint32_t povs[kPadPovs] = {kPovCentred, kPovCentred, kPovCentred, kPovCentred};
    uint8_t buttons[kPadButtons] = {};  // 1 = down
};

// The step of a pad's set-up that failed.
enum class PadOpenStep { Ok, Create, Format, Cooperation, Axes };

// One opened pad.
class PadDevice {
public:
    virtual ~PadDevice() = default;
    // True when Poll must be called before every read.
    virtual bool NeedsPolling() const = 0;
    virtual void Poll() {}
    // False when the device stopped answering (state left untouched).
    virtual bool Read(PadState& state) = 0;
    // Asks for the device again after a failed read.
    virtual void Reacquire() {}
};

// Where the cursor is read: the game window and the logical size of its client area.
struct CursorArea {
    NativeWindow* window = nullptr;
    float width = 0.0f;
    float height = 0.0f;
};

// The script file a backend reads its states from, for the log.
struct ScriptSource {
    std::string path;
    bool failed = false;  // it could not be read: nothing is pressed
    int errorLine = 0;    // the line at fault; 0 when the file itself could not be read
};

// The devices behind one input manager.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // The script the states come from; null for devices.
    virtual const ScriptSource* GetScriptSource() const { return nullptr; }
    // Called once at the start of every input update, before any read.
    virtual void BeginFrame() {}
    // The system's text input (its input method too), which swallows key presses while on.
    virtual void SetTextInput(bool /*on*/) {}
    // The system's setting that swaps the left and right mouse buttons.
    virtual bool SwapsMouseButtons() { return false; }
    // keys[vk] = 1 for every virtual key down now (mouse buttons included).
    virtual void ReadKeys(uint8_t keys[Tolm::kKeyCount]) = 0;
    // The cursor in logical client pixels; x and y are left alone when unknown.
    virtual void ReadCursor(const CursorArea& area, float& x, float& y) = 0;
    // The pad service; false when it cannot start.
    virtual bool StartPads() = 0;
    virtual void StopPads() {}
    // The pads attached now; false when they cannot be listed.
    virtual bool CountPads(int& count) = 0;
    // Opens pad index; on failure null and the step that failed.
    virtual std::unique_ptr<PadDevice> OpenPad(int index, PadOpenStep& failed) = 0;
};

std::unique_ptr<InputBackend> CreateSdlInputBackend();
// Makers of platform/input/scripted.h.
std::unique_ptr<InputBackend> CreateScriptInputBackend();
std::unique_ptr<InputBackend> CreateQuietInputBackend();

// The input backends:
//   real      "sdl"     SDL's keyboard state, mouse and joysticks (SDL's virtual joysticks in tests)
//   headless  "script"  per-frame states from the script file VESKARO_INPUT_SCRIPT names; nothing pressed
//                       and no pads when none is named or it cannot be read
//   null      "none"    nothing pressed, no pads
// Tests lend a ScriptedInput of their own.
ServiceChoice<InputBackend>& InputBackends();

// The virtual key of a keyboard scancode (USB usage numbering); 0 for keys without one.
int VirtualKeyFromScancode(int scancode);
// Key states from scancode states (count entries) and mouse buttons (bit 0 left, 1 middle,
// 2 right, 3 and 4 the side buttons); Shift, Ctrl and Alt are down when either side is.
void KeysFromScancodes(const uint8_t* scancodes, int count, uint32_t mouseButtons, uint8_t keys[Tolm::kKeyCount]);
// A point in window points to the logical client area, which is drawn letterboxed in the window
// (the identity when the sizes match); whole pixels. Over the bars the point is held at the
// picture's edge; outside the window it goes on from the edge, as a screen-to-client reading does.
void WindowToLogical(int windowX, int windowY, int windowWidth, int windowHeight, float logicalWidth,
                     float logicalHeight, float& x, float& y);
// A raw joystick axis (-32768..32767) in the pad range (-32768..32768).
int32_t PadAxisFromRaw(int16_t raw);
// A hat's direction bits (1 up, 2 right, 4 down, 8 left) as a hat value.
uint32_t PovFromHatBits(uint8_t bits);

}  // namespace platform
