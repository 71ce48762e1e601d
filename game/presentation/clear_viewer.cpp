#include "game/presentation/clear_viewer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/presentation/standard_shader_utils.h"

namespace vantorel {

namespace {

// The renderer that draws the building a ray met: on the collider's object, else below it.
Renderer* BuildingRenderer(Collider& c) {
    if (Renderer* r = c.GetComponent<Renderer>()) return r;
    return c.GetComponentInChildren<Renderer>();
}

}  // namespace

void ClearViewer::SetMaterialTransparent(Material& m) {
    m.SetFloat("_Mode", 2);
    m.SetInt("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha));
    m.SetInt("_DstBlend", static_cast<int>(BlendFactor::OneMinusSrcAlpha));
    m.SetInt("_ZWrite", 0);
    m.DisableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    m.SetRenderQueue(RenderQueue::Transparent);
}

void ClearViewer::Restore(Material& m) {
    StandardShaderUtils::ChangeRenderMode(m, StandardShaderUtils::BlendMode::Opaque);
    m.SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void ClearViewer::FixedUpdate() {
    if (!Time::frameIsDrawn()) {
        lookDue_ = true;
        return;
    }
    Look();
}

void ClearViewer::LateUpdate() {
    if (lookDue_ && Time::frameIsDrawn()) Look();
}

void ClearViewer::Look() {
    lookDue_ = false;
    RaycastHit hit;
    // Trigger volumes are never a building's body; only solid building colliders fade.
    const bool met = Physics::Raycast(transform()->position(), transform()->forward(), hit, Physics::Infinity,
                                      kBuildingMask, QueryTriggerInteraction::Ignore) &&
                     hit.collider->gameObject()->layer == kBuildingLayer;
    Renderer* renderer = met ? BuildingRenderer(*hit.collider) : nullptr;
    std::shared_ptr<Material> mat = renderer ? renderer->material() : nullptr;
    if (mat) {
        CurrentMat = mat;
        StandardShaderUtils::ChangeRenderMode(*CurrentMat, StandardShaderUtils::BlendMode::Transparent);
        CurrentMat->SetColor(Color(1.0f, 1.0f, 1.0f, kFadedAlpha));
        SetMaterialTransparent(*CurrentMat);
        if (OldMat && OldMat != CurrentMat) Restore(*OldMat);
        OldMat = CurrentMat;
    } else if (OldMat) {
        Restore(*OldMat);
        OldMat = nullptr;
    }
}

}  // namespace vantorel
