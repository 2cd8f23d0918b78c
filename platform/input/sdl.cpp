// Keyboard, mouse and pads on SDL2: one scancode table to virtual keys, joysticks as joystick records.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/input.h"
#include "platform/window.h"

namespace platform {

namespace {

using namespace Tolm;

struct ScancodeKey {
    SDL_Scancode scancode;
    int key;
};

// Keys by position; the punctuation keys take the codes of the Japanese layout,
// whose key names the game shows.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_BACKSPACE, kKeyBack},
    {SDL_SCANCODE_TAB, kKeyTab},
    {SDL_SCANCODE_RETURN, kKeyReturn},
    {SDL_SCANCODE_KP_ENTER, kKeyReturn},
    {SDL_SCANCODE_PAUSE, kKeyPause},
    {SDL_SCANCODE_CAPSLOCK, kKeyCapital},
    {SDL_SCANCODE_ESCAPE, kKeyEscape},
    {SDL_SCANCODE_INTERNATIONAL4, kKeyConvert},
    {SDL_SCANCODE_INTERNATIONAL5, kKeyNonConvert},
    {SDL_SCANCODE_SPACE, kKeySpace},
    {SDL_SCANCODE_PAGEUP, kKeyPageUp},
    {SDL_SCANCODE_PAGEDOWN, kKeyPageDown},
    {SDL_SCANCODE_END, kKeyEnd},
    {SDL_SCANCODE_HOME, kKeyHome},
    {SDL_SCANCODE_LEFT, kKeyLeft},
    {SDL_SCANCODE_UP, kKeyUp},
    {SDL_SCANCODE_RIGHT, kKeyRight},
    {SDL_SCANCODE_DOWN, kKeyDown},
    {SDL_SCANCODE_PRINTSCREEN, kKeySnapshot},
    {SDL_SCANCODE_INSERT, kKeyInsert},
    {SDL_SCANCODE_DELETE, kKeyDelete},
    {SDL_SCANCODE_0, kKey0},
    {SDL_SCANCODE_1, kKey0 + 1},
    {SDL_SCANCODE_2, kKey0 + 2},
    {SDL_SCANCODE_3, kKey0 + 3},
    {SDL_SCANCODE_4, kKey0 + 4},
    {SDL_SCANCODE_5, kKey0 + 5},
    {SDL_SCANCODE_6, kKey0 + 6},
    {SDL_SCANCODE_7, kKey0 + 7},
    {SDL_SCANCODE_8, kKey0 + 8},
    {SDL_SCANCODE_9, kKey0 + 9},
    {SDL_SCANCODE_LGUI, kKeyLWin},
    {SDL_SCANCODE_RGUI, kKeyRWin},
    {SDL_SCANCODE_APPLICATION, kKeyApps},
    {SDL_SCANCODE_KP_0, kKeyNumpad0},
    {SDL_SCANCODE_KP_1, kKeyNumpad0 + 1},
    {SDL_SCANCODE_KP_2, kKeyNumpad0 + 2},
    {SDL_SCANCODE_KP_3, kKeyNumpad0 + 3},
    {SDL_SCANCODE_KP_4, kKeyNumpad0 + 4},
    {SDL_SCANCODE_KP_5, kKeyNumpad0 + 5},
    {SDL_SCANCODE_KP_6, kKeyNumpad0 + 6},
    {SDL_SCANCODE_KP_7, kKeyNumpad0 + 7},
    {SDL_SCANCODE_KP_8, kKeyNumpad0 + 8},
    {SDL_SCANCODE_KP_9, kKeyNumpad0 + 9},
    {SDL_SCANCODE_KP_MULTIPLY, kKeyMultiply},
    {SDL_SCANCODE_KP_PLUS, kKeyAdd},
    {SDL_SCANCODE_KP_MINUS, kKeySubtract},
    {SDL_SCANCODE_KP_PERIOD, kKeyDecimal},
    {SDL_SCANCODE_KP_DIVIDE, kKeyDivide},
    {SDL_SCANCODE_NUMLOCKCLEAR, kKeyNumLock},
    {SDL_SCANCODE_SCROLLLOCK, kKeyScroll},
    {SDL_SCANCODE_LSHIFT, kKeyLShift},
    {SDL_SCANCODE_RSHIFT, kKeyRShift},
    {SDL_SCANCODE_LCTRL, kKeyLControl},
    {SDL_SCANCODE_RCTRL, kKeyRControl},
    {SDL_SCANCODE_LALT, kKeyLAlt},
    {SDL_SCANCODE_RALT, kKeyRAlt},
    {SDL_SCANCODE_APOSTROPHE, kKeyColon},
    {SDL_SCANCODE_SEMICOLON, kKeySemicolon},
    {SDL_SCANCODE_COMMA, kKeyComma},
    {SDL_SCANCODE_MINUS, kKeyMinus},
    {SDL_SCANCODE_PERIOD, kKeyPeriod},
    {SDL_SCANCODE_SLASH, kKeySlash},
    {SDL_SCANCODE_LEFTBRACKET, kKeyAt},
    {SDL_SCANCODE_RIGHTBRACKET, kKeyLBracket},
    {SDL_SCANCODE_INTERNATIONAL3, kKeyYen},
    {SDL_SCANCODE_BACKSLASH, kKeyRBracket},
    {SDL_SCANCODE_NONUSHASH, kKeyRBracket},
    {SDL_SCANCODE_EQUALS, kKeyCaret},
    {SDL_SCANCODE_INTERNATIONAL1, kKeyUnderscore},
    {SDL_SCANCODE_NONUSBACKSLASH, kKeyUnderscore},
    {SDL_SCANCODE_INTERNATIONAL2, kKeyHiragana},
    {SDL_SCANCODE_GRAVE, kKeyZenkaku},
};

struct ScancodeTable {
    uint8_t key[SDL_NUM_SCANCODES] = {};
    constexpr ScancodeTable() {
        for (int i = 0; i < 26; ++i) {
            key[SDL_SCANCODE_A + i] = static_cast<uint8_t>(kKeyA + i);
        }
        for (int i = 0; i < 12; ++i) {
            key[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(kKeyF1 + i);
            key[SDL_SCANCODE_F13 + i] = static_cast<uint8_t>(kKeyF1 + 12 + i);
        }
        for (const ScancodeKey& entry : kScancodeKeys) {
            key[entry.scancode] = static_cast<uint8_t>(entry.key);
        }
    }
};

constexpr ScancodeTable kTable;

// SDL axis index to joystick record slot: lX, lY, lZ, lRx, lRy, lRz, then the sliders.
constexpr int kAxisSlotCount = kPadAxisSlots + kPadSliders;

// The generic pad every game controller is shown as, whatever its driver numbers: the configuration's
// defaults land where a player expects them (Main 0, Side 1, Pod 2; Ok 0 and Cancel 1 on the bottom
// and right face buttons, Pause 8 on Start; the left stick on AXIS_X and AXIS_Y). The README lists it.
constexpr SDL_GameControllerButton kGenericButtons[] = {
    SDL_CONTROLLER_BUTTON_A,              // 0 bottom face
    SDL_CONTROLLER_BUTTON_B,              // 1 right face
    SDL_CONTROLLER_BUTTON_X,              // 2 left face
    SDL_CONTROLLER_BUTTON_Y,              // 3 top face
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,   // 4
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,  // 5
    SDL_CONTROLLER_BUTTON_INVALID,        // 6 left trigger pressed a quarter of the way
    SDL_CONTROLLER_BUTTON_INVALID,        // 7 right trigger
    SDL_CONTROLLER_BUTTON_START,          // 8
    SDL_CONTROLLER_BUTTON_BACK,           // 9
    SDL_CONTROLLER_BUTTON_LEFTSTICK,      // 10 stick presses
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,     // 11
    SDL_CONTROLLER_BUTTON_GUIDE,          // 12
    SDL_CONTROLLER_BUTTON_MISC1,          // 13 share, capture, microphone
    SDL_CONTROLLER_BUTTON_PADDLE1,        // 14 to 17 back paddles
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,  // 18
    SDL_CONTROLLER_BUTTON_DPAD_UP,   // 19 to 22 the d-pad, which is hat 0 too
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
constexpr int kLeftTriggerButton = 6;
constexpr int kRightTriggerButton = 7;
constexpr int kTriggerPressed = 8192;  // a quarter of the way
static_assert(std::size(kGenericButtons) <= kPadButtons);

// lX, lY, lZ, lRx, lRy, lRz: the sticks, and the triggers resting at 0 and pressed towards +1.
constexpr SDL_GameControllerAxis kGenericAxes[kPadAxisSlots] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,  SDL_CONTROLLER_AXIS_TRIGGERLEFT,
    SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

class SdlInput;

// One pad: a game controller in the generic numbering when SDL knows the device as one, else the raw
// joystick. Unplugged, it waits for a device of the same GUID to come back.
class SdlPad : public PadDevice {
public:
    SdlPad(SdlInput& input, int index);
    ~SdlPad() override;
    bool IsOpen() const { return joystick_ != nullptr; }

    // Joystick events are off, so the state moves only on an explicit update.
    bool NeedsPolling() const override { return true; }
    void Poll() override { SDL_GameControllerUpdate(); }
    bool Read(PadState& state) override;
    void Reacquire() override;
    SDL_JoystickID GetInstance() const { return instance_; }

private:
    void Open(int index);
    void Close();
    void ReadController(PadState& state) const;
    void ReadJoystick(PadState& state) const;

    SdlInput& input_;
    SDL_GameController* controller_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;  // the controller's own, or the raw one
    SDL_JoystickGUID guid_{};
    SDL_JoystickID instance_ = -1;
};

class SdlInput : public InputBackend {
public:
    void ReadKeys(uint8_t keys[kKeyCount]) override {
        int count = 0;
        const Uint8* scancodes = SDL_GetKeyboardState(&count);
        KeysFromScancodes(scancodes, count, SDL_GetMouseState(nullptr, nullptr), keys);
    }

    void SetTextInput(bool on) override {
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

    void ReadCursor(const CursorArea& area, float& x, float& y) override {
        SDL_Window* window = static_cast<SDL_Window*>(SdlWindowOf(area.window));
        int px = 0;
        int py = 0;
        if (window != nullptr && std::strcmp(VideoDriverName(), "x11") == 0) {
            // The pointer anywhere on the desktop, from the window's corner: it is followed
            // outside the window too, where SDL's own state stops at the edge.
            int wx = 0;
            int wy = 0;
            SDL_GetGlobalMouseState(&px, &py);
            SDL_GetWindowPosition(window, &wx, &wy);
            px -= wx;
            py -= wy;
        } else {
            SDL_GetMouseState(&px, &py);
        }
        int width = 0;
        int height = 0;
        if (window != nullptr) {
            SDL_GetWindowSize(window, &width, &height);
        }
        WindowToLogical(px, py, width, height, area.width, area.height, x, y);
    }

    bool StartPads() override {
        // Pads answer while the window is in the back too: headless windows never
        // get focus, and an inactive game does not run frames anyway.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // SDL_GAMECONTROLLERCONFIG is read here: the player's own mappings come first.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            return false;
        }
        started_ = true;
        SDL_JoystickEventState(SDL_IGNORE);
        SDL_GameControllerEventState(SDL_IGNORE);
        return true;
    }

    void StopPads() override {
        if (started_) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
            started_ = false;
        }
    }

    bool CountPads(int& count) override {
        SDL_JoystickUpdate();
        count = SDL_NumJoysticks();
        return count >= 0;
    }

    std::unique_ptr<PadDevice> OpenPad(int index, PadOpenStep& failed) override {
        auto pad = std::make_unique<SdlPad>(*this, index);
        if (!pad->IsOpen()) {
            failed = PadOpenStep::Create;
            return nullptr;
        }
        failed = PadOpenStep::Ok;
        return pad;
    }

    // The pads of this backend, so a re-acquired device is never one another pad holds.
    void Add(SdlPad* pad) { pads_.push_back(pad); }
    void Remove(SdlPad* pad) { pads_.erase(std::remove(pads_.begin(), pads_.end(), pad), pads_.end()); }
    bool IsHeld(SDL_JoystickID instance) const {
        return std::any_of(pads_.begin(), pads_.end(),
                           [instance](const SdlPad* pad) { return pad->GetInstance() == instance; });
    }

private:
    bool started_ = false;
    std::vector<SdlPad*> pads_;
};

SdlPad::SdlPad(SdlInput& input, int index) : input_(input) {
    Open(index);
    input_.Add(this);
}

SdlPad::~SdlPad() {
    input_.Remove(this);
    Close();
}

void SdlPad::Open(int index) {
    if (SDL_IsGameController(index)) {
        controller_ = SDL_GameControllerOpen(index);
        joystick_ = controller_ != nullptr ? SDL_GameControllerGetJoystick(controller_) : nullptr;
    }
    if (joystick_ == nullptr) {
        joystick_ = SDL_JoystickOpen(index);
    }
    if (joystick_ != nullptr) {
        guid_ = SDL_JoystickGetGUID(joystick_);
        instance_ = SDL_JoystickInstanceID(joystick_);
    }
}

void SdlPad::Close() {
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    } else if (joystick_ != nullptr) {
        SDL_JoystickClose(joystick_);
    }
    controller_ = nullptr;
    joystick_ = nullptr;
    instance_ = -1;
}

void SdlPad::Reacquire() {
    if (joystick_ != nullptr && SDL_JoystickGetAttached(joystick_)) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
        if (std::memcmp(guid.data, guid_.data, sizeof guid.data) != 0 ||
            input_.IsHeld(SDL_JoystickGetDeviceInstanceID(i))) {
            continue;
        }
        Close();
        Open(i);
        return;
    }
}

