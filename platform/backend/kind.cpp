// The start kind of every service, from VESKARO_BACKEND.
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"

namespace platform {

namespace {
constexpr BackendKind kKinds[] = {BackendKind::Real, BackendKind::Headless, BackendKind::Null};
}

BackendKind StartBackendKind() {
    const char* text = std::getenv(kBackendVariable);
    if (text != nullptr) {
        for (BackendKind kind : kKinds) {
            if (std::strcmp(text, BackendKindName(kind)) == 0) {
                return kind;
            }
        }
    }
    return BackendKind::Real;
}

const char* BackendKindName(BackendKind kind) {
    switch (kind) {
        case BackendKind::Headless:
            return "headless";
        case BackendKind::Null:
            return "null";
        default:
            return "real";
    }
}

}  // namespace platform
