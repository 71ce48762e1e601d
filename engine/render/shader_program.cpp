/*
 * Builds a GL program from one vertex and one fragment source, putting a version header and the
 * caller's defines in front so the same sources can serve desktop GL and ES. Build must succeed
 * before the program can be used or asked for uniforms; a failed build leaves program_ untouched.
 */
#include "engine/render/shader_program.h"

#include "engine/render/gl_api.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"

namespace vantorel {

namespace {
// Returns 0 on failure, a name GL never gives a real shader; otherwise the caller must delete the
// result.
uint32_t Compile(const char* name, GLenum stage, const std::string& src) {
    GLuint s = glCreateShader(stage);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof(info), nullptr, info);
        Log::Error("Shader {} ({}) does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ && GLContext::current()) glDeleteProgram(program_);
}

bool ShaderProgram::UsingES() {
    return GLContext::current() && GLIsES();
}

bool ShaderProgram::Build(const char* name, std::string_view vertex, std::string_view fragment,
                          std::string_view defines) {
    if (!GLContext::current()) return false;
    // The version line has to come first, so sources can't carry their own. ES fragment shaders
    // have no default precision for floats or shadow samplers.
    std::string header = UsingES() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                     "precision highp sampler2DShadow;\n"
                                   : "#version 330 core\n";
    header += defines;
    header += "\n";
    GLuint vs = Compile(name, GL_VERTEX_SHADER, header + std::string(vertex));
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, header + std::string(fragment));
    // Both stages are compiled before this test, so errors in both get logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof(info), nullptr, info);
        Log::Error("Shader {} does not link: {}", name, info);
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// Gives -1 for a uniform the linked program doesn't use; glUniform calls silently ignore that
// location.
int ShaderProgram::Location(const char* uniform) const {
    return glGetUniformLocation(program_, uniform);
}

}  // namespace vantorel
