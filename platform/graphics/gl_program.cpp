// Compiling and linking the GL backend's shader programs.
#include "platform/graphics/gl_program.h"

#include <cstdio>

namespace platform {

namespace {

// Returns a shader name the caller must delete, or 0 once the failed shader is already deleted.
GLuint CompileShader(GLenum type, const char* source, const char* what) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // Zeroed so that an empty log still prints as a string; a longer one is cut to 511
        // characters and its terminator.
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        std::fprintf(stderr, "graphics: %s: %s\n", what, info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLuint BuildGlProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, what);
    // Both stages are compiled before this check, so one run logs the errors of both. GL ignores
    // deleting name 0, so the stage that did compile is freed without asking which one it was.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace platform
