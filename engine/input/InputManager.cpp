// Input start-up, the per-frame sample and the choice of devices.
#include "engine/input/InputManager.h"

#include "engine/input/Texts.h"
#include "engine/system/Log.h"
#include "engine/system/System.h"
#include "engine/system/Texts.h"
#include "engine/system/Window.h"

namespace Tolm {

// Starts the input backend, builds the keyboard, mouse and pads on top of it, and samples them
// together once per frame. The devices are constructed from a reference to the backend, so the
// destructor frees it last. Update and the pad queries may be called before Init: they then report
// success, null or zero. Text input is counted separately, by the number of widgets typing.
InputManager::InputManager() = default;

InputManager::~InputManager() {
    // Pads go first, then the service, then the devices they were read from.
    pads_.reset();
    mouse_.reset();
    keyboard_.reset();
    backend_.reset();
}

bool InputManager::Init() {
    WriteLog("%s", inputtext::InputInitBegin);
    // A repeated Init keeps the existing backend and rebuilds only the devices.
    if (!backend_) {
        backend_ = platform::InputBackends().Make();
        if (const platform::ScriptSource* script = backend_->GetScriptSource()) {
            if (script->failed) {
                WriteLog(inputtext::InputScriptFailed, script->path.c_str(), script->errorLine);
            } else {
                WriteLog(inputtext::InputScript, script->path.c_str());
            }
        }
    }
    // Matches the zero typists_ a new manager starts with.
    backend_->SetTextInput(false);
    keyboard_ = std::make_unique<Keyboard>(*backend_);
    mouse_ = std::make_unique<Mouse>(*backend_);
    pads_ = std::make_unique<PadManager>(*backend_);
    if (!pads_->Init()) {
        return false;
    }
    WriteLog("%s", inputtext::InputInitDone);
    WriteLog("%s", text::Dash40Level1);
    return true;
}

bool InputManager::Update() {
    // Init makes pads_ last, so once it is set the keyboard and mouse exist too.
    if (!backend_ || pads_ == nullptr) {
        return true;
    }
    // The backend begins its frame before any device reads from it.
    backend_->BeginFrame();
    platform::CursorArea area;
    // Without a window the area keeps its default values.
    if (Window* window = System::GetWindow()) {
        area.window = window->GetHandle();
        area.width = window->GetWidth();
        area.height = window->GetHeight();
    }
    keyboard_->Update();
    mouse_->Update(area);
    return pads_->Update();
}

void InputManager::AddWheelStep(int step) {
    if (mouse_ != nullptr) {
        mouse_->AddWheelStep(step);
    }
}

void InputManager::SetTextInput(bool typing) {
    bool wasOn = typists_ > 0;
    // Counts overlapping typists: two starts give 2, the first stop gives 1 and leaves input on,
    // the second gives 0 and turns it off. A surplus stop stays at 0.
    typists_ = typing ? typists_ + 1 : (typists_ > 0 ? typists_ - 1 : 0);
    bool on = typists_ > 0;
    // The backend hears only of changes between none and some.
    if (on != wasOn && backend_) {
        backend_->SetTextInput(on);
    }
}

Pad* InputManager::GetPad(int i) const {
    return pads_ ? pads_->GetPad(i) : nullptr;
}
int InputManager::GetPadCount() const {
    return pads_ ? pads_->GetPadCount() : 0;
}

}  // namespace Tolm
