#pragma once

#include <memory>

#include "engine/core/component.h"

namespace vantorel {

class Material;

// Sits on the camera rig and keeps the line of sight clear: every physics step it casts a ray
// along its forward axis against the building layer (13), fades the first building met to 40 %
// white and gives the building faded before its opaque white back. The material faded is the
// building renderer's own copy of its first slot (Renderer::material()), so other buildings that
// share the asset are never touched.
class ClearViewer : public Component {
  public:
    static constexpr int kBuildingLayer = 13;
    static constexpr int kBuildingMask = 1 << kBuildingLayer;  // 8192
    static constexpr float kFadedAlpha = 0.4f;

    std::shared_ptr<Material> OldMat;      // faded in the previous step; may be empty
    std::shared_ptr<Material> CurrentMat;  // met in the latest step

    // For the eye only: a step of a frame that is not drawn (a headless run) leaves the
    // buildings as they are, and a drawn frame looks again (in LateUpdate when it has no step).
    void FixedUpdate() override;
    void LateUpdate() override;

    // The fade set-up, recorded as fade ("_Mode" 2) in the material.
    static void SetMaterialTransparent(Material& material);
    // Opaque again, drawn in opaque white.
    static void Restore(Material& material);

  private:
    void Look();
    bool lookDue_ = false;  // a step went by undrawn since the last look
};

}  // namespace vantorel
