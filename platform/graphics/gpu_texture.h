// The device object behind every texture handle, shared by the backends.
#pragma once

namespace platform {

struct GpuTexture {
    enum class Kind { File, Color, Depth };
    Kind kind = Kind::File;
    unsigned texture = 0;                 // GL texture name
    unsigned framebuffer = 0;             // colour targets only
    GpuTexture* attachedDepth = nullptr;  // the depth surface the framebuffer holds now
    int width = 0;
    int height = 0;
    int format = 0;
};

}  // namespace platform
