// The present quad: the frame texture over the window, flipped, as a blit of it would copy it.
#include "platform/graphics/gl_present.h"

#include <cstdio>

namespace platform {

namespace {

// A strip of the four corners from the vertex index alone: no vertex buffer.
const char* const kVertexShader = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    v_uv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_frame;
out vec4 o_color;
void main() {
    o_color = texture(u_frame, v_uv);
}
)";

// Returns 0 on failure, with the log printed and the shader already deleted, so the caller has
// nothing to free.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        std::fprintf(stderr, "graphics: present shader: %s\n", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// While bound, a sampler overrides the texture's own filter and wrap. Clamping keeps linear
// filtering from mixing in the opposite edge of a repeating frame texture.
GLuint MakeSampler(GLint filter) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

}  // namespace

// Needs a current GL context. Releasing first lets it be called again without leaking the earlier
// objects.
bool GlPresenter::Build() {
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0) {
        // GL ignores a delete of 0, so this frees whichever shader did compile.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is only marked here and lives until its program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Release();
        return false;
    }
    // Samplers default to unit 0: u_frame needs no setting.
    // The core profile draws with some vertex array bound, even one without attributes.
    glGenVertexArrays(1, &vao_);
    nearest_ = MakeSampler(GL_NEAREST);
    linear_ = MakeSampler(GL_LINEAR);
    return true;
}

// program_ stands for the whole set. After a failed link the other names are still 0, which the
// deletes ignore.
void GlPresenter::Release() {
    if (program_ == 0) {
        return;
    }
    glDeleteSamplers(1, &nearest_);
    glDeleteSamplers(1, &linear_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    program_ = vao_ = nearest_ = linear_ = 0;
}

// Draws into the bound framebuffer and leaves blending, depth test, viewport, program, vertex
// array and texture changed; the caller restores them.
void GlPresenter::Draw(GLuint texture, int x, int y, int width, int height, bool scaled) const {
    if (program_ == 0 || width <= 0 || height <= 0) {
        return;
    }
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // The quad fills clip space, so the viewport alone places the picture and the bars outside it
    // stay as cleared.
    glViewport(x, y, width, height);
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, scaled ? linear_ : nearest_);
    // Vertex 2 has corner (0, 1): position (-1, 1), the top left, with v_uv (0, 0), so row 0 shows
    // at the top.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Left bound, the sampler would also override the filter and wrap of textures drawn later on
    // unit 0.
    glBindSampler(0, 0);
}

}  // namespace platform