bool SdlPad::Read(PadState& state) {
    if (joystick_ == nullptr || !SDL_JoystickGetAttached(joystick_)) {
        return false;
    }
    state = PadState{};
    if (controller_ != nullptr) {
        ReadController(state);
    } else {
        ReadJoystick(state);
    }
    return true;
}

void SdlPad::ReadController(PadState& state) const {
    for (int i = 0; i < kPadAxisSlots; ++i) {
        state.axes[i] = PadAxisFromRaw(SDL_GameControllerGetAxis(controller_, kGenericAxes[i]));
    }
    for (size_t i = 0; i < std::size(kGenericButtons); ++i) {
        if (kGenericButtons[i] != SDL_CONTROLLER_BUTTON_INVALID) {
            state.buttons[i] = SDL_GameControllerGetButton(controller_, kGenericButtons[i]) ? 1 : 0;
        }
    }
    state.buttons[kLeftTriggerButton] =
        SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) >= kTriggerPressed ? 1 : 0;
    state.buttons[kRightTriggerButton] =
        SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) >= kTriggerPressed ? 1 : 0;
    uint8_t hat = 0;
    hat |= SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP) ? SDL_HAT_UP : 0;
    hat |= SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? SDL_HAT_RIGHT : 0;
    hat |= SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? SDL_HAT_DOWN : 0;
    hat |= SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? SDL_HAT_LEFT : 0;
    state.povs[0] = PovFromHatBits(hat);
}

