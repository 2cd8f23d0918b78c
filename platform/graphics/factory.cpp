// The graphics device's table of backends.
#include "platform/graphics.h"

namespace platform {

namespace {
// Real and Headless share one maker, so a change to CreateGlBackend reaches both.
constexpr BackendRow<BackendMaker<GraphicsBackend>> kRows[] = {
    {BackendKind::Real, "gl", &CreateGlBackend},
    {BackendKind::Headless, "gl", &CreateGlBackend},
    {BackendKind::Null, "recording", &CreateRecordingBackend},
};
}  // namespace

// The table is built on the first call; later calls return the same object.
ServiceChoice<GraphicsBackend>& GraphicsBackends() {
    static ServiceChoice<GraphicsBackend> choice{kRows};
    return choice;
}

}  // namespace platform
