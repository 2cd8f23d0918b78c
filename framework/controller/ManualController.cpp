// ManualController::Poll: record 0's bindings held this frame become the control bits.
#include "framework/controller/ManualController.h"

#include "framework/config/Config.h"
#include "framework/controller/BindingBits.h"
#include "framework/controller/InputSource.h"

namespace {

// Without a configuration the default bindings still work.
const ControllerConfig& PlayerRecord() {
    static const ControllerConfig defaults;
    const Config* config = GetConfig();
    return config != nullptr ? config->GetController(0) : defaults;
}

}  // namespace

void ManualController::Poll() {
    const ControllerConfig& record = PlayerRecord();
    const InputSource& input = GetInputSource();
    SetBits(DirectionBits(record, input, 0, kControlHeld) | ButtonBits(record, input, 0, kControlHeld));
}
