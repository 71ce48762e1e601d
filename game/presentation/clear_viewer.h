#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace vantorel {

class Material;

// Sits on the camera and keeps the player's fighter in sight.
//
// Every frame it puts the see-through window (RenderSettings) on the fighter: surfaces with the
// see-through set-up open round it wherever they stand between the camera and the fighter, so
// the fighter shows through a building, a tree or an awning while the rest of it still reads.
//
// Every physics step it casts a ray along its forward axis against the building layer (13) and
// gives the first building met the see-through set-up (its renderer's own copies of its
// materials, so that other buildings sharing the asset are never touched), and gives the building
// met before its plain materials back.
class ClearViewer : public Component {
  public:
    static constexpr int kBuildingLayer = 13;
    static constexpr int kBuildingMask = 1 << kBuildingLayer;  // 8192
    // The window's radius, in heights of the fighter as drawn.
    static constexpr float kWindowPerHeight = 1.5f;

    std::shared_ptr<Material> OldMat;      // slot 0 of the building opened in the previous step; may be empty
    std::shared_ptr<Material> CurrentMat;  // slot 0 of the building met in the latest step

    // For the eye only: a step of a frame that is not drawn (a headless run) leaves the
    // buildings as they are, and a drawn frame looks again (in LateUpdate when it has no step).
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The see-through set-up: the surface stays opaque and opens to the window.
    static void SetMaterialTransparent(Material& material);
    // Plain again.
    static void Restore(Material& material);

  private:
    void Look();
    std::vector<std::shared_ptr<Material>> opened_;  // every slot of the building opened now
    bool lookDue_ = false;                           // a step went by undrawn since the last look
};

}  // namespace vantorel
