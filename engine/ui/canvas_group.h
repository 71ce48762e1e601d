#pragma once

#include "engine/core/component.h"

namespace vantorel {

// Fades and locks a whole subtree: the alphas of nested groups multiply (unless a group ignores
// its parents), and a subtree whose group chain is not interactable has inactive buttons, toggles
// and fields; one that does not block raycasts is transparent to the pointer.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the groups on `t` and its ancestors (1 with none).
    static float GroupAlpha(const Transform* t);
    static bool GroupInteractable(const Transform* t);
    static bool GroupBlocksRaycasts(const Transform* t);
};

}  // namespace vantorel
