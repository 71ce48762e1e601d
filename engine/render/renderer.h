#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"

namespace vantorel {

class Mesh;

enum class ShadowCastingMode { Off, On };

// Base of the components that draw a mesh with materials, one per sub-mesh (the last material
// serves any further sub-meshes). Materials follow the engine the game's design assumes:
// sharedMaterial(s) are the assets, used by every renderer that holds them; reading material(s)
// gives this renderer its own copies on first read (changing them changes no other object), and
// the same copies on later reads.
class Renderer : public Component {
  public:
    ~Renderer() override;

    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of slot 0 (made now if slot 0 is still shared); null without one.
    std::shared_ptr<Material> material();
    // Puts `material` in slot 0 as it is (it stays shared with whoever else holds it).
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Own copies of every slot, made where a slot is still shared.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
        SetSharedMaterials(std::move(materials));
    }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    // Its object stays where it is (a building, a tree): the renderer draws its shadow once into
    // the scene's static shadow map (StaticShadowMap) and again only when something it casts with
    // changes. Moving, switching off or changing a static renderer is allowed, just dearer; one
    // that keeps changing is drawn with the moving casters from then on. Skinned ones never are.
    bool isStatic = false;
    // 0..1: how far toward white everything it draws is pushed (a hit's flash); its materials stay.
    float flash = 0.0f;

    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;
    virtual const Mesh* drawMesh() const = 0;
    virtual bool isSkinned() const { return false; }

    // Drawn by some camera in the last rendered frame (never headless).
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

    // What the static shadow map last drew of this renderer, and in which of its drawings.
    struct StaticShadowMark {
        uint64_t drawing = 0;  // 0: in none
        uint64_t transformVersion = 0;
        const Mesh* mesh = nullptr;
        uint64_t meshVersion = 0;
        uint64_t castingSubMeshes = 0;  // bit i: sub-mesh i casts
        int layer = 0;
        uint64_t changedFrame = 0;  // the last frame it was found changed (0: never)
        bool restless = false;      // changed twice in a short while: drawn with the moving casters
    };

  protected:
    std::vector<std::shared_ptr<Material>> materials_;

  private:
    friend class RenderSystem;
    friend class StaticShadowMap;
    int systemIndex_ = -1;
    uint64_t visibleFrame_ = 0;
    StaticShadowMark staticShadow_;
};

}  // namespace vantorel