void SdlPad::ReadJoystick(PadState& state) const {
    int axes = std::min(SDL_JoystickNumAxes(joystick_), kAxisSlotCount);
    for (int i = 0; i < axes; ++i) {
        int32_t value = PadAxisFromRaw(SDL_JoystickGetAxis(joystick_, i));
        if (i < kPadAxisSlots) {
            state.axes[i] = value;
        } else {
            state.sliders[i - kPadAxisSlots] = value;
        }
    }
    int hats = std::min(SDL_JoystickNumHats(joystick_), kPadPovs);
    for (int i = 0; i < hats; ++i) {
        state.povs[i] = PovFromHatBits(SDL_JoystickGetHat(joystick_, i));
    }
    int buttons = std::min(SDL_JoystickNumButtons(joystick_), kPadButtons);
    for (int i = 0; i < buttons; ++i) {
        state.buttons[i] = SDL_JoystickGetButton(joystick_, i) ? 1 : 0;
    }
}

constexpr BackendRow<BackendMaker<InputBackend>> kRows[] = {
    {BackendKind::Real, "sdl", &CreateSdlInputBackend},
    {BackendKind::Headless, "script", &CreateScriptInputBackend},
    {BackendKind::Null, "none", &CreateQuietInputBackend},
};

}  // namespace

