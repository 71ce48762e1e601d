/*
 * Stores a material's settings as small lists of named floats, colours and textures plus keywords,
 * and derives the render state from them on demand. The main colour and main texture live in their
 * own fields, and the by-name calls route \"_Color\" and \"_MainTex\" there. Setters end in
 * Touch() when they store something, and state() rebuilds its cached result when the version has
 * moved on, so a new setter must call Touch() too.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>

namespace vantorel {

namespace {
// Starts at 1 and is atomic, so materials made on different threads still get different ids.
std::atomic<uint32_t> g_nextId{1};

int ClampFactor(float v) {
    // The cast drops the fraction before the range check: 5.7 becomes 5 and 10.9 becomes 10, while
    // 11 gives -1.
    int i = static_cast<int>(v);
    return i < 0 || i > 10 ? -1 : i;
}
}  // namespace

Material::Material(std::string n, ShaderKind shader) : name(std::move(n)), shader_(shader), id_(g_nextId++) {
    // Must come before the particle branch, because this assignment replaces the whole list and
    // would wipe the blend values set there.
    floats_ = {{"_Mode", 0.0f},   {"_SrcBlend", 1.0f},   {"_DstBlend", 0.0f}, {"_ZWrite", 1.0f},
               {"_Cutoff", 0.5f}, {"_Glossiness", 0.5f}, {"_Metallic", 0.0f}};
    if (shader == ShaderKind::Particle) {
        // Particles blend by their alpha and leave the depth buffer alone.
        SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
        SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
        SetFloat("_ZWrite", 0.0f);
        EnableKeyword("_ALPHABLEND_ON");
    }
}

std::shared_ptr<Material> Material::Create(std::string name, const Color& color, ShaderKind shader) {
    auto m = std::make_shared<Material>(std::move(name), shader);
    m->SetColor(color);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    // The copy brings the source's id and version numbers along. It needs an id of its own, and
    // versions 1 and 0 differ, so the first state() call rebuilds instead of trusting the copied
    // cache.
    m->id_ = g_nextId++;
    m->ownerId_ = 0;
    m->version_ = 1;
    m->stateVersion_ = 0;
    return m;
}

void Material::SetColor(const Color& c) {
    color_ = c;
    Touch();
}

void Material::SetColor(std::string_view property, const Color& c) {
    if (property == "_Color") {
        SetColor(c);
        return;
    }
    for (auto& p : colors_)
        if (p.name == property) {
            p.value = c;
            Touch();
            return;
        }
    colors_.push_back({std::string(property), c});
    Touch();
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color_;
    for (auto& p : colors_)
        if (p.name == property) return p.value;
    // An unknown name reads as zero in every channel, alpha included; HasProperty tells that apart
    // from a stored zero.
    return Color(0.0f);
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    mainTexture_ = std::move(texture);
    Touch();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property == "_MainTex") {
        SetMainTexture(std::move(texture));
        return;
    }
    for (auto& p : textures_)
        if (p.name == property) {
            p.texture = std::move(texture);
            Touch();
            return;
        }
    // A null texture is stored as well, so HasProperty then answers true for the name while
    // GetTexture still returns null.
    textures_.push_back({std::string(property), std::move(texture)});
    Touch();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    if (property == "_MainTex") return mainTexture_;
    for (auto& p : textures_)
        if (p.name == property) return p.texture;
    return nullptr;
}

void Material::SetFloat(std::string_view property, float value) {
    for (auto& p : floats_)
        if (p.name == property) {
            p.value = value;
            Touch();
            return;
        }
    floats_.push_back({std::string(property), value});
    Touch();
}

float Material::GetFloat(std::string_view property) const {
    for (auto& p : floats_)
        if (p.name == property) return p.value;
    return 0.0f;
}

bool Material::HasProperty(std::string_view property) const {
    // These two have fields of their own, so they count as present even when no main texture is
    // set.
    if (property == "_Color" || property == "_MainTex") return true;
    for (auto& p : floats_)
        if (p.name == property) return true;
    for (auto& p : colors_)
        if (p.name == property) return true;
    for (auto& p : textures_)
        if (p.name == property) return true;
    return false;
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps each keyword in the list at most once; DisableKeyword relies on this, as it erases a
    // single entry.
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

int Material::renderQueue() const {
    // A negative value means no explicit queue, so the shader kind picks one.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ == ShaderKind::Particle ? RenderQueue::Transparent : RenderQueue::Geometry;
}

void Material::SetRenderQueue(int queue) {
    // All negative values collapse to -1, which returns the material to its shader's default; 6000
    // is cut to 5000.
    renderQueue_ = queue < 0 ? -1 : std::min(queue, 5000);
    Touch();
}

const MaterialState& Material::state() const {
    // While the versions match, the cached state is returned without searching the lists. The
    // caller gets a reference to that cache, so a later call after a change rewrites what it sees.
    if (stateVersion_ == version_) return state_;
    stateVersion_ = version_;
    MaterialState& s = state_;
    int src = ClampFactor(GetFloat("_SrcBlend"));
    int dst = ClampFactor(GetFloat("_DstBlend"));
    // A factor outside the table falls back to the opaque set-up rather than to garbage.
    s.src = src < 0 ? BlendFactor::One : static_cast<BlendFactor>(src);
    s.dst = dst < 0 ? BlendFactor::Zero : static_cast<BlendFactor>(dst);
    // Any value other than zero turns depth writing on, 0.5 included.
    s.zWrite = GetFloat("_ZWrite") != 0.0f;
    s.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
    s.alphaBlend = IsKeywordEnabled("_ALPHABLEND_ON");
    s.premultiply = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    s.seeThrough = IsKeywordEnabled("_SEETHROUGH_ON");
    s.cutoff = GetFloat("_Cutoff");
    return state_;
}

}  // namespace vantorel
