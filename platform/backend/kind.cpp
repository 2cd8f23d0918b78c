// The start kind of every service, from VESKARO_BACKEND and a service's own variable.
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"

namespace platform {

namespace {

constexpr BackendKind kKinds[] = {BackendKind::Real, BackendKind::Headless, BackendKind::Null};

// The kind a variable names; false when it is unset or names none.
bool KindOf(const char* variable, BackendKind& out) {
    const char* text = std::getenv(variable);
    if (text != nullptr) {
        for (BackendKind kind : kKinds) {
            if (std::strcmp(text, BackendKindName(kind)) == 0) {
                out = kind;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

BackendKind StartBackendKind() {
    BackendKind kind = BackendKind::Real;
    KindOf(kBackendVariable, kind);
    return kind;
}

BackendKind StartBackendKind(const char* serviceVariable) {
    BackendKind kind = BackendKind::Real;
    if (serviceVariable != nullptr && KindOf(serviceVariable, kind)) {
        return kind;
    }
    return StartBackendKind();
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
