#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace vantorel {

class Material;

// Sits on the camera and keeps the player's fighter in sight.
//
// Every frame it puts the see-through window (RenderSettings) on the fight round the player:
// while the reach ring shows, the ring and the fighters standing in it, else the fighter alone.
// Surfaces with the see-through set-up open over it wherever they stand in front of it, so the
// fight shows through a building, a tree or an awning while the rest of them still reads.
//
// Every physics step it casts a ray along its forward axis against the building layer (13) and
// gives the first building met the see-through set-up (its renderer's own copies of its
// materials, so that other buildings sharing the asset are never touched), and gives the building
// met before its plain materials back.
class ClearViewer : public Component {
  public:
    static constexpr int kBuildingLayer = 13;
    static constexpr int kBuildingMask = 1 << kBuildingLayer;  // 8192
    // The window's radius round the fighter alone, and beyond the reach ring, in heights of the
    // fighter as drawn (a fighter just outside the ring still shows whole).
    static constexpr float kWindowPerHeight = 1.0f;
    static constexpr float kRingMarginPerHeight = 0.3f;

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
    std::vector<std::shared_ptr<Material>> opened_;  // the slots of the building opened now that were shut
    bool lookDue_ = false;                           // a step went by undrawn since the last look
};

}  // namespace vantorel
