// Graphics placeholder: frame pacing only.
#include "engine/graphics/Graphics.h"

#include "platform/clock.h"

namespace Tolm {

bool Graphics::Init(Window* window) {
    window_ = window;
    lastFrameMs_ = platform::GetClock().NowMs();
    return true;
}

void Graphics::Frame() {
    platform::Clock& clock = platform::GetClock();
    unsigned now = clock.NowMs();
    unsigned elapsed = now - lastFrameMs_;
    if (elapsed < 16) {
        clock.WaitMs(16 - elapsed);
    }
    lastFrameMs_ = clock.NowMs();
}

void Graphics::Reset() {}

bool Graphics::SaveSnapshot(const char* /*path*/) {
    return false;
}

}  // namespace Tolm
