#pragma once

// The GL entry points of the build's target: desktop OpenGL 3.3 through libepoxy, or WebGL 2
// (OpenGL ES 3.0) through Emscripten. CMake names the header; the GL code is the same for both.
#include VANTOREL_GL_HEADER

namespace vantorel {

// Whether the current context speaks OpenGL ES 3.0, whose shaders are GLSL ES 3.00 (a phone's GL,
// WebGL 2), rather than desktop OpenGL 3.3 with GLSL 330 core.
bool GLIsES();

}  // namespace vantorel
