/*
 * Draws a UIDrawList with one shader that multiplies a texture by the vertex colour. The
 * constructor builds the program and then the vertex array and buffers; program_ is set only after
 * a successful link, so it doubles as the ready flag that Draw tests. Each Draw uploads the whole
 * list once and then walks the batches in order, changing only the scissor and the texture between
 * them. Without a current GL context, construction, drawing and destruction return early.
 */
#include "engine/ui/ui_gl_renderer.h"

#include "engine/render/gl_api.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/ui/ui_draw_list.h"

namespace vantorel {

namespace {

// The bodies stay within GLSL ES 3.00; only the version line differs on phones.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// White texels leave the vertex colour unchanged, so plain-colour graphics can share this shader
// with textured ones.
const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUV) * vColor;
}
)";

// The version directive has to come before any other code, so it is prepended here. GLSL ES
// fragment shaders have no default float precision, hence the extra line there.
std::string Header() {
    return GLIsES() ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
}

GLuint Compile(GLenum kind, const char* body) {
    std::string src = Header() + body;
    const char* p = src.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("UI shader does not compile: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

UIGLRenderer::UIGLRenderer() {
    if (!GLContext::current()) return;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    // Either stage may have compiled alone, so the survivor is deleted; program_ stays 0 and Draw
    // does nothing.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // Attached shaders are only marked for deletion and go away with the program, so this covers a
    // failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(prog, sizeof log, nullptr, log);
        Log::Error("UI shader does not link: {}", log);
        glDeleteProgram(prog);
        return;
    }
    program_ = prog;
    screenLoc_ = glGetUniformLocation(prog, "uScreen");
    texLoc_ = glGetUniformLocation(prog, "uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and the attribute layout. Each attribute
    // pointer captures the array buffer bound at that moment, so vbo_ must be bound before those
    // calls.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    using V = UIDrawList::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, rgba)));
    glBindVertexArray(0);
}

UIGLRenderer::~UIGLRenderer() {
    if (!GLContext::current()) return;
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UIGLRenderer::Draw(const UIDrawList& list, int width, int height) {
    if (!program_ || !GLContext::current() || list.batches.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage adds up in the target: 0.5 drawn
    // over an empty target gives 0.5, where the colour factors would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenLoc_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UIDrawList::Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    // Tracks whether this call has turned the scissor test on, so runs of alike batches don't
    // toggle it; the test is expected to be off on entry.
    bool scissor = false;
    for (const UIDrawList::Batch& b : list.batches) {
        if (b.clipped) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            // Edges round outwards so partly covered pixels are kept: x 10.3 with width 5.4
            // becomes 10 to 16. The size is held at 0 or more because glScissor rejects negative
            // sizes.
            int x0 = static_cast<int>(std::floor(b.clip.x)), y0 = static_cast<int>(std::floor(b.clip.y));
            int x1 = static_cast<int>(std::ceil(b.clip.x + b.clip.width));
            int y1 = static_cast<int>(std::ceil(b.clip.y + b.clip.height));
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture->GetGLTexture() : 0);
        // With an index buffer bound, the last argument is a byte offset into it: firstIndex 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    }
    // A scissor left on would clip whatever is drawn next. The viewport, blending, depth and
    // culling settings stay as set above.
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace vantorel
