#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/types.h"

namespace vantorel {

class Texture;

// Blend factors in the numbering the game's materials store in "_SrcBlend" / "_DstBlend".
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

// Render queue values: lower draws first. Queues above GeometryLast are drawn after every
// opaque object, sorted back to front.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int GeometryLast = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

// Which program draws the material.
enum class ShaderKind {
    Standard,  // lit by the directional and ambient light, receives and casts shadows
    Unlit,     // colour × texture, no lighting
    Particle,  // unlit, for billboards; queue Transparent by default
};

// The GL state a material asks for, derived from its floats and keywords.
struct MaterialState {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool zWrite = true;
    bool alphaTest = false;    // "_ALPHATEST_ON": discard below "_Cutoff"
    bool alphaBlend = false;   // "_ALPHABLEND_ON": the shader outputs its alpha
    bool premultiply = false;  // "_ALPHAPREMULTIPLY_ON": colour is multiplied by alpha
    bool seeThrough = false;   // "_SEETHROUGH_ON": opens to the see-through window (RenderSettings)
    float cutoff = 0.5f;
    bool blending() const { return !(src == BlendFactor::One && dst == BlendFactor::Zero); }
};

// Colour, main texture, float properties, keywords and render queue of a surface. As in the
// engine the game's design assumes, the blend state follows "_SrcBlend", "_DstBlend" and
// "_ZWrite"; the keywords choose how the shader treats alpha; "_Mode" is recorded for the
// game's own bookkeeping (0 opaque, 1 cutout, 2 fade, 3 transparent) and drives nothing alone.
// Shared between renderers through std::shared_ptr; Renderer::material() makes per-renderer copies.
class Material {
  public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Standard);
    static std::shared_ptr<Material> Create(std::string name, const Color& color,
                                            ShaderKind shader = ShaderKind::Standard);
    // A copy with the same properties, owned by nobody.
    std::shared_ptr<Material> Clone() const;

    std::string name;
    ShaderKind shader() const { return shader_; }

    // "_Color".
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    void SetColor(std::string_view property, const Color& c);
    Color GetColor(std::string_view property) const;

    // "_MainTex"; null draws as white.
    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    // Tiling of the main texture (uv × scale + offset).
    Vector2 mainTextureScale{1.0f};
    Vector2 mainTextureOffset{0.0f};

    // Float properties; the standard ones exist from the start ("_Mode" 0, "_SrcBlend" 1,
    // "_DstBlend" 0, "_ZWrite" 1, "_Cutoff" 0.5, "_Glossiness" 0.5, "_Metallic" 0).
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;  // 0 when absent
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
    bool HasProperty(std::string_view property) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // The queue the material draws in: its own value, or the shader's (Geometry; Transparent for
    // particles) while that is -1.
    int renderQueue() const;
    int rawRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue);

    // Derived from the floats and keywords; cached until the next change.
    const MaterialState& state() const;
    // Bumped on every change, so the renderer can keep derived state.
    uint64_t version() const { return version_; }
    // A small number unique to this material, for batching draws by material.
    uint32_t id() const { return id_; }
    // The renderer that made this copy through Renderer::material() (0 = a shared asset).
    uint64_t ownerId() const { return ownerId_; }
    void SetOwnerId(uint64_t renderer) { ownerId_ = renderer; }

  private:
    struct FloatProp {
        std::string name;
        float value;
    };
    struct TexProp {
        std::string name;
        std::shared_ptr<Texture> texture;
    };
    struct ColorProp {
        std::string name;
        Color value;
    };
    void Touch() { ++version_; }

    ShaderKind shader_;
    Color color_{1.0f};
    std::shared_ptr<Texture> mainTexture_;
    std::vector<FloatProp> floats_;
    std::vector<ColorProp> colors_;  // colours other than "_Color"
    std::vector<TexProp> textures_;  // textures other than "_MainTex"
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
    uint64_t version_ = 1;
    uint32_t id_;
    uint64_t ownerId_ = 0;
    mutable MaterialState state_;
    mutable uint64_t stateVersion_ = 0;
};

}  // namespace vantorel
