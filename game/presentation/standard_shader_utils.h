#pragma once

namespace vantorel {

class Material;

// Switches a standard lit material between its four blend set-ups, as the buildings' see-through
// fading needs (ClearViewer).
class StandardShaderUtils {
  public:
    enum class BlendMode : int { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    // Sets "_SrcBlend", "_DstBlend", "_ZWrite", the alpha keywords and the render queue:
    //   Opaque       1 / 0,  z-write, no alpha keyword,          the shader's own queue (-1)
    //   Cutout       1 / 0,  z-write, "_ALPHATEST_ON",           2450
    //   Fade         5 / 10, no z-write, "_ALPHABLEND_ON",       3000
    //   Transparent  1 / 10, no z-write, "_ALPHAPREMULTIPLY_ON", 3000
    // (blend factors: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha). A mode outside
    // these four leaves the material as it is. "_Mode" is not touched.
    static void ChangeRenderMode(Material& material, BlendMode blendMode);
};

}  // namespace vantorel
