// Backend choice: the GL device, or whatever a test installed in its place.
#include "platform/graphics.h"

namespace platform {

namespace {
GraphicsBackendFactory g_factory = nullptr;
}

std::unique_ptr<GraphicsBackend> CreateGraphicsBackend() {
    return g_factory ? g_factory() : CreateGlBackend();
}

void SetGraphicsBackendFactory(GraphicsBackendFactory factory) {
    g_factory = factory;
}

}  // namespace platform
