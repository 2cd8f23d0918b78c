// The finished frame into the window: one quad of a small program of its own.
#pragma once

#include <epoxy/gl.h>

namespace platform {

// A framebuffer blit would do the same, but software drivers (Mesa's llvmpipe) build their blit shaders anew in
// every process, tens of milliseconds at the first present; a program's shaders come from the driver's cache.
class GlPresenter {
public:
    // Needs the context current; false when the program does not build.
    bool Build();
    void Release();
    // Draws the colour texture over the window rectangle at (x, y) (from the bottom left), its row 0 at the top;
    // filtered when it is scaled. Leaves blending and the depth test off and its own program, vertex array,
    // viewport and texture bound (unit 0): the caller sets its own again.
    void Draw(GLuint texture, int x, int y, int width, int height, bool scaled) const;

private:
    GLuint program_ = 0;
    GLuint vao_ = 0;
    GLuint nearest_ = 0;
    GLuint linear_ = 0;
};

}  // namespace platform
