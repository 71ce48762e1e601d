/*
 * Supplies the GLSL text for three kinds of drawing: lit surfaces, depth-only shadow casters and
 * particles, each a vertex and fragment pair whose out and in names must match. The lit and depth
 * vertex stages both read position from location 0 and bone from location 3, so one mesh layout
 * feeds both; particles have a layout of their own. Uniforms are looked up by name, so renaming
 * one here also means changing the code that sets it.
 */
#include "engine/render/shader_sources.h"

namespace vantorel {

// Bone indices arrive as floats, so 0.5 is added before truncation: 2.9999 still picks bone 3.
// They must stay within 0 to 31, the size of uBones. Normals need not have unit length here, since
// the fragment stage normalizes them. uUVTransform is a scale, then an offset: UV (0.5, 0.5) with
// (2, 2, 0.1, 0) becomes (1.1, 1.0).
const char* const ShaderSources::kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in float aBone;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProj;
uniform vec4 uUVTransform;
// A program for both kinds of mesh lets the driver make one set of machine code per state for
// both (what a software rasterizer spends the first frame on): uSkinned says, per draw, whether
// uModel or the bone palette places it (every mesh carries the bone attribute). SKINNED 0 or 1
// makes a program for one kind, without the other's code.
#ifdef SKINNED
#define IS_SKINNED (SKINNED == 1)
#else
uniform int uSkinned;
#define IS_SKINNED (uSkinned == 1)
#endif
uniform mat4 uBones[32];
out vec3 vNormal;
out vec2 vUV;
out vec4 vShadow;
out vec3 vWorld;
void main() {
    mat4 m;
    vec3 n;
    if (IS_SKINNED) {
        m = uBones[int(aBone + 0.5)];
        n = mat3(m) * aNormal;
    } else {
        m = uModel;
        n = uNormalMatrix * aNormal;
    }
    vec4 w = m * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = n;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vShadow = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Shadow dims only the directional light, not the ambient: with strength 0.6 and one of the two
// samples lit, ShadowLight gives 1 - 0.6 * 0.5 = 0.7. Points outside the map count as lit. Fog
// needs an end beyond its start, which also keeps the division from hitting zero; a range of 10 to
// 50 at distance 20 mixes in a quarter. Premultiplying comes after fog and flash, otherwise both
// would add colour where alpha is 0.
const char* const ShaderSources::kLitFragment = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vShadow;
in vec3 vWorld;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform vec3 uShadowTexel;  // 1 / width, 1 / height, and the depth bias of the shadow map
uniform float uCutoff;
uniform int uAlphaMode;
uniform int uLit;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFlash;
#ifdef SEE_THROUGH
uniform vec4 uSeeThrough;       // the window's ellipse: centre (pixels), 1 / its half-axes (pixels)
uniform vec3 uSeeThroughDepth;  // depth of the fight's middle, depth band over which surfaces come back, rim
uniform vec3 uCameraForward;
#endif
out vec4 fragColor;

#ifdef SEE_THROUGH
// How much of the surface stays: nothing inside the window's ellipse in front of the fight's
// middle, coming back smoothly over the rim and over a band of depth about the middle.
float SeeThroughKeep() {
    if (uSeeThrough.z <= 0.0) return 1.0;
    float d = length((gl_FragCoord.xy - uSeeThrough.xy) * uSeeThrough.zw);
    float depth = dot(vWorld - uCameraPos, uCameraForward);
    float screen = smoothstep(1.0, 1.0 + uSeeThroughDepth.z, d);
    float band = 0.5 * uSeeThroughDepth.y;
    float front = smoothstep(uSeeThroughDepth.x - band, uSeeThroughDepth.x + band, depth);
    return max(screen, front);
}
#endif

float ShadowLight() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - uShadowTexel.z;
    // Two bilinear comparisons on a diagonal: a soft edge about three texels wide.
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.7, 0.35) * uShadowTexel.xy, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.7, -0.35) * uShadowTexel.xy, z));
    return 1.0 - uShadowStrength * (1.0 - s * 0.5);
}

void main() {
#ifdef SEE_THROUGH
    // Left out where it is all but gone: no depth either, so what is drawn behind it later shows.
    float keep = SeeThroughKeep();
    if (keep < 0.004) discard;
#endif
    vec4 base = texture(uMainTex, vUV) * uColor;
#ifdef ALPHA_TEST
    // Only the cut-out programs may discard: a discard anywhere costs every pixel its early depth test.
    if (base.a < uCutoff) discard;
#endif
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float ndl = max(dot(n, uLightDir), 0.0);
        float light = ndl;
        if (uShadowStrength > 0.0 && ndl > 0.0) light *= ShadowLight();
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        rgb *= ambient + uLightColor * light;
    }
    if (uFogRange.y > uFogRange.x) {
        float f = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    rgb = mix(rgb, vec3(1.0), uFlash);
    float a = base.a;
    if (uAlphaMode == 2) rgb *= a;
    else if (uAlphaMode == 0) a = 1.0;
#ifdef SEE_THROUGH
    // Blended over what was drawn before it (the window's surfaces draw after every other solid
    // one); premultiplied colour fades with its alpha.
    a *= keep;
    if (uAlphaMode == 2) rgb *= keep;
#endif
    fragColor = vec4(rgb, a);
}
)";

// Must place vertices just as kLitVertex does, or shadows drift from the surfaces that cast them.
// Only one of uModel and uBones is read per draw, so ShadowCasters::Draw uploads just the one its
// renderer needs.
const char* const ShaderSources::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in float aBone;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform int uSkinned;  // as in the lit program
uniform mat4 uBones[32];
void main() {
    mat4 m;
    if (uSkinned == 1)
        m = uBones[int(aBone + 0.5)];
    else
        m = uModel;
    gl_Position = uViewProj * (m * vec4(aPosition, 1.0));
}
)";

// The colour is a dummy: a ShadowTarget has no colour buffer, and depth is written without the
// shader's help. No texture is read, so a caster's shadow follows its whole triangles, even where
// its texture is transparent.
const char* const ShaderSources::kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Positions must already be in world space, as there is no model matrix. Locations 1 and 2 carry
// UV and colour here, not normal and UV, so a mesh's vertex layout does not fit.
const char* const ShaderSources::kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The three alphas multiply: 0.5 from the texture, 0.5 from the vertex and 1 from uColor give
// 0.25, and mode 2 scales the colour by it too. Unlike the lit stage, mode 0 keeps this alpha.
const char* const ShaderSources::kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uAlphaMode;
out vec4 fragColor;
void main() {
    vec4 c = texture(uMainTex, vUV) * vColor * uColor;
    if (uAlphaMode == 2) c.rgb *= c.a;
    fragColor = c;
}
)";

}  // namespace vantorel
