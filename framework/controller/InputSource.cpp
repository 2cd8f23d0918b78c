// The engine's input as an InputSource, and the installed source.
#include "framework/controller/InputSource.h"

#include "engine/input/InputManager.h"
#include "engine/system/System.h"

namespace {

// Answers questions about keys and pads, either from an installed source or from the engine's
// input manager. GetInputSource chooses between them at each call, so a change made by
// SetInputSource shows at the next one. The engine source fetches manager and device anew for
// every query and answers false or 0 when either is null.
const InputSource* g_installed = nullptr;

}  // namespace

Tolm::InputManager* EngineInputSource::Manager() const {
    return manager_ != nullptr ? manager_ : Tolm::System::GetInputManager();
}

bool EngineInputSource::GetKey(int key, int mode) const {
    Tolm::InputManager* manager = Manager();
    const Tolm::Keyboard* keyboard = manager != nullptr ? manager->GetKeyboard() : nullptr;
    return keyboard != nullptr && keyboard->GetKey(key, mode);
}

bool EngineInputSource::HasPad(int pad) const {
    Tolm::InputManager* manager = Manager();
    return manager != nullptr && manager->GetPad(pad) != nullptr;
}

bool EngineInputSource::GetPadButton(int pad, int button, int mode) const {
    Tolm::InputManager* manager = Manager();
    Tolm::Pad* device = manager != nullptr ? manager->GetPad(pad) : nullptr;
    return device != nullptr && device->GetButton(button, mode);
}

float EngineInputSource::GetPadAxis(int pad, int axis, int mode) const {
    Tolm::InputManager* manager = Manager();
    Tolm::Pad* device = manager != nullptr ? manager->GetPad(pad) : nullptr;
    return device != nullptr ? device->GetAxis(axis, mode) : 0.0f;
}

const InputSource& GetInputSource() {
    // Built on the first call with no manager of its own, so Manager looks up the System's at each
    // query and the source can exist before that manager does.
    static const EngineInputSource engine;
    return g_installed != nullptr ? *g_installed : engine;
}

void SetInputSource(const InputSource* source) {
    g_installed = source;
}
