// System start-up, the engine frame and teardown, in the engine's fixed order.
#include "engine/system/System.h"

#include <new>

#include "engine/core/Ownership.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/InputManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/system/Log.h"
#include "engine/system/Texts.h"
#include "engine/system/Window.h"

namespace Tolm {

namespace {
// Holds the one System, builds its services, steps them each frame and tears them down. Create
// stores the object here before Init runs, so the static getters already answer with the services
// made so far. Destroy deletes in the reverse order of Init and copes with a start that stopped
// half way.
System* g_system = nullptr;
}

bool System::Create(const WindowDesc* desc) {
    if (g_system != nullptr || desc == nullptr) {
        return false;
    }
    g_system = new (std::nothrow) System;
    if (g_system == nullptr) {
        return false;
    }
    // After a failed Init the partly built System stays in g_system; Destroy has to clear it
    // before another Create can succeed.
    return g_system->Init(desc);
}

bool System::Init(const WindowDesc* desc) {
    WriteLog("%s", text::SystemInitBegin);
    // Opening the sound device can take a while: it opens while the window and the graphics start.
    SoundManager::OpenDeviceAhead();
    window_ = new (std::nothrow) Window;
    if (window_ == nullptr || !window_->Create(*desc)) {
        return false;
    }
    graphics_ = new (std::nothrow) Graphics;
    // Graphics starts on the created window, so the window comes first here and is deleted after
    // it in Destroy.
    if (graphics_ == nullptr || !graphics_->Init(window_)) {
        return false;
    }
    window_->Place();
    sound_ = new (std::nothrow) SoundManager;
    if (sound_ != nullptr) {
        // Without a sound device the game runs silently.
        sound_->Init();
    }
    input_ = new (std::nothrow) InputManager;
    if (input_ == nullptr || !input_->Init()) {
        return false;
    }
    WriteLog("%s", text::SystemInitDone);
    WriteLog("%s", text::Dash40);
    return true;
}

bool System::Update() {
    System* s = g_system;
    if (s == nullptr || s->window_ == nullptr || s->graphics_ == nullptr) {
        return false;
    }
    // A false from any service ends the frame at once and skips the later ones. The window goes
    // first and input last, so wheel steps added during the window's update are there when input
    // updates.
    if (!s->window_->Update()) {
        return false;
    }
    if (!s->graphics_->Frame()) {
        return false;
    }
    if (s->sound_ == nullptr || !s->sound_->Update()) {
        return false;
    }
    return s->input_ != nullptr && s->input_->Update();
}

void System::Destroy() {
    System* s = g_system;
    if (s == nullptr) {
        return;
    }
    SafeDelete(s->input_);
    SafeDelete(s->sound_);
    // The device was asked for before the window was tried, so this runs even when no SoundManager
    // was ever made.
    SoundManager::DropDeviceAhead();
    SafeDelete(s->graphics_);
    if (s->window_ != nullptr) {
        s->window_->Close();
    }
    SafeDelete(s->window_);
    delete s;
    // Cleared last: the getters can still reach the object while the services are being deleted.
    g_system = nullptr;
}

System* System::Get() {
    return g_system;
}
Window* System::GetWindow() {
    return g_system ? g_system->window_ : nullptr;
}
Graphics* System::GetGraphics() {
    return g_system ? g_system->graphics_ : nullptr;
}
InputManager* System::GetInputManager() {
    return g_system ? g_system->input_ : nullptr;
}
SoundManager* System::GetSoundManager() {
    return g_system ? g_system->sound_ : nullptr;
}

}  // namespace Tolm
