// GameMenuEnvironment: menu keys through the controller settings, the engine's input, the game's music.
#include "framework/menu/GameMenuEnvironment.h"

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/InputManager.h"
#include "engine/sound/Sound.h"
#include "engine/system/System.h"
#include "framework/config/Config.h"
#include "framework/controller/InputSource.h"
#include "framework/controller/MenuInput.h"
#include "framework/scene/BgmPlayer.h"

namespace {

// Answers the menus' questions about input and passes their music, text and colour requests to the
// running game. Each call looks up the engine object or config afresh and falls back to a neutral
// answer when it is absent, so menus need no checks of their own. Menu keys go through the
// controller settings, while mouse and raw keyboard queries go straight to the engine. IsMenuKey
// is the one with real logic, because a key bound to a menu action may also be needed for typing.
const Tolm::Mouse* EngineMouse() {
    Tolm::InputManager* input = Tolm::System::GetInputManager();
    return input != nullptr ? input->GetMouse() : nullptr;
}

const Tolm::Keyboard* EngineKeyboard() {
    Tolm::InputManager* input = Tolm::System::GetInputManager();
    return input != nullptr ? input->GetKeyboard() : nullptr;
}

}  // namespace

// Ranges include both ends: 48 and 57 are typing keys, 47 and 58 are not. Codes 37 and 39 are
// listed but 38 is not, so a menu key bound to 38 still answers from the keyboard while a text
// widget types.
bool IsTypingKey(int key) {
    return key == 8 || key == 16 || key == 32 || key == 37 || key == 39 || key == 46 || (key >= 48 && key <= 57) ||
           (key >= 65 && key <= 90) || (key >= 96 && key <= 105) || key == 110 || key == 190;
}

bool GameMenuEnvironment::IsMenuKey(int key, int mode, bool typing) const {
    // Outside typing no key is held back, so the shared menu input decides alone.
    if (!typing) {
        return MenuInput().IsKey(key, mode);
    }
    // While a text widget types, a menu key bound to a typing key answers only from the pads.
    const Config* config = GetConfig();
    // key indexes the menuKeys and padMenuButtons arrays below, so it must be in range before the
    // loop.
    if (config == nullptr || key < 0 || key >= kMenuKeyCount) {
        return false;
    }
    const InputSource& input = GetInputSource();
    // One controller answering is enough, so every record is tried until one does.
    for (int i = 0; i < config->GetControllerCount(); ++i) {
        const ControllerConfig& record = config->GetController(i);
        // The filter looks at the bound key, not at the menu key: if a record binds this menu key
        // to 65, its keyboard test is skipped, while a binding to 13 still works.
        if (!IsTypingKey(record.menuKeys[key]) && input.GetKey(record.menuKeys[key], mode)) {
            return true;
        }
        // Pad buttons cannot type, so this test has no filter and still answers when the keyboard
        // binding was skipped. Pad i belongs to controller record i.
        if (input.HasPad(i) && input.GetPadButton(i, record.padMenuButtons[key], mode)) {
            return true;
        }
    }
    return false;
}

bool GameMenuEnvironment::IsDirection(int bit, int mode) const {
    return MenuInput().IsDirection(bit, mode);
}

float GameMenuEnvironment::GetMouseX() const {
    const Tolm::Mouse* mouse = EngineMouse();
    // -1 stands for no mouse, since 0 would be a real position at the edge.
    return mouse != nullptr ? mouse->GetX() : -1.0f;
}

float GameMenuEnvironment::GetMouseY() const {
    const Tolm::Mouse* mouse = EngineMouse();
    return mouse != nullptr ? mouse->GetY() : -1.0f;
}

bool GameMenuEnvironment::GetMouseButton(int button, int mode) const {
    const Tolm::Mouse* mouse = EngineMouse();
    return mouse != nullptr && mouse->GetButton(button, mode);
}

int GameMenuEnvironment::GetWheel() const {
    const Tolm::Mouse* mouse = EngineMouse();
    return mouse != nullptr ? mouse->GetWheel() : 0;
}

bool GameMenuEnvironment::GetKey(int key, int mode) const {
    const Tolm::Keyboard* keyboard = EngineKeyboard();
    return keyboard != nullptr && keyboard->GetKey(key, mode);
}

int GameMenuEnvironment::FindKey(int mode, int from, int to) const {
    const Tolm::Keyboard* keyboard = EngineKeyboard();
    // 0 means no key here, the answer given without a keyboard.
    return keyboard != nullptr ? keyboard->FindKey(mode, from, to) : 0;
}

// Menu calls this only when typing starts or stops, not every frame.
void GameMenuEnvironment::SetTextInput(bool typing) {
    if (Tolm::InputManager* input = Tolm::System::GetInputManager()) {
        input->SetTextInput(typing);
    }
}

void GameMenuEnvironment::PlayBgm(const char* path, float volume) {
    // The player is optional, so a menu without one runs its music actions silently.
    if (bgm_ != nullptr) {
        bgm_->Play(path, volume);
    }
}

void GameMenuEnvironment::StopBgm() {
    if (bgm_ != nullptr) {
        bgm_->Stop();
    }
}

void GameMenuEnvironment::FadeBgm(int frames) {
    if (bgm_ != nullptr) {
        bgm_->FadeOut(frames);
    }
}

void GameMenuEnvironment::ReplacePlaceholders(char* text) const {
    // The text is changed in place, so it must be a writable buffer; without a config it stays as
    // it was.
    if (const Config* config = GetConfig()) {
        config->ReplacePlaceholders(text);
    }
}

// The colour pass's: the light pass's belongs to the map, so a menu started over a night map (the
// HUD) must not clear its light to the menu's background.
void GameMenuEnvironment::SetClearColor(Tolm::Color color) {
    if (Tolm::Graphics* graphics = Tolm::System::GetGraphics()) {
        graphics->SetClearColor(Tolm::kPhaseColor, color.argb);
    }
}
