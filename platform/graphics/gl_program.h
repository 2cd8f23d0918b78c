// A GL program built from a vertex and a fragment shader's source.
#pragma once

#include <epoxy/gl.h>

namespace platform {

// Needs the context current; 0 when a shader does not compile (its log goes to stderr, named by
// `what`) or the program does not link.
GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* what);

}  // namespace platform
