// Keeps the GL driver's shared libraries loaded until the process ends.
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace platform {

namespace {

// Mesa's libraries, as they appear in the loaded-object list.
bool IsDriverLibrary(const char* path) {
    static const char* const kParts[] = {"EGL_mesa", "GLX_mesa", "_dri.so", "gallium", "libLLVM", "libglapi"};
    for (const char* part : kParts) {
        if (std::strstr(path, part) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

void PinGraphicsDriver() {
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name != nullptr && IsDriverLibrary(info->dlpi_name)) {
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &paths);
    for (const std::string& path : paths) {
        // NOLOAD finds the loaded copy; NODELETE keeps it mapped after the video service lets go of it.
        if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(handle);
        }
    }
}

}  // namespace platform