std::unique_ptr<InputBackend> CreateSdlInputBackend() {
    return std::make_unique<SdlInput>();
}

ServiceChoice<InputBackend>& InputBackends() {
    static ServiceChoice<InputBackend> choice{kRows};
    return choice;
}

int VirtualKeyFromScancode(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return kTable.key[scancode];
}

void KeysFromScancodes(const uint8_t* scancodes, int count, uint32_t mouseButtons, uint8_t keys[kKeyCount]) {
    std::fill(keys, keys + kKeyCount, uint8_t{0});
    count = std::min(count, static_cast<int>(SDL_NUM_SCANCODES));
    for (int i = 0; scancodes != nullptr && i < count; ++i) {
        if (scancodes[i] != 0 && kTable.key[i] != 0) {
            keys[kTable.key[i]] = 1;
        }
    }
    keys[kKeyShift] = keys[kKeyLShift] | keys[kKeyRShift];
    keys[kKeyControl] = keys[kKeyLControl] | keys[kKeyRControl];
    keys[kKeyAlt] = keys[kKeyLAlt] | keys[kKeyRAlt];
    keys[kKeyLButton] = (mouseButtons & SDL_BUTTON_LMASK) ? 1 : 0;
    keys[kKeyRButton] = (mouseButtons & SDL_BUTTON_RMASK) ? 1 : 0;
    keys[kKeyMButton] = (mouseButtons & SDL_BUTTON_MMASK) ? 1 : 0;
    keys[kKeyXButton1] = (mouseButtons & SDL_BUTTON_X1MASK) ? 1 : 0;
    keys[kKeyXButton2] = (mouseButtons & SDL_BUTTON_X2MASK) ? 1 : 0;
}

