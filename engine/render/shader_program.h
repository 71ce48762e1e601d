#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace vantorel {

// A linked GLSL program. Sources are written in the subset shared by GLSL 3.30 core and GLSL ES
// 3.00; the version line and default precisions are prepended here, with `defines` after them.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (and an error in the log) when a stage does not compile or the program does not link.
    bool Build(const char* name, std::string_view vertex, std::string_view fragment,
               std::string_view defines = {});
    bool valid() const { return program_ != 0; }
    void Use() const;
    int Location(const char* uniform) const;
    uint32_t id() const { return program_; }

    // Whether the running GL is OpenGL ES (the shader header differs).
    static bool UsingES();

  private:
    uint32_t program_ = 0;
};

}  // namespace vantorel
