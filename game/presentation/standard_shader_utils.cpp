/*
 * Holds one row of blend settings per render mode and writes the chosen row to the material.
 */
#include "game/presentation/standard_shader_utils.h"

#include "engine/render/material.h"

namespace vantorel {

namespace {

struct BlendSetUp {
    BlendFactor src;
    BlendFactor dst;
    bool zWrite;
    bool alphaTest;
    bool alphaBlend;
    bool premultiply;
    int queue;
};

// Writes every setting, including the keywords that are off, so that nothing of the previous mode
// remains. Changing Cutout to Fade, for example, has to disable "_ALPHATEST_ON" as well as enable
// "_ALPHABLEND_ON".
void Apply(Material& m, const BlendSetUp& s) {
    m.SetInt("_SrcBlend", static_cast<int>(s.src));
    m.SetInt("_DstBlend", static_cast<int>(s.dst));
    m.SetInt("_ZWrite", s.zWrite ? 1 : 0);
    auto keyword = [&m](const char* name, bool on) { on ? m.EnableKeyword(name) : m.DisableKeyword(name); };
    keyword("_ALPHATEST_ON", s.alphaTest);
    keyword("_ALPHABLEND_ON", s.alphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", s.premultiply);
    m.SetRenderQueue(s.queue);
}

}  // namespace

void StandardShaderUtils::ChangeRenderMode(Material& material, BlendMode blendMode) {
    switch (blendMode) {
        case BlendMode::Opaque:
            Apply(material, {BlendFactor::One, BlendFactor::Zero, true, false, false, false, -1});
            break;
        case BlendMode::Cutout:
            Apply(material,
                  {BlendFactor::One, BlendFactor::Zero, true, true, false, false, RenderQueue::AlphaTest});
            break;
        // Fade multiplies the whole source colour by its alpha when blending, so at alpha 0
        // nothing of the surface is left.
        case BlendMode::Fade:
            Apply(material, {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, true, false,
                             RenderQueue::Transparent});
            break;
        // Here the source factor is One, because the premultiply keyword leaves applying alpha to
        // the shader.
        case BlendMode::Transparent:
            Apply(material, {BlendFactor::One, BlendFactor::OneMinusSrcAlpha, false, false, false, true,
                             RenderQueue::Transparent});
            break;
    }
}

}  // namespace vantorel
