// System: the engine root owning the window, graphics, sound and input.
#pragma once

#include "engine/system/WindowDesc.h"

namespace Tolm {

class Window;
class Graphics;
class InputManager;
class SoundManager;

class System {
public:
    // Builds the engine services in order; false at the first failure (the
    // failing service logged its own line). Call Destroy either way.
    static bool Create(const WindowDesc* desc);
    // One engine frame; false once the window was closed.
    static bool Update();
    static void Destroy();

    // Null outside the System's lifetime.
    static System* Get();
    static Window* GetWindow();
    static Graphics* GetGraphics();
    static InputManager* GetInputManager();
    static SoundManager* GetSoundManager();

private:
    System() = default;
    bool Init(const WindowDesc* desc);

    Window* window_ = nullptr;
    Graphics* graphics_ = nullptr;
    InputManager* input_ = nullptr;
    SoundManager* sound_ = nullptr;
};

}  // namespace Tolm
