#pragma once

namespace vantorel {

// GLSL of the engine's programs, in the subset shared by GLSL 3.30 core and GLSL ES 3.00
// (ShaderProgram prepends the version line). Defines: ALPHA_TEST lets the lit program cut out,
// SEE_THROUGH opens surfaces round the see-through window, SKINNED (0 or 1) makes a lit program
// for one kind of mesh instead of both.
struct ShaderSources {
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
    static const char* const kParticleVertex;
    static const char* const kParticleFragment;
};

}  // namespace vantorel