namespace {

// One axis: inside the window through the picture (held at its edges over the bars), outside it on
// from the window's edge at the picture's scale.
float LogicalAxis(int p, int outer, int start, int extent, float logical) {
    const double perPoint = logical / extent;
    if (p < 0) {
        return static_cast<float>(std::floor(p * perPoint));
    }
    if (p >= outer) {
        return static_cast<float>(logical + std::floor((p - outer) * perPoint));
    }
    double v = std::floor((p - start) * perPoint);
    return static_cast<float>(std::clamp(v, 0.0, static_cast<double>(logical) - 1.0));
}

}  // namespace

void WindowToLogical(int windowX, int windowY, int windowWidth, int windowHeight, float logicalWidth,
                     float logicalHeight, float& x, float& y) {
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth < 1.0f || logicalHeight < 1.0f) {
        x = static_cast<float>(windowX);
        y = static_cast<float>(windowY);
        return;
    }
    PictureArea area =
        Letterbox(windowWidth, windowHeight, static_cast<int>(logicalWidth), static_cast<int>(logicalHeight));
    x = LogicalAxis(windowX, windowWidth, area.x, area.width, logicalWidth);
    y = LogicalAxis(windowY, windowHeight, area.y, area.height, logicalHeight);
}

int32_t PadAxisFromRaw(int16_t raw) {
    // Stretch the positive half so both ends reach the full range.
    if (raw <= 0) {
        return raw;
    }
    return static_cast<int32_t>((raw * int64_t{kPadAxisRange} + 16383) / 32767);
}

uint32_t PovFromHatBits(uint8_t bits) {
    switch (bits) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return kPovCentred;
    }
}

}  // namespace platform
